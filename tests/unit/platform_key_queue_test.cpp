// The bytes of one decoded key: a special key is two, and a full queue
// keeps what it holds instead of overwriting it.
#include <gtest/gtest.h>

#include "platform/backend_support.h"
#include "platform/keys.h"

namespace kt {
namespace {

TEST(KeyQueue, ASpecialKeyIsItsZeroByteAndScanCode) {
    KeyQueue q;
    ASSERT_TRUE(q.push_key(EXT_F1));
    ASSERT_EQ(q.count(), 2);
    EXPECT_EQ(q.take(), KEY_EXTENDED);
    EXPECT_EQ(q.take(), SCAN_F1);
    ASSERT_TRUE(q.push_key('a'));
    EXPECT_EQ(q.take(), 'a');
    EXPECT_EQ(q.count(), 0);
}

TEST(KeyQueue, RefusesWhenFull) {
    KeyQueue q;
    ASSERT_TRUE(q.push_key(EXT_PGDN));
    EXPECT_FALSE(q.push('x'));
    EXPECT_FALSE(q.push_key(EXT_UP));
    EXPECT_EQ(q.take(), KEY_EXTENDED);
    EXPECT_FALSE(q.push_key(EXT_UP));  // two bytes, room for one
    EXPECT_EQ(q.take(), SCAN_PGDN);
    EXPECT_EQ(q.count(), 0);
}

}  // namespace
}  // namespace kt
