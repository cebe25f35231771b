// What the output destinations of both systems share: the table's slots,
// why the last call failed, and the steps each system takes for the
// destination in one slot of its table (posix/devices.cpp,
// windows/devices.cpp).
#pragma once

#include "platform/platform.h"

namespace kt {

constexpr int MAX_OUTPUTS = 4;

// Records why a call failed: an OutputFailure, and the system's own error
// code behind it (0: none).
void fail_output(int failure, unsigned long system_error = 0);
unsigned long output_system_error();
void set_output_outcome(int outcome);

// While the printer is waited for: true when Esc gives up; other keys
// pressed meanwhile are dropped.
bool escape_pressed();

// Each system's steps for slot h, always one of its table. The slot's
// destination is kept here; a system knows how it writes each one.
constexpr int NO_DESTINATION = -1;  // a free slot
int slot_destination(int h);
int open_output(int h, int destination, const char* name);  // 0 / -1
bool output_prints(int h);                                  // fed to the print command
int write_output(int h, const unsigned char* p, int n);     // not the screen
int close_output(int h);
int discard_output(int h);

// The device a name stands for, or nullptr (device_names.cpp).
struct DeviceName {
    const char* name;
    Destination destination;
    int serial_port;  // n of COMn; 0: the screen or a printer
};
const DeviceName* device_named(const char* name);

}  // namespace kt
