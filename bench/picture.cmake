kelvo_bench(bench_picture SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_picture.cpp LIBS kelvo_draw)
