#pragma once
// What the program holds from its allocator now. Under AddressSanitizer resident memory wanders
// with the sanitizer's own caches (tens of megabytes either way over a long run), so a check of
// the game's memory asks the allocator instead.
#include <cstddef>

namespace eng {

/// Bytes allocated and not yet freed, from the sanitizer's count in a sanitizer build and from
/// malloc's otherwise.
std::size_t allocatedBytes();

} // namespace eng
