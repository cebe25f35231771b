// The output calls as both systems make them: the table's slots, the
// screen, and what the last call left behind. The rest is each system's.
#include "platform/outputs.h"

#include "platform/backend.h"
#include "platform/keys.h"
#include "platform/settings.h"
#include "platform/state.h"

namespace kt {

namespace {

bool in_use(OutputHandle h) {
    return h >= 0 && h < MAX_OUTPUTS && slot_destination(h) != NO_DESTINATION;
}

}  // namespace

void fail_output(int failure, unsigned long system_error) {
    platform.last_failure = failure;
    platform.last_system_error = system_error;
}

unsigned long output_system_error() { return platform.last_system_error; }
void set_output_outcome(int outcome) { platform.last_outcome = outcome; }

int output_failure() { return platform.last_failure; }
int output_outcome() { return platform.last_outcome; }

// A device destination must come with its device's name.
static bool names_fit(int destination, const char* name) {
    if (destination == DEST_FILE || destination == DEST_THE_PRINTER) return true;
    const DeviceName* device = device_named(name);
    return device && device->destination == destination;
}

OutputHandle output_open(int destination, const char* name) {
    set_output_outcome(OUTCOME_NOTHING);
    if (!name || destination < 0 || destination >= DESTINATION_COUNT || !names_fit(destination, name)) {
        fail_output(FAIL_OTHER);
        return NO_OUTPUT;
    }
    int h = 0;
    while (h < MAX_OUTPUTS && slot_destination(h) != NO_DESTINATION) ++h;
    if (h == MAX_OUTPUTS) {
        fail_output(FAIL_OTHER);
        return NO_OUTPUT;
    }
    return open_output(h, destination, name) == 0 ? h : NO_OUTPUT;
}

int output_write(OutputHandle h, const void* buf, int n) {
    if (!in_use(h) || n < 0) return -1;
    const unsigned char* p = static_cast<const unsigned char*>(buf);
    if (slot_destination(h) != DEST_SCREEN) return write_output(h, p, n);
    for (int i = 0; i < n; ++i) putch(p[i]);
    return 0;
}

int output_close(OutputHandle h) {
    if (!in_use(h)) return -1;
    set_output_outcome(OUTCOME_NOTHING);
    return close_output(h);
}

int output_discard(OutputHandle h) { return in_use(h) ? discard_output(h) : -1; }

int output_is_print_command(OutputHandle h) { return in_use(h) && output_prints(h); }

bool printer_takes_pdf() { return printer_pdf; }

// Called once a wait slice: each call looks at the keyboard itself, not
// only every few, so that Esc and Ctrl-Z are seen within a slice.
bool escape_pressed() {
    ask_at_next_kbhit();
    while (kbhit())
        if (read_key() == KEY_ESC) return true;
    return false;
}

}  // namespace kt
