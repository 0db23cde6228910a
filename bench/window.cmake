kelvo_bench(bench_window SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_window.cpp LIBS kelvo_window kelvo_test_support)
