// RecyclingHeap: the heap SQLite and SDL allocate from. A freed block is
// kept for the next request of its size class instead of going back to malloc, so once a match
// has warmed up, the libraries' work in a frame (statement memory, the mixer's effect records)
// takes nothing from the system. Classes are powers of two from 16 bytes to
// 256 KiB; larger blocks go straight to malloc and back. Blocks are 16-byte aligned. The memory
// kept is the peak in use per class, never returned while the process runs. Thread-safe.
#pragma once

#include <cstddef>

namespace engine::recycling_heap {

void* Allocate(size_t bytes);  // null only when the system has no memory left
void Free(void* block);        // null is ignored
// Like realloc: the contents up to the smaller size are kept; null `block` allocates.
void* Reallocate(void* block, size_t bytes);
// The bytes usable in `block` (at least what was asked).
size_t UsableSize(const void* block);
// What Allocate would reserve for `bytes`.
size_t RoundUp(size_t bytes);

}  // namespace engine::recycling_heap
