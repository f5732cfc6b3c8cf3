#pragma once

namespace corvanel {

// Hands memory that was freed but kept by the allocator back to the system. The
// decoder sessions of thumbnails and probes free tens of megabytes in many small
// pieces across their threads' arenas, which the allocator would otherwise keep.
void releaseFreedMemory();

// Caps the allocator's arenas. By default each thread that allocates may get its own
// (up to eight per core); the short-lived decoder threads then leave memory spread
// over many arenas, where it stays resident. Call before any thread starts.
void limitAllocatorArenas();

} // namespace corvanel
