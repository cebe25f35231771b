// Drives and paths. A drive letter is the system's own drive on Windows;
// on Linux, which has no drives, a path that names one cannot be opened.
// Backslashes are directory separators, as the program writes them.
#include <cstring>

#include "platform/platform.h"
#include "platform/system.h"

namespace kt {

static bool names_drive(const char* path) {
    char letter = path[0];
    return ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) && path[1] == ':';
}

void forward_slashes(char* path) {
    for (char* p = path; *p; ++p)
        if (*p == '\\') *p = '/';
}

bool is_path_separator(char c) { return c == '/' || c == '\\'; }

bool path_append(char* buf, int size, const char* text) {
    size_t used = std::strlen(buf), more = std::strlen(text);
    if (size <= 0 || used + more >= static_cast<size_t>(size)) return false;
    std::memcpy(buf + used, text, more + 1);
    return true;
}

int host_path(const char* path, char* buf, int size) {
    if (!path || !buf || size <= 0) return -1;
    buf[0] = '\0';
    if (names_drive(path)) return system_drive_path(path, buf, size);
    if (!path_append(buf, size, path)) return -1;
    forward_slashes(buf);
    return 0;
}

}  // namespace kt
