// Drives and paths. A drive letter that a test has given a folder stands
// for that folder; any other is the system's own drive on Windows, and on
// Linux, which has no drives, a path that names one cannot be opened.
// Backslashes are directory separators, as the program writes them.
#include <cstring>

#include "platform/platform.h"
#include "platform/settings.h"
#include "platform/system.h"

namespace kt {

Drive drives[DRIVE_LETTERS];

int drive_index(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
}

static const Drive* mapped(char letter) {
    int i = drive_index(letter);
    return i >= 0 && drives[i].folder[0] ? &drives[i] : nullptr;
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

// A drive's current directory is where the process stands inside its
// folder, so a test can chdir into a subfolder; elsewhere it is the root.
int drive_directory(char letter, char* buf, int size) {
    const Drive* d = mapped(letter);
    if (!d || !buf || size <= 0) return -1;
    char cwd[PLATFORM_PATH_SIZE];
    buf[0] = '\0';
    if (current_directory(cwd, sizeof cwd) != 0) return 0;
    size_t n = std::strlen(d->folder);
    if (std::strncmp(cwd, d->folder, n) != 0 || !is_path_separator(cwd[n])) return 0;
    return path_append(buf, size, cwd + n + 1) ? 0 : -1;
}

int is_diskette_write_protected(char letter) {
    int i = drive_index(letter);
    const Drive* d = mapped(letter);
    return d && (i == 0 || i == 1) && d->write_protected ? 1 : 0;
}

// "A:\X\F" is the drive's folder, then /X/F; "A:F" is F in the drive's
// current directory. Without a drive the path is taken as it stands.
int host_path(const char* path, char* buf, int size) {
    if (!path || !buf || size <= 0) return -1;
    buf[0] = '\0';
    const char* rest = path;
    if (drive_index(path[0]) >= 0 && path[1] == ':') {
        const Drive* d = mapped(path[0]);
        if (!d) return system_drive_path(path, buf, size);
        if (!path_append(buf, size, d->folder)) return -1;
        rest = path + 2;
        if (!is_path_separator(*rest)) {
            char dir[DRIVE_FOLDER_SIZE];
            if (drive_directory(path[0], dir, sizeof dir) != 0) return -1;
            if (dir[0] && (!path_append(buf, size, "/") || !path_append(buf, size, dir)))
                return -1;
            if (!path_append(buf, size, "/")) return -1;
        }
    }
    size_t start = std::strlen(buf);
    if (!path_append(buf, size, rest)) return -1;
    forward_slashes(buf + start);
    return 0;
}

}  // namespace kt
