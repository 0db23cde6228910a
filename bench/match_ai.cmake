kelvo_bench(bench_match_ai SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_match_ai.cpp LIBS kelvo_match)
