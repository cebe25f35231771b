// Formatted text into a caller's fixed scratch area, cut at its end.
#include <cstdio>

#include "platform/platform.h"

namespace kt {

int format_into(char* buf, int size, const char* fmt, va_list args) {
    if (size <= 0) return -1;
    int n = std::vsnprintf(buf, static_cast<size_t>(size), fmt, args);
    if (n < 0) return -1;
    return n < size ? n : size - 1;
}

}  // namespace kt
