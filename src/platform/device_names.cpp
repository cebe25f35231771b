// The device names an output destination may have: CON is the program's
// own screen, PRN and the parallel ports LPT1 and LPT2 print, COM1..COM3
// are the serial ports. Recognised without case.
#include <strings.h>

#include "platform/platform.h"
#include "platform/system.h"

namespace kt {

namespace {

constexpr DeviceName DEVICE_NAMES[] = {
    {"CON", DEVICE_SCREEN, 0}, {"PRN", DEVICE_PRINTER, 0}, {"LPT1", DEVICE_PORT, 0},
    {"LPT2", DEVICE_PORT, 0},  {"COM1", DEVICE_PORT, 1},   {"COM2", DEVICE_PORT, 2},
    {"COM3", DEVICE_PORT, 3},
};

}  // namespace

const DeviceName* device_named(const char* name) {
    for (const DeviceName& d : DEVICE_NAMES)
        if (strcasecmp(name, d.name) == 0) return &d;
    return nullptr;
}

int output_device_kind(const char* name) {
    const DeviceName* device = name ? device_named(name) : nullptr;
    return device ? device->kind : DEVICE_FILE;
}

}  // namespace kt
