#pragma once
// WebAssembly memory has no mapped blocks to tune: the desktop's allocator setting is a no-op
// in the browser.
#include_next <malloc.h>

#ifndef M_MMAP_THRESHOLD
#define M_MMAP_THRESHOLD (-3)
#endif

inline int mallopt(int, int) {
    return 1;
}
