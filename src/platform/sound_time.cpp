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

void delay_or_key(int ms) {
    backend().flush();
    backend().wait_ms_or_key(ms);
    ask_at_next_kbhit();
}

bool tone_needs_wait() { return backend().tone_needs_wait(); }

long clock_seconds() { return backend().now_seconds(); }

long long clock_ms() { return backend().now_ms(); }

}  // namespace kt
