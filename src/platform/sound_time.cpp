// Speaker and clock, forwarded to the backend.
#include "platform/backend.h"

namespace kt {

void sound(int hz) { backend().tone(hz); }
void nosound() { backend().tone_off(); }

void delay(int ms) {
    backend().flush();
    backend().wait_ms(ms);
    ask_at_next_kbhit();
}

long clock_seconds() { return backend().now_seconds(); }

long long clock_ms() { return backend().now_ms(); }

}  // namespace kt
