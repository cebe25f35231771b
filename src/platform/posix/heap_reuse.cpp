// The C library keeps freed heap memory for the next allocation. A reload
// frees the text stores and at once allocates stores of about the same size:
// given back to the system and mapped anew, each of their pages would fault
// again on every load.
#include <malloc.h>

#include "platform/system.h"

namespace kt {

namespace {

// Blocks up to this size come from the heap, not from a mapping of their
// own; freed memory up to the trim size stays with the process.
constexpr int HEAP_BLOCK_MAX = 32 * 1024 * 1024;
constexpr int KEPT_FREE_MAX = 64 * 1024 * 1024;

}  // namespace

void keep_freed_memory() {
    mallopt(M_MMAP_THRESHOLD, HEAP_BLOCK_MAX);
    mallopt(M_TRIM_THRESHOLD, KEPT_FREE_MAX);
}

}  // namespace kt
