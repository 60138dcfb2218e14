# Helpers shared by every target of the project.

# Our own code builds with strict warnings; third-party headers are included as system headers.
# Clang before 15 takes a coroutine that starts a new run of itself (a task that repeats every
# second) for infinite recursion; the call only makes the next coroutine frame.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 15)
  set(NC_CLANG_WARNING_EXCEPTIONS -Wno-infinite-recursion)
endif()

function(nc_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror ${NC_WEB_WARNING_EXCEPTIONS}
                                           ${NC_CLANG_WARNING_EXCEPTIONS})
endfunction()

# A static library made of every .cpp below the given folders.
function(nc_library target)
  cmake_parse_arguments(ARG "" "" "DIRS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  nc_strict_warnings(${target})
endfunction()

# Makes every header under src/<dir> a compile error for the target's own files, so a layer
# cannot include one above it (game code including content, say). Stand-in headers of the same
# names, each an #error, come first on the target's private include path; the target's users
# still see the real ones. New headers are picked up at the next build.
function(nc_forbid_headers target dir reason)
  set(stubs ${PROJECT_BINARY_DIR}/forbidden/${target})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/${dir}/*.h)
  foreach(header IN LISTS headers)
    set(text "#error \"${header} cannot be included here: ${reason}\"\n")
    file(CONFIGURE OUTPUT ${stubs}/${header} CONTENT "${text}")
  endforeach()
  target_include_directories(${target} BEFORE PRIVATE ${stubs})
endfunction()
