/* Loaded into plimbo with LD_PRELOAD by desktop-timing.sh: notes the wall-clock time (ns)
   right after every present, a line each, in the file PLIMBO_PRESENT_LOG names. When
   PLIMBO_PRESENT_TRACE names the game's trace, the line also carries the trace's size then:
   the first present with a non-empty trace shows the first picture of the game's own (the
   window's black comes before any event). */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static int log_fd = -2;

static void note_present(void) {
    if (log_fd == -2) {
        const char* path = getenv("PLIMBO_PRESENT_LOG");
        log_fd = path ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644) : -1;
    }
    if (log_fd < 0) {
        return;
    }
    struct timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    const char* trace = getenv("PLIMBO_PRESENT_TRACE");
    struct stat st;
    const long long traceBytes = trace && stat(trace, &st) == 0 ? (long long)st.st_size : 0;
    char line[48];
    const int n = snprintf(line, sizeof line, "%lld %lld\n",
                           (long long)t.tv_sec * 1000000000LL + t.tv_nsec, traceBytes);
    if (write(log_fd, line, (size_t)n) != n) {
        log_fd = -1;
    }
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) {
        *(void**)(&real) = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    }
    real(renderer);
    note_present();
}

int SDL_UpdateWindowSurface(void* window) {
    static int (*real)(void*);
    if (!real) {
        *(void**)(&real) = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    }
    const int r = real(window);
    note_present();
    return r;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    static int (*real)(void*, const void*, int);
    if (!real) {
        *(void**)(&real) = dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    }
    const int r = real(window, rects, count);
    note_present();
    return r;
}
