kelvo_bench(bench_match_rounds SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_match_rounds.cpp LIBS kelvo_match kelvo_test_support)
