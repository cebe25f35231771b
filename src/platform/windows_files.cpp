// Raw files on Windows: opened in binary mode, so that the bytes are the
// ones on disk (the checksums count every one), under their UTF-16 names.
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "platform/system.h"
#include "platform/windows_parts.h"

namespace kt {

using windows::wide_path;

namespace {

int open_failure = 0;

int failure_of_error(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND: case ERROR_PATH_NOT_FOUND: case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE: return OPEN_MISSING;
    case ERROR_ACCESS_DENIED: case ERROR_SHARING_VIOLATION: return OPEN_DENIED;
    default: return OPEN_UNREADABLE;
    }
}

// What the name is before it is opened: only a file on a disk is read.
int failure_of_name(const char* host, const wchar_t* name) {
    if (windows::reserved_device_name(host)) return OPEN_DEVICE;
    DWORD attributes = GetFileAttributesW(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) return failure_of_error(GetLastError());
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? OPEN_DIRECTORY : 0;
}

}  // namespace

int file_open_failure() { return open_failure; }

FileHandle file_open_host(const char* host) {
    wchar_t name[PLATFORM_PATH_SIZE];
    if (!host || !windows::to_wide(host, name, PLATFORM_PATH_SIZE)) {
        open_failure = OPEN_MISSING;
        return NO_FILE;
    }
    if ((open_failure = failure_of_name(host, name)) != 0) return NO_FILE;
    int fd = _wopen(name, _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        open_failure = errno == ENOENT ? OPEN_MISSING : errno == EACCES ? OPEN_DENIED : OPEN_UNREADABLE;
        return NO_FILE;
    }
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != FILE_TYPE_DISK) {
        _close(fd);
        open_failure = OPEN_DEVICE;
        return NO_FILE;
    }
    return fd;
}

FileHandle file_open_read(const char* path) {
    char host[PLATFORM_PATH_SIZE];
    if (!path || host_path(path, host, sizeof host) != 0) {
        open_failure = OPEN_MISSING;
        return NO_FILE;
    }
    return file_open_host(host);
}

int file_read(FileHandle f, void* buf, int n) {
    if (f < 0 || n < 0) return -1;
    return _read(f, buf, static_cast<unsigned>(n));
}

int file_close(FileHandle f) { return f >= 0 && _close(f) == 0 ? 0 : -1; }

long file_length(FileHandle f) {
    if (file_length_fails() || f < 0) return -1;
    __int64 length = _filelengthi64(f);
    return length < 0 || length > 0x7FFFFFFF ? -1 : static_cast<long>(length);
}

int file_attributes(const char* path) {
    wchar_t name[PLATFORM_PATH_SIZE];
    if (!path || !wide_path(path, name, PLATFORM_PATH_SIZE)) return -1;
    DWORD attributes = GetFileAttributesW(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) return -1;
    return (attributes & FILE_ATTRIBUTE_READONLY) ? FILE_ATTR_READONLY : 0;
}

int file_set_readonly(const char* path) {
    wchar_t name[PLATFORM_PATH_SIZE];
    if (!path || !wide_path(path, name, PLATFORM_PATH_SIZE)) return -1;
    DWORD attributes = GetFileAttributesW(name);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return -1;
    return SetFileAttributesW(name, attributes | FILE_ATTRIBUTE_READONLY) ? 0 : -1;
}

int replace_file(const char* path, const void* data, size_t n) {
    std::string temp = std::string(path) + ".tmpXXXXXX";
    if (_mktemp_s(temp.data(), temp.size() + 1) != 0) return EINVAL;
    int fd = _open(temp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return errno;
    bool ok = write_all(fd, data, n) == 0 && _commit(fd) == 0;
    int failure = ok ? 0 : errno != 0 ? errno : EIO;  // a short write sets none
    if (_close(fd) != 0 && failure == 0) failure = errno;
    if (failure == 0 &&
        !MoveFileExA(temp.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failure = EACCES;
    if (failure != 0) _unlink(temp.c_str());
    return failure;
}

void binary_standard_output() {
    std::fflush(stdout);
    _setmode(_fileno(stdout), _O_BINARY);
}

}  // namespace kt
