# The WebAssembly build (Debian's emscripten): the libraries come from the cache that
# scripts/web-deps builds (NC_WEB_DEPS), never from the host; the page is put together by
# scripts/web-site from the game's .js and .wasm.
set(NC_WEB_DEPS "" CACHE PATH "The web libraries' prefix (scripts/web-deps DIR makes DIR/prefix)")
if(NOT NC_WEB_DEPS OR NOT EXISTS "${NC_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "NC_WEB_DEPS must name the prefix scripts/web-deps built (see scripts/web)")
endif()
# The unit tests that need no window, sound or files of the host run under node
# (-DNC_WEB_UNIT_TESTS=ON; tests/CMakeLists.txt says which); the benchmarks do not run here.
option(NC_WEB_UNIT_TESTS "Build the unit tests that run under node" OFF)
set(NC_BUILD_TESTS ${NC_WEB_UNIT_TESTS} CACHE BOOL "" FORCE)
set(NC_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# pkg-config and find_package see only the web prefix.
set(ENV{PKG_CONFIG_LIBDIR} "${NC_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(PREPEND CMAKE_FIND_ROOT_PATH "${NC_WEB_DEPS}")
set(SDL2_DIR "${NC_WEB_DEPS}/lib/cmake/SDL2")
set(SDL2_mixer_DIR "${NC_WEB_DEPS}/lib/cmake/SDL2_mixer")
set(SQLite3_INCLUDE_DIR "${NC_WEB_DEPS}/include")
set(SQLite3_LIBRARY "${NC_WEB_DEPS}/lib/libsqlite3.a")

# What this toolchain's libc++ lacks (cmake/web/shims says what each shim stands in for).
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/cmake/web/shims")
# Only the JavaScript-based exceptions are in Debian's emscripten cache.
add_compile_options(-fexceptions)
# clang 14 calls a coroutine that restarts itself infinite recursion, and the coroutine shim
# deprecated; neither is a fault of ours. (clang also finds a private field RaceUI keeps unused,
# which gcc does not flag; left to the race display.)
set(NC_WEB_WARNING_EXCEPTIONS -Wno-infinite-recursion -Wno-deprecated-experimental-coroutine
    -Wno-unused-private-field)
add_link_options(-fexceptions)
# Link-time optimisation: the headless race takes 9% less time in the browser and the wasm is 2%
# smaller (docs/web.md). -msimd128 took 6% more off, but a browser without wasm SIMD (iOS before
# 16.4) could not compile the game at all: not used.
add_compile_options(-flto)
add_link_options(-flto)

# The game as nitro-circuit.js and .wasm for our own page (emcc's own .html output is not used).
# The fonts are put into the page's files at the paths the renderer reads.
function(nc_web_program target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sINVOKE_RUN=0 -sEXIT_RUNTIME=0 -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    -lidbfs.js -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['callMain','FS','IDBFS']"
    # Without these SDL2_mixer's audio start throws (read from a file: '$' does not survive ninja).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/library-funcs.json"
    -sENVIRONMENT=web)
endfunction()
