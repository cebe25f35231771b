// The heap of the text stores. Each block carries its size in front, so a
// test can cap what is in use and see the program's shortage paths.
#include <cstdlib>

#include "platform/platform.h"
#include "platform/state.h"
#include "platform/system.h"

namespace kt {

namespace {

constexpr uint32_t UNCAPPED_FREE = 0x7FFFFFFF;

struct alignas(std::max_align_t) BlockHead {
    uint32_t size;
};

}  // namespace

void* heap_alloc(uint32_t size) {
    if (platform.heap_cap >= 0 && platform.in_use + size > platform.heap_cap) return nullptr;
    if (!platform.reuse_asked) {
        keep_freed_memory();
        platform.reuse_asked = true;
    }
    auto* head = static_cast<BlockHead*>(std::malloc(sizeof(BlockHead) + size));
    if (!head) return nullptr;
    head->size = size;
    platform.in_use += size;
    return head + 1;
}

void heap_free(void* block) {
    if (!block) return;
    BlockHead* head = static_cast<BlockHead*>(block) - 1;
    platform.in_use -= head->size;
    std::free(head);
}

uint32_t heap_free_bytes() {
    if (platform.heap_cap < 0) return UNCAPPED_FREE;
    int64_t left = platform.heap_cap - platform.in_use;
    return left <= 0 ? 0 : left > UNCAPPED_FREE ? UNCAPPED_FREE : static_cast<uint32_t>(left);
}

}  // namespace kt
