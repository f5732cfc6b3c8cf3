#pragma once

namespace corvanel {

// Hands memory that was freed but kept by the allocator back to the system. The
// decoder sessions of thumbnails and probes free tens of megabytes in many small
// pieces across their threads' arenas, which the allocator would otherwise keep.
void releaseFreedMemory();

} // namespace corvanel
