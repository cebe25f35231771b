// The heap of the text stores, with the cap that tests use to run short.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/platform.h"
#include "support/platform_testing.h"

namespace kt {
namespace {

class HeapTest : public ::testing::Test {
protected:
    void TearDown() override { heap_set_cap(-1); }
};

TEST_F(HeapTest, WithoutACapBlocksAreGivenAndFreeMemoryIsLarge) {
    void* a = heap_alloc(100000);
    ASSERT_NE(a, nullptr);
    std::memset(a, 0xAB, 100000);  // the whole block is usable
    EXPECT_GE(heap_free_bytes(), 0x7FFFFFFFu);
    heap_free(a);
    heap_free(nullptr);  // harmless
}

TEST_F(HeapTest, TheCapRefusesWhatWouldGoBeyondIt) {
    heap_set_cap(10000);
    EXPECT_EQ(heap_free_bytes(), 10000u);
    void* a = heap_alloc(6000);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(heap_free_bytes(), 4000u);
    EXPECT_EQ(heap_alloc(4001), nullptr);
    EXPECT_EQ(heap_free_bytes(), 4000u);  // a refusal takes nothing
    void* b = heap_alloc(4000);           // exactly what is left
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(heap_free_bytes(), 0u);
    EXPECT_EQ(heap_alloc(1), nullptr);
    heap_free(a);
    EXPECT_EQ(heap_free_bytes(), 6000u);
    heap_free(b);
    EXPECT_EQ(heap_free_bytes(), 10000u);
}

TEST_F(HeapTest, ACapBelowWhatIsInUseLeavesNothingFree) {
    void* a = heap_alloc(5000);
    heap_set_cap(1000);
    EXPECT_EQ(heap_free_bytes(), 0u);
    EXPECT_EQ(heap_alloc(1), nullptr);
    heap_free(a);
    EXPECT_EQ(heap_free_bytes(), 1000u);
}

TEST_F(HeapTest, HugeRequestsFailInsteadOfWrapping) {
    heap_set_cap(1 << 20);
    EXPECT_EQ(heap_alloc(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(heap_free_bytes(), 1u << 20);
}

}  // namespace
}  // namespace kt
