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

// The pace of a loop's key checks: the first look of a backend shows the
// screen; a key handed out makes the keys due at once, the screen only a
// while later, so that a short loop after a key draws nothing midway.
TEST(KeyLook, TheFirstLookShowsTheScreen) {
    KeyLook look;
    EXPECT_EQ(look.take(), KeyLook::LOOK_KEYS_AND_SCREEN);
}

TEST(KeyLook, AfterAKeyTheKeysAreLookedAtOnceAndTheScreenWaits) {
    KeyLook look;
    look.restart();
    // Four milliseconds would have to pass between two calls for the
    // screen to be due: the keys are due either way.
    KeyLook::Look first = look.take();
    EXPECT_NE(first, KeyLook::LOOK_NONE);
    if (first == KeyLook::LOOK_KEYS) {
        EXPECT_EQ(look.take(), KeyLook::LOOK_NONE);
    }
}

}  // namespace
}  // namespace kt
