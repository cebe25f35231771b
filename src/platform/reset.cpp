// The platform's start state, for tests that run many programs in one.
#include "platform/backend.h"

namespace kt {

void reset_platform() {
    reset_screen();
    seed_random(1);
    clear_drives();
    set_print_command(nullptr);
    set_print_time_limit(PRINT_TIME_LIMIT_MS);
    heap_set_cap(-1);
    set_file_length_failure(0);
}

}  // namespace kt
