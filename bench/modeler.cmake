kelvo_bench(bench_modeler SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_modeler.cpp LIBS kelvo_modeler)
