// The program's own 15-bit generator, so a seed gives the same draw on any
// host: the classic linear congruential step, the high bits returned.
#include "platform/platform.h"
#include "platform/state.h"

namespace kt {


void seed_random(unsigned seed) { platform.random_state = seed; }

int random15() {
    platform.random_state = platform.random_state * 1103515245u + 12345u;
    return static_cast<int>((platform.random_state / 65536u) % 32768u);
}

}  // namespace kt
