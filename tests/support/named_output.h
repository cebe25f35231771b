// Opens a destination by its name alone, as the user types one: the name
// says whether it is a file or a device.
#pragma once

#include "platform/platform.h"

namespace kt::test {

inline OutputHandle open_named(const char* name) { return output_open(destination_named(name), name); }

}  // namespace kt::test
