# Starts the real program under Xvfb (as tests/system does) and reads its processor time.
find_package(X11)
find_program(KELVO_BENCH_XVFB Xvfb)
find_program(KELVO_BENCH_XDOTOOL xdotool)
if(X11_FOUND AND KELVO_BENCH_XVFB AND KELVO_BENCH_XDOTOOL AND TARGET kelvo)
  kelvo_bench(bench_idle SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_idle.cpp
              ${CMAKE_SOURCE_DIR}/tests/system/RealDesktop.cpp LIBS Qt6::Gui ${X11_LIBRARIES})
  target_include_directories(bench_idle PRIVATE ${CMAKE_SOURCE_DIR} ${X11_INCLUDE_DIR})
  add_dependencies(bench_idle kelvo kelvo_content_data)
endif()
