// The record's files in %LOCALAPPDATA%\ktentti, under their UTF-16 names:
// read whole, written to a temporary file beside the name and moved over
// it, so that two programs writing at once leave one whole file or the
// other.
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstdio>
#include <cwchar>

#include "platform/platform.h"
#include "platform/windows/api.h"
#include "platform/windows/names.h"

namespace kt {

namespace {

constexpr const wchar_t* STATE_SUBFOLDER = L"\\ktentti";
constexpr int WIDE_PATH_SIZE = PLATFORM_PATH_SIZE;

bool state_folder_wide(wchar_t* buf) {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (!local || !local[0] || std::wcslen(local) + std::wcslen(STATE_SUBFOLDER) >= WIDE_PATH_SIZE)
        return false;
    std::wcscpy(buf, local);
    std::wcscat(buf, STATE_SUBFOLDER);
    return true;
}

bool state_path(const char* name, wchar_t* buf) {
    wchar_t wide_name[WIDE_PATH_SIZE];
    if (!state_folder_wide(buf) || !windows::to_wide(name, wide_name, WIDE_PATH_SIZE) ||
        std::wcslen(buf) + 1 + std::wcslen(wide_name) >= WIDE_PATH_SIZE)
        return false;
    std::wcscat(buf, L"\\");
    std::wcscat(buf, wide_name);
    return true;
}

}  // namespace

int state_read(const char* name, char* buf, int size) {
    wchar_t path[WIDE_PATH_SIZE];
    if (!state_path(name, path)) return STATE_MISSING;
    int fd = _wopen(path, _O_RDONLY | _O_BINARY);
    if (fd < 0) return errno == ENOENT ? STATE_MISSING : STATE_UNREADABLE;
    struct _stat64 st;
    int length = STATE_UNREADABLE;
    if (_fstat64(fd, &st) == 0 && (st.st_mode & _S_IFREG) && st.st_size < size) {
        length = 0;
        for (;;) {
            int got = _read(fd, buf + length, static_cast<unsigned>(size - length));
            if (got == 0) break;
            length = got < 0 ? STATE_UNREADABLE : length + got;
            if (length < 0 || length == size) {  // an error, or it grew meanwhile
                length = STATE_UNREADABLE;
                break;
            }
        }
    }
    _close(fd);
    return length;
}

int state_write(const char* name, const void* data, size_t n) {
    wchar_t folder[WIDE_PATH_SIZE], path[WIDE_PATH_SIZE], temporary[WIDE_PATH_SIZE];
    if (!state_folder_wide(folder) || !state_path(name, path)) return -1;
    if (!CreateDirectoryW(folder, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return -1;
    // The process and a count make the name; another program's is another.
    static unsigned count = 0;
    if (std::swprintf(temporary, WIDE_PATH_SIZE, L"%ls.%lu-%u", path,
                      static_cast<unsigned long>(GetCurrentProcessId()), ++count) < 0)
        return -1;
    int fd = _wopen(temporary, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) return -1;
    bool ok = write_all(fd, data, n) == 0 && _commit(fd) == 0;
    ok = _close(fd) == 0 && ok;
    if (ok && MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return 0;
    _wunlink(temporary);
    return -1;
}

int state_set_aside(const char* name, const char* new_name) {
    wchar_t from[WIDE_PATH_SIZE], to[WIDE_PATH_SIZE];
    if (!state_path(name, from) || !state_path(new_name, to)) return -1;
    return MoveFileExW(from, to, MOVEFILE_WRITE_THROUGH) ? 0 : -1;  // never over a file there
}

void state_folder_shown(char* buf, int size) {
    if (size <= 0) return;
    wchar_t folder[WIDE_PATH_SIZE];
    if (!state_folder_wide(folder) || !windows::from_wide(folder, buf, size)) buf[0] = '\0';
}

}  // namespace kt
