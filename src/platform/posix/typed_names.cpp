// File names as a Linux user types them, named back as typed.
#include <cstdio>

#include "platform/platform.h"

namespace kt {

void whole_file_name(const char* name, char* buf, int size) {
    if (size > 0) std::snprintf(buf, static_cast<size_t>(size), "%s", name);
}

}  // namespace kt
