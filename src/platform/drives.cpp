// Drives and paths. Linux has no drives: a letter exists only where a test
// has given it a folder, and a path that names any other drive cannot be
// opened. Backslashes are directory separators, as the program writes them.
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>

#include "platform/platform.h"

namespace kt {

namespace {

constexpr int DRIVE_FOLDER_SIZE = 1024;

struct Drive {
    char folder[DRIVE_FOLDER_SIZE];  // without a trailing '/'; empty: no such drive
    int write_protected;
};

Drive drives[26];
char drive_now = 0;

int drive_index(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
}

const Drive* mapped(char letter) {
    int i = drive_index(letter);
    return i >= 0 && drives[i].folder[0] ? &drives[i] : nullptr;
}

}  // namespace

bool path_append(char* buf, int size, const char* text) {
    size_t used = std::strlen(buf), more = std::strlen(text);
    if (size <= 0 || used + more >= static_cast<size_t>(size)) return false;
    std::memcpy(buf + used, text, more + 1);
    return true;
}

int program_directory(char* buf, int size) {
    char exe[4096];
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

char current_drive() { return drive_now; }

void set_current_drive(char letter) {
    int i = drive_index(letter);
    drive_now = i >= 0 ? static_cast<char>('A' + i) : 0;
}

// A drive's current directory is where the process stands inside its
// folder, so a test can chdir into a subfolder; elsewhere it is the root.
int drive_directory(char letter, char* buf, int size) {
    const Drive* d = mapped(letter);
    if (!d || !buf || size <= 0) return -1;
    char cwd[4096];
    buf[0] = '\0';
    if (!getcwd(cwd, sizeof cwd)) return 0;
    size_t n = std::strlen(d->folder);
    if (std::strncmp(cwd, d->folder, n) != 0 || cwd[n] != '/') return 0;
    return path_append(buf, size, cwd + n + 1) ? 0 : -1;
}

int is_diskette_write_protected(char letter) {
    int i = drive_index(letter);
    const Drive* d = mapped(letter);
    return d && (i == 0 || i == 1) && d->write_protected ? 1 : 0;
}

void map_drive(char letter, const char* folder, int write_protected) {
    int i = drive_index(letter);
    if (i < 0) return;
    Drive& d = drives[i];
    d.folder[0] = '\0';
    d.write_protected = write_protected;
    if (!folder) return;
    // The folder as getcwd will name it, so the current directory is found in it.
    char real[PATH_MAX];
    if (realpath(folder, real)) folder = real;
    size_t n = std::strlen(folder);
    while (n > 1 && folder[n - 1] == '/') --n;  // "/tmp/x/" is "/tmp/x"
    if (n >= sizeof d.folder) return;
    std::memcpy(d.folder, folder, n);
    d.folder[n] = '\0';
}

void clear_drives() {
    for (Drive& d : drives) {
        d.folder[0] = '\0';
        d.write_protected = 0;
    }
    drive_now = 0;
}

// "A:\X\F" is the drive's folder, then /X/F; "A:F" is F in the drive's
// current directory. Without a drive the path is taken as it stands.
int host_path(const char* path, char* buf, int size) {
    if (!path || !buf || size <= 0) return -1;
    buf[0] = '\0';
    const char* rest = path;
    if (drive_index(path[0]) >= 0 && path[1] == ':') {
        const Drive* d = mapped(path[0]);
        if (!d || !path_append(buf, size, d->folder)) return -1;
        rest = path + 2;
        if (*rest != '\\' && *rest != '/') {
            char dir[DRIVE_FOLDER_SIZE];
            if (drive_directory(path[0], dir, sizeof dir) != 0) return -1;
            if (dir[0] && (!path_append(buf, size, "/") || !path_append(buf, size, dir)))
                return -1;
            if (!path_append(buf, size, "/")) return -1;
        }
    }
    size_t start = std::strlen(buf);
    if (!path_append(buf, size, rest)) return -1;
    for (char* p = buf + start; *p; ++p)
        if (*p == '\\') *p = '/';
    return 0;
}

}  // namespace kt
