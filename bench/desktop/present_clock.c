/* Loaded into plimbo with LD_PRELOAD by desktop-timing.sh: notes the wall-clock time (ns)
   right after every present, one number a line, in the file PLIMBO_PRESENT_LOG names. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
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
    char line[32];
    const int n = snprintf(line, sizeof line, "%lld\n", (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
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
