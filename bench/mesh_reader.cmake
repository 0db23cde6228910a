kelvo_bench(bench_mesh_reader SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_mesh_reader.cpp LIBS kelvo_engine3d kelvo_modeler)
