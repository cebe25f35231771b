// The record's files on Linux and in the browser's file system: read whole,
// written to a temporary file beside the name and renamed over it, so that
// two programs writing at once leave one whole file or the other.
#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/system.h"

namespace kt {

namespace {

constexpr mode_t STATE_FOLDER_MODE = 0700;  // the record is the user's own
constexpr mode_t STATE_FILE_MODE = 0600;

bool state_path(const char* name, char* buf, int size) {
    char folder[PLATFORM_PATH_SIZE];
    if (!state_folder_host(folder, sizeof folder)) return false;
    int n = std::snprintf(buf, static_cast<size_t>(size), "%s/%s", folder, name);
    return n > 0 && n < size;
}

// Every missing folder of the path, from the top down.
bool make_folders(const char* folder) {
    char path[PLATFORM_PATH_SIZE];
    std::snprintf(path, sizeof path, "%s", folder);
    for (char* p = path + 1;; ++p) {
        if (*p != '/' && *p != '\0') continue;
        const char kept = *p;
        *p = '\0';
        if (mkdir(path, STATE_FOLDER_MODE) != 0 && errno != EEXIST) return false;
        if (kept == '\0') return true;
        *p = kept;
    }
}

}  // namespace

int state_read(const char* name, char* buf, int size) {
    char path[PLATFORM_PATH_SIZE];
    if (!state_path(name, path, sizeof path)) return STATE_MISSING;
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno == ENOENT ? STATE_MISSING : STATE_UNREADABLE;
    struct stat st;
    int length = STATE_UNREADABLE;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size < size) {
        length = 0;
        for (;;) {
            ssize_t got = read(fd, buf + length, static_cast<size_t>(size - length));
            if (got < 0 && errno == EINTR) continue;
            if (got == 0) break;
            length = got < 0 ? STATE_UNREADABLE : length + static_cast<int>(got);
            if (length < 0 || length == size) {  // an error, or it grew meanwhile
                length = STATE_UNREADABLE;
                break;
            }
        }
    }
    close(fd);
    return length;
}

int state_write(const char* name, const void* data, size_t n) {
    char folder[PLATFORM_PATH_SIZE], path[PLATFORM_PATH_SIZE], temporary[PLATFORM_PATH_SIZE];
    if (!state_folder_host(folder, sizeof folder) || !make_folders(folder) ||
        !state_path(name, path, sizeof path))
        return -1;
    int t = std::snprintf(temporary, sizeof temporary, "%s.XXXXXX", path);
    if (t <= 0 || t >= static_cast<int>(sizeof temporary)) return -1;
    int fd = mkstemp(temporary);
    if (fd < 0) return -1;
    bool ok = fchmod(fd, STATE_FILE_MODE) == 0 && write_all(fd, data, n) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && rename(temporary, path) == 0) {
        state_stored();
        return 0;
    }
    unlink(temporary);
    return -1;
}

int state_set_aside(const char* name, const char* new_name) {
    char from[PLATFORM_PATH_SIZE], to[PLATFORM_PATH_SIZE];
    if (!state_path(name, from, sizeof from) || !state_path(new_name, to, sizeof to)) return -1;
    // A link cannot take a name that is there already; where the file
    // system has no links, the name is looked at first.
    if (link(from, to) != 0) {
        struct stat st;
        if (errno == EEXIST || lstat(to, &st) == 0 || rename(from, to) != 0) return -1;
    } else if (unlink(from) != 0) {
        return -1;
    }
    state_stored();
    return 0;
}

void state_folder_shown(char* buf, int size) {
    if (size <= 0) return;
    if (!state_folder_host(buf, size)) buf[0] = '\0';
}

}  // namespace kt
