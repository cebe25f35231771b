// The device names an output destination may have: CON is the program's
// own screen, PRN and the parallel ports LPT1 and LPT2 print, COM1..COM3
// are the serial ports. Recognised without case.
#include <strings.h>

#include "platform/outputs.h"

namespace kt {

namespace {

constexpr DeviceName DEVICE_NAMES[] = {
    {"CON", DEST_SCREEN, 0}, {"PRN", DEST_PRINTER, 0}, {"LPT1", DEST_PORT, 0},
    {"LPT2", DEST_PORT, 0},  {"COM1", DEST_PORT, 1},   {"COM2", DEST_PORT, 2},
    {"COM3", DEST_PORT, 3},
};

}  // namespace

const DeviceName* device_named(const char* name) {
    for (const DeviceName& d : DEVICE_NAMES)
        if (strcasecmp(name, d.name) == 0) return &d;
    return nullptr;
}

int destination_named(const char* name) {
    const DeviceName* device = name ? device_named(name) : nullptr;
    return device ? device->destination : DEST_FILE;
}

}  // namespace kt
