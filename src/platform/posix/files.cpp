// Raw files on Linux: bytes as they lie on disk.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/settings.h"
#include "platform/state.h"
#include "platform/system.h"

namespace kt {

static int open_failure = 0;

int file_open_failure() { return open_failure; }

static int failure_of_errno(int error) {
    if (error == ENOENT || error == ENOTDIR) return OPEN_MISSING;
    return error == EACCES ? OPEN_DENIED : OPEN_UNREADABLE;
}

static int failure_of_kind(mode_t mode) {
    if (S_ISDIR(mode)) return OPEN_DIRECTORY;
    if (S_ISFIFO(mode)) return OPEN_FIFO;
    if (S_ISSOCK(mode)) return OPEN_SOCKET;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return OPEN_DEVICE;
    return S_ISREG(mode) ? 0 : OPEN_UNREADABLE;
}

// Only a regular file is data. The kind is looked at before the open, so
// that a device is never opened; the open itself cannot block (a FIFO
// without a writer would) and takes no controlling terminal; and the kind
// is looked at again on what was opened, in case the name changed between.
FileHandle file_open_host(const char* host) {
    struct stat st;
    if (stat(host, &st) != 0) {
        open_failure = failure_of_errno(errno);
        return NO_FILE;
    }
    if ((open_failure = failure_of_kind(st.st_mode)) != 0) return NO_FILE;
    int fd = open(host, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        open_failure = failure_of_errno(errno);
        return NO_FILE;
    }
    if (fstat(fd, &st) != 0 || (open_failure = failure_of_kind(st.st_mode)) != 0 ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        if (open_failure == 0) open_failure = OPEN_UNREADABLE;
        close(fd);
        return NO_FILE;
    }
    return fd;
}

FileHandle file_open_read(const char* path) {
    char host[PLATFORM_PATH_SIZE];
    if (host_path(path, host, sizeof host) != 0) {
        open_failure = OPEN_MISSING;
        return NO_FILE;
    }
    return file_open_host(host);
}

int file_read(FileHandle f, void* buf, int n) {
    if (f < 0 || n < 0) return -1;
    ssize_t got;
    do got = read(f, buf, static_cast<size_t>(n));
    while (got < 0 && errno == EINTR);
    return got < 0 ? -1 : static_cast<int>(got);
}

int file_close(FileHandle f) { return f >= 0 && close(f) == 0 ? 0 : -1; }

long file_length(FileHandle f) {
    struct stat st;
    if (platform.file_lengths_fail || f < 0 || fstat(f, &st) != 0) return -1;
    return static_cast<long>(st.st_size);
}

// Read-only is a file without any write permission bit, whoever may
// still write to it (root can).
int file_attributes(const char* path) {
    char host[PLATFORM_PATH_SIZE];
    struct stat st;
    if (host_path(path, host, sizeof host) != 0 || stat(host, &st) != 0) return -1;
    return (st.st_mode & 0222) == 0 ? FILE_ATTR_READONLY : 0;
}

// A file someone else owns is theirs to protect, even when root could.
int file_set_readonly(const char* path) {
    char host[PLATFORM_PATH_SIZE];
    struct stat st;
    if (host_path(path, host, sizeof host) != 0 || stat(host, &st) != 0) return -1;
    if (st.st_uid != geteuid()) return -1;
    return chmod(host, st.st_mode & 07555) == 0 ? 0 : -1;
}

void binary_standard_output() {}

bool system_same_file(const char* a, const char* b) {
    struct stat sa, sb;
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace kt
