// The program's folder, the current directory and real folder names on
// Linux, which has no drives of its own.
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>

#include "platform/platform.h"
#include "platform/system.h"

namespace kt {

int program_directory(char* buf, int size) {
    char exe[PLATFORM_PATH_SIZE];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return -1;
    exe[n] = '\0';
    char* slash = std::strrchr(exe, '/');
    if (!slash) return -1;
    slash[1] = '\0';
    if (!buf || size <= 0) return -1;
    buf[0] = '\0';
    return path_append(buf, size, exe) ? 0 : -1;
}

// Kept verbatim from the system: "/" at the root.
int current_directory(char* buf, int size) {
    if (!buf || size <= 0 || !getcwd(buf, static_cast<size_t>(size))) return -1;
    return 0;
}

int system_drive_path(const char*, char*, int) { return -1; }

}  // namespace kt
