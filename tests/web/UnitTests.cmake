# The unit tests of the web build, run under node: the engine's and the game data's, which need
# no window, sound device or host files. GoogleTest is built from Debian's source copy of it.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

function(nc_web_test_program target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  add_executable(${target} ${sources})
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${ARGN} gtest gtest_main)
  target_compile_options(${target} PRIVATE -O1)
  target_link_options(${target} PRIVATE -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
  nc_strict_warnings(${target})
  # node 20 needs --no-experimental-fetch for this emscripten's loader.
  add_test(NAME Web.${target} COMMAND node --no-experimental-fetch $<TARGET_FILE:${target}>)
endfunction()

nc_web_test_program(nc_web_engine_tests platform/engine nc_engine)
