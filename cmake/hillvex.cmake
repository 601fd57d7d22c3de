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
  # Tests never open a window or a sound device.
  set_tests_properties(${name} PROPERTIES ENVIRONMENT
    "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;ALSOFT_DRIVERS=null;HILLVEX_ASSETS=${HILLVEX_ASSETS_DIR}")
endfunction()

# hillvex_bench(<name> SOURCES ... DEPS ...)
function(hillvex_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
