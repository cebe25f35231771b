// Raw files on Linux: bytes as they lie on disk.
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/system.h"

namespace kt {

// A directory opens on Linux but fails its first read; it is no file here.
FileHandle file_open_read(const char* path) {
    char host[PLATFORM_PATH_SIZE];
    if (host_path(path, host, sizeof host) != 0) return NO_FILE;
    int fd = open(host, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return NO_FILE;
    struct stat st;
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        close(fd);
        return NO_FILE;
    }
    return fd;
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
    if (file_length_fails() || f < 0 || fstat(f, &st) != 0) return -1;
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

int replace_file(const char* path, const void* data, size_t n) {
    std::string temp = std::string(path) + ".tmpXXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return errno;
    mode_t mask = umask(0);
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0 && write_all(fd, data, n) == 0 && fsync(fd) == 0;
    int failure = ok ? 0 : errno != 0 ? errno : EIO;  // a short write sets none
    if (close(fd) != 0 && ok) failure = errno;
    if (failure == 0 && std::rename(temp.c_str(), path) != 0) failure = errno;
    if (failure != 0) unlink(temp.c_str());
    return failure;
}

void binary_standard_output() {}

}  // namespace kt
