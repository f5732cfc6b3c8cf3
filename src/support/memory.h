#pragma once

namespace corvanel {

// Hands memory that was freed but kept by the allocator back to the system. The
// decoder sessions of thumbnails and probes free tens of megabytes in many small
// pieces, which the allocator would otherwise keep.
void releaseFreedMemory();

// Keeps every thread on the allocator's one main arena. By default each thread that
// allocates may get its own (up to eight per core): the short-lived decoder threads
// then leave freed memory spread over several arenas, where what one thread freed
// cannot serve another. One arena lowers the peak of a thumbnail burst by about a
// tenth; small allocations still go through each thread's own cache without the
// lock. Call before any thread starts.
void useOneAllocatorArena();

} // namespace corvanel
