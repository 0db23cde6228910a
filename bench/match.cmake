kelvo_bench(bench_match SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_match.cpp LIBS kelvo_match kelvo_play kelvo_test_support)
