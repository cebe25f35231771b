// Raw files on Windows: opened in binary mode, so that the bytes are the
// ones on disk (the checksums count every one), under their UTF-16 names.
// Only a file on a disk is data: a folder, a device or a pipe is refused
// with what it is.
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/platform.h"
#include "platform/settings.h"
#include "platform/state.h"
#include "platform/system.h"
#include "platform/windows/api.h"
#include "platform/windows/names.h"

namespace kt {

using windows::wide_path;

namespace {

int open_failure = 0;

// errno as well, for those who tell the system's own words.
FileHandle refuse(int failure) {
    open_failure = failure;
    errno = failure == OPEN_MISSING ? ENOENT : failure == OPEN_DENIED ? EACCES : EIO;
    return NO_FILE;
}

FileHandle refuse_error(DWORD error) {
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME ||
        error == ERROR_INVALID_DRIVE || error == ERROR_BAD_NETPATH)
        return refuse(OPEN_MISSING);
    return refuse(error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION ? OPEN_DENIED
                                                                                   : OPEN_UNREADABLE);
}

int failure_of_type(DWORD type) {
    if (type == FILE_TYPE_DISK) return 0;
    if (type == FILE_TYPE_PIPE) return OPEN_FIFO;
    return type == FILE_TYPE_CHAR ? OPEN_DEVICE : OPEN_UNREADABLE;
}

// A name Windows takes for a device of its own is never opened; a folder
// is told by its attributes; what was opened is looked at again, in case
// the name stood for a pipe or a device after all.
FileHandle open_wide(const char* held, const wchar_t* name) {
    if (windows::reserved_device_name(held)) return refuse(OPEN_DEVICE);
    DWORD attributes = GetFileAttributesW(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) return refuse_error(GetLastError());
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return refuse(OPEN_DIRECTORY);
    HANDLE h = CreateFileW(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return refuse_error(GetLastError());
    if (int failure = failure_of_type(GetFileType(h))) {
        CloseHandle(h);
        return refuse(failure);
    }
    int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        return refuse(OPEN_UNREADABLE);
    }
    open_failure = 0;
    return fd;
}

}  // namespace

int file_open_failure() { return open_failure; }

FileHandle file_open_read(const char* path) {
    wchar_t name[PLATFORM_PATH_SIZE];
    if (!path || !wide_path(path, name, PLATFORM_PATH_SIZE)) return refuse(OPEN_MISSING);
    return open_wide(path, name);
}

// A host path is in the system's own code page, as the command line gives it.
FileHandle file_open_host(const char* host) {
    wchar_t name[PLATFORM_PATH_SIZE];
    if (!host || MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, host, -1, name, PLATFORM_PATH_SIZE) == 0)
        return refuse(OPEN_MISSING);
    return open_wide(host, name);
}

int file_read(FileHandle f, void* buf, int n) {
    if (f < 0 || n < 0) return -1;
    return _read(f, buf, static_cast<unsigned>(n));
}

int file_close(FileHandle f) { return f >= 0 && _close(f) == 0 ? 0 : -1; }

long file_length(FileHandle f) {
    if (platform.file_lengths_fail || f < 0) return -1;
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

// The system's own file status does not take a folder with a separator at
// its end, so that part goes; a drive's root keeps its own. The name is in
// the program's code page: as UTF-16, ä and ö are the system's own.
static bool system_name(const char* name, std::filesystem::path& out) {
    wchar_t wide[PLATFORM_PATH_SIZE];
    if (!windows::to_wide(name, wide, PLATFORM_PATH_SIZE)) return false;
    std::wstring path(wide);
    while (path.size() > 1 && (path.back() == L'/' || path.back() == L'\\') && path[path.size() - 2] != L':')
        path.pop_back();
    out = path;
    return true;
}

bool system_same_file(const char* a, const char* b) {
    std::filesystem::path wide_a, wide_b;
    if (!system_name(a, wide_a) || !system_name(b, wide_b)) return false;
    std::error_code error;
    bool same = std::filesystem::equivalent(wide_a, wide_b, error);
    return !error && same;
}

}  // namespace kt
