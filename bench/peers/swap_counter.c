/* Counts the frames a program shows: every SDL_GL_SwapWindow call, with its time, is written to the
 * file named by SWAP_COUNTER_OUT (seconds since the first swap, one a line). Loaded with LD_PRELOAD
 * into a peer game that calls SDL_GL_SwapWindow itself, so its frames shown are counted rather than
 * its own tick counter. Built by bench/peers/side_by_side.sh:
 *   cc -O2 -shared -fPIC -o swap_counter.so swap_counter.c -ldl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static FILE* out;
static double first = -1.0;

static double seconds_now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

void SDL_GL_SwapWindow(void* window) {
  static void (*real)(void*) = NULL;
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  real(window);
  double now = seconds_now();
  if (first < 0.0) {
    first = now;
    const char* path = getenv("SWAP_COUNTER_OUT");
    out = path ? fopen(path, "w") : NULL;
  }
  if (out) {
    fprintf(out, "%.6f\n", now - first);
    fflush(out);
  }
}
