/*
 * Wraps two glibc malloc controls; without glibc both functions do nothing.
 */
#include "support/memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace corvanel {

void releaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void useOneAllocatorArena() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

} // namespace corvanel
