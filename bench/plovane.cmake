kelvo_bench(bench_plovane SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_plovane.cpp LIBS kelvo_modeler_ui kelvo_test_support)
