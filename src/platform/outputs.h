// What the output destinations of both systems share: the kinds of
// destination, why the last call failed, and the steps each system takes
// for the destination in one slot of its table (posix/devices.cpp,
// windows/devices.cpp).
#pragma once

#include "platform/platform.h"

namespace kt {

enum OutputKind { OUT_NONE, OUT_FILE, OUT_SCREEN, OUT_PRINTER, OUT_DEVICE };

constexpr int MAX_OUTPUTS = 4;

// Records why a call failed: an OutputFailure, and the system's own error
// code behind it (0: none).
void fail_output(int failure, unsigned long system_error = 0);
unsigned long output_system_error();
void set_output_outcome(int outcome);

// While the printer is waited for: true when Esc gives up; other keys
// pressed meanwhile are dropped.
bool escape_pressed();

// Each system's steps for slot h, always one of its table.
OutputKind output_kind(int h);                            // OUT_NONE: free
OutputKind open_output(int h, const char* name);          // into a free slot
int write_output(int h, const unsigned char* p, int n);   // not the screen
int close_output(int h);                                  // frees the slot
int discard_output(int h);                                // frees the slot

}  // namespace kt
