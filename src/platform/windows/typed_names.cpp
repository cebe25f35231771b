// File names as a Windows user types them: nothing is expanded yet, and a
// name is named back as typed.
#include <cstdio>

#include "platform/platform.h"

namespace kt {

bool expand_typed_name(char*, int) { return true; }

void whole_file_name(const char* name, char* buf, int size) {
    std::snprintf(buf, static_cast<size_t>(size), "%s", name);
}

}  // namespace kt
