kelvo_bench(bench_blend SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_blend.cpp LIBS vornix)
