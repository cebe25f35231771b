// The program's own 15-bit generator, so a seed gives the same draw on any
// host: the classic linear congruential step, the high bits returned.
#include "platform/platform.h"

namespace kt {

static uint32_t random_state = 1;

void seed_random(unsigned seed) { random_state = seed; }

int random15() {
    random_state = random_state * 1103515245u + 12345u;
    return static_cast<int>((random_state / 65536u) % 32768u);
}

}  // namespace kt
