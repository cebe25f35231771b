// The program's own generator: the same draws for the same seed on any host.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/platform.h"
#include "support/platform_testing.h"

namespace kt {
namespace {

std::vector<int> draws(unsigned seed, int n) {
    seed_random(seed);
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(random15());
    return v;
}

TEST(Random, IsTheClassicFifteenBitGenerator) {
    EXPECT_EQ(draws(1, 5), (std::vector<int>{16838, 5758, 10113, 17515, 31051}));
}

TEST(Random, SameSeedSameDrawsOtherSeedOtherDraws) {
    EXPECT_EQ(draws(1234567, 100), draws(1234567, 100));
    EXPECT_NE(draws(1234567, 100), draws(1234568, 100));
}

TEST(Random, StaysWithinZeroTo32767AndReachesBothEnds) {
    seed_random(static_cast<unsigned>(time(nullptr)));
    int low = 32767, high = 0;
    std::set<int> seen;
    for (int i = 0; i < 200000; ++i) {
        int r = random15();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 32767);
        low = std::min(low, r);
        high = std::max(high, r);
        seen.insert(r);
    }
    EXPECT_LT(low, 100);
    EXPECT_GT(high, 32667);
    EXPECT_GT(seen.size(), 30000u);  // no short cycle
}

TEST(Random, ResetGoesBackToTheFirstSeed) {
    std::vector<int> first = draws(1, 3);
    seed_random(99);
    random15();
    reset_platform();
    std::vector<int> again;
    for (int i = 0; i < 3; ++i) again.push_back(random15());
    EXPECT_EQ(again, first);
}

}  // namespace
}  // namespace kt
