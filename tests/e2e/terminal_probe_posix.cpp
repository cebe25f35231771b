// The probe's watch on standard input on Linux.
#include <poll.h>
#include <unistd.h>

#include "terminal_probe.h"

namespace kt {

bool wait_until_input_readable(int timeout_ms) {
    struct pollfd in = {STDIN_FILENO, POLLIN, 0};
    return poll(&in, 1, timeout_ms) > 0;
}

// A terminal has no buffer of its own beside its window.
void lengthen_user_buffer() {}
std::string console_size_report(bool) { return "no buffer"; }

}  // namespace kt
