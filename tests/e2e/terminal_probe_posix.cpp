// The probe's watch on standard input on Linux.
#include <poll.h>
#include <unistd.h>

#include "terminal_probe.h"

namespace kt {

void wait_until_input_readable() {
    struct pollfd in = {STDIN_FILENO, POLLIN, 0};
    while (poll(&in, 1, -1) <= 0) {
    }
}

}  // namespace kt
