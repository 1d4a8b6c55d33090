/* A measuring aid that bench/measure_window.sh preloads into the game (LD_PRELOAD): it wraps
 * SDL_RenderPresent to note the wall-clock moment of the first presented frame and to count the
 * frames presented, and keeps both in a small file the script reads while the game runs. The game
 * itself knows nothing of it, so the same script measures any build, old or new.
 *
 * The file (ZOLVI_PROBE_FILE) holds one line, rewritten in place: "<first present, ns since the
 * epoch> <frames presented>". */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef void (*PresentFn)(void*);

static PresentFn realPresent;
static int probeFd = -2;
static long long firstNs;
static long long presents;

static void note(void) {
  if (probeFd == -2) {
    const char* path = getenv("ZOLVI_PROBE_FILE");
    probeFd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
  }
  if (probeFd < 0) return;
  char line[64];
  int n = snprintf(line, sizeof line, "%lld %020lld\n", firstNs, presents);
  if (n > 0) (void)!pwrite(probeFd, line, (size_t)n, 0);
}

void SDL_RenderPresent(void* renderer) {
  if (!realPresent) realPresent = (PresentFn)dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (realPresent) realPresent(renderer);
  if (presents++ == 0) {
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    firstNs = (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
  }
  note();
}
