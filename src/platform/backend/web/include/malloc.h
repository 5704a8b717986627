#pragma once
// WebAssembly memory has no mapped blocks to tune: the desktop's allocator settings are no-ops
// in the browser.
#include_next <malloc.h>

#ifndef M_MMAP_THRESHOLD
#define M_MMAP_THRESHOLD (-3)
#endif
#ifndef M_ARENA_MAX
#define M_ARENA_MAX (-8)
#endif

inline int mallopt(int, int) {
    return 1;
}

/// Nothing to hand back to a system: the memory of the page only grows.
inline int malloc_trim(size_t) {
    return 0;
}
