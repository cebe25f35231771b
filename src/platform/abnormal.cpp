// The abnormal termination: the terminal is given back before the message.
#include <unistd.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/state.h"

namespace kt {

void abnormal_termination() {
    if (platform.abnormal_hook) platform.abnormal_hook();  // must not return; if it does, we still end
    end_outputs();
    backend().restore();
    static const char message[] = "Abnormal program termination\n";
    ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
    (void)written;  // nothing more can be done about a closed stderr
    hold_own_window();
    _exit(3);
}

}  // namespace kt
