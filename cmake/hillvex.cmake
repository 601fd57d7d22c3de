# Helpers shared by the module CMakeLists.
#
# hillvex_library(<target> DIR <dir> [DEPS ...] [PRIVATE_DEPS ...])
#   A static library of every .cpp in <dir> and <dir>/internal (new files are picked up on the
#   next build). DEPS are what its public headers need; PRIVATE_DEPS what only its .cpp files
#   and internal/ headers use (the third-party libraries an engine module wraps), so code
#   above the module never sees them.
function(hillvex_library target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp" "${ARG_DIR}/internal/*.cpp")
  file(GLOB headers CONFIGURE_DEPENDS "${ARG_DIR}/*.h" "${ARG_DIR}/internal/*.h")
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# hillvex_test(<name> DIR <dir> DEPS ...)
#   One GoogleTest executable from every .cpp in <dir>, registered with CTest.
function(hillvex_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE HILLVEX_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  add_test(NAME ${name} COMMAND ${name})
  # Tests never open a window or a sound device. Under the sanitizers the first report ends
  # the run, so a memory error or undefined behaviour fails the suite.
  set(env "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;HILLVEX_ASSETS=${HILLVEX_ASSETS_DIR}")
  if(HILLVEX_SANITIZE)
    list(APPEND env "ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1"
                    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1"
                    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tools/sanitizers/lsan.supp")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
endfunction()

# hillvex_bench(<name> SOURCES ... DEPS ...)
function(hillvex_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()

# hillvex_fuzz_smoke(<seconds>)
#   A short libFuzzer run of every fuzz target (label "fuzz"), from the clang build that
#   ./run.sh test makes in <build>/fuzzers. Skipped when that build is not there.
function(hillvex_fuzz_smoke seconds)
  include(${CMAKE_SOURCE_DIR}/fuzz/targets.cmake)
  foreach(name ${HILLVEX_FUZZ_TARGETS})
    add_test(NAME ${name}
      COMMAND bash ${CMAKE_SOURCE_DIR}/fuzz/run.sh --no-build --build-dir ${CMAKE_BINARY_DIR}/fuzzers
              --seconds ${seconds} ${name})
    set_tests_properties(${name} PROPERTIES LABELS fuzz SKIP_RETURN_CODE 77
      TIMEOUT 300 WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  endforeach()
endfunction()
