#include "platform/Memory.h"

#include <cstddef>
#include <malloc.h>
#ifdef __SANITIZE_ADDRESS__
// The sanitizer runtime's own count (its header comes with clang, not with GCC).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace eng {

std::size_t allocatedBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__EMSCRIPTEN__)
    return std::size_t(mallinfo().uordblks);
#else
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
#endif
}

} // namespace eng
