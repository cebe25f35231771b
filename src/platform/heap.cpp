// The heap of the text stores. Each block carries its size in front, so a
// test can cap what is in use and see the program's shortage paths.
#include <cstdlib>

#include "platform/platform.h"
#include "platform/settings.h"
#include "platform/system.h"

namespace kt {

namespace {

constexpr uint32_t UNCAPPED_FREE = 0x7FFFFFFF;

struct alignas(std::max_align_t) BlockHead {
    uint32_t size;
};

int64_t in_use = 0;
bool reuse_asked = false;

}  // namespace

int64_t heap_cap = -1;

void* heap_alloc(uint32_t size) {
    if (heap_cap >= 0 && in_use + size > heap_cap) return nullptr;
    if (!reuse_asked) {
        keep_freed_memory();
        reuse_asked = true;
    }
    auto* head = static_cast<BlockHead*>(std::malloc(sizeof(BlockHead) + size));
    if (!head) return nullptr;
    head->size = size;
    in_use += size;
    return head + 1;
}

void heap_free(void* block) {
    if (!block) return;
    BlockHead* head = static_cast<BlockHead*>(block) - 1;
    in_use -= head->size;
    std::free(head);
}

uint32_t heap_free_bytes() {
    if (heap_cap < 0) return UNCAPPED_FREE;
    int64_t left = heap_cap - in_use;
    return left <= 0 ? 0 : left > UNCAPPED_FREE ? UNCAPPED_FREE : static_cast<uint32_t>(left);
}

}  // namespace kt
