kelvo_bench(bench_menu SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_menu.cpp LIBS kelvo_shell)
