# Tests, benchmarks and programs are built without a moc pass unless a source of theirs declares
# a Qt object (see the top-level CMakeLists).
function(_kelvo_moc_if_needed name)
  foreach(src ${ARGN})
    get_filename_component(path ${src} ABSOLUTE)
    if(EXISTS ${path})
      file(STRINGS ${path} _qobject REGEX "Q_OBJECT|Q_GADGET")
      if(_qobject)
        set_target_properties(${name} PROPERTIES AUTOMOC ON)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# Every test program compiles with one precompiled header of GoogleTest, the Qt headers most
# tests use and the standard library. A precompiled header is only taken where the macros match,
# so every test is given the same Qt macros (whether it links that module or not), and Qt Test's
# per-folder test-data macros are dropped (no test uses QFINDTESTDATA).
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
# (A test that links no Qt module must not need Qt's version tag either.)
set(KELVO_TEST_DEFINITIONS QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB QT_MULTIMEDIA_LIB QT_NETWORK_LIB
    QT_TESTLIB_LIB $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG> QT_NO_VERSION_TAGGING)
set(KELVO_TEST_HEADERS <gtest/gtest.h> <QtTest/QTest> <QtWidgets/QApplication> <QtWidgets/QWidget>
    <QtWidgets/QPushButton> <QtWidgets/QLabel> <QtGui/QImage> <QtGui/QKeyEvent> <QtCore/QTimer>
    <QtCore/QTemporaryDir> <algorithm> <cmath> <cstdint> <filesystem> <fstream> <functional>
    <memory> <optional> <string> <vector>)

# Settings every test program shares with the one that owns the precompiled header.
function(_kelvo_test_common name)
  target_link_libraries(${name} PRIVATE GTest::gtest)
  target_compile_definitions(${name} PRIVATE ${KELVO_TEST_DEFINITIONS})
  # Qt's own code-model flag, so that the header's flags are the same with or without Qt.
  target_compile_options(${name} PRIVATE -fPIC)
  # Sanitized, the tests' own code is built unoptimised: that halves the compile time of the
  # largest part of that build, and costs little at run time (the code under test keeps -O1).
  if(KELVO_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  # GCC loses, for what comes from a precompiled header, that GoogleTest's macros and the standard
  # library are system headers, and warns inside them. (clang's build still warns for the tests.)
  target_compile_options(${name} PRIVATE
    $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-else -Wno-array-bounds -Wno-stringop-overflow
                                 -Wno-stringop-overread -Wno-restrict>)
  # The header's own folders, for a test that links no Qt module.
  target_include_directories(${name} SYSTEM PRIVATE
    $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
endfunction()

# A program that only owns the tests' precompiled header.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/kelvo_test_pch.cpp CONTENT "int main() { return 0; }\n")
add_executable(kelvo_test_pch ${CMAKE_BINARY_DIR}/kelvo_test_pch.cpp)
_kelvo_test_common(kelvo_test_pch)
target_precompile_headers(kelvo_test_pch PRIVATE ${KELVO_TEST_HEADERS})
set_target_properties(kelvo_test_pch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)

# kelvo_test(<name> SOURCES <files...> LIBS <targets...>)
# One GoogleTest binary; every TEST in it becomes a CTest case, run headless.
function(kelvo_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # Our own main (tests/support/TestMain.cpp): the binary ends without the static teardown.
  target_link_libraries(${name} PRIVATE ${T_LIBS} kelvo_test_main)
  _kelvo_test_common(${name})
  target_precompile_headers(${name} REUSE_FROM kelvo_test_pch)
  _kelvo_moc_if_needed(${name} ${T_SOURCES})
  # Tests run headless and know the program folder. (A list in the ENVIRONMENT test property
  # is split apart by test discovery, so the variables are set by running the test through env.)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    CROSSCOMPILING_EMULATOR "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=offscreen;KELVO_GAME_DIR=${KELVO_GAME_DIR}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    PROPERTIES TIMEOUT 300)
endfunction()

# kelvo_bench(<name> SOURCES <files...> LIBS <targets...>)
function(kelvo_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  _kelvo_moc_if_needed(${name} ${B_SOURCES})
  add_dependencies(kelvo_benchmarks ${name})
endfunction()

# The benchmarks are not part of the default build (no test runs them): bench.sh builds this.
add_custom_target(kelvo_benchmarks)
