// Files as output destinations on Windows. A file is written to a
// temporary file in its folder and moved over the name only when the whole
// document is in it, so that a full disk never costs the old file. A name
// that Windows would take for a device of its own (NUL, AUX, COM4,
// con.txt) is not opened at all.
#include <cstdio>
#include <cwchar>

#include "platform/windows_parts.h"

namespace kt::windows {

namespace {

constexpr int TEMPORARY_TRIES = 100;

// The folder part of a name, with its separator; "" for the current one.
size_t folder_length(const wchar_t* path) {
    size_t end = 0;
    for (size_t i = 0; path[i]; ++i)
        if (path[i] == L'/' || path[i] == L'\\' || path[i] == L':') end = i + 1;
    return end;
}

int open_temporary(Output& o) {
    size_t folder = folder_length(o.final_path);
    for (int i = 0; i < TEMPORARY_TRIES; ++i) {
        int n = std::swprintf(o.temporary, PLATFORM_PATH_SIZE, L"%.*ls.ktentti-%lu-%d.tmp",
                              static_cast<int>(folder), o.final_path, GetCurrentProcessId(), i);
        if (n < 0) break;
        o.handle = CreateFileW(o.temporary, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        if (o.handle != INVALID_HANDLE_VALUE) {
            o.in_temporary = true;
            return 0;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) return -1;
    }
    return -1;
}

// A folder the user may not write in, holding a file the user may.
int open_in_place(Output& o) {
    o.handle = CreateFileW(o.final_path, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (o.handle == INVALID_HANDLE_VALUE) {
        fail_output_system(GetLastError());
        return -1;
    }
    o.in_place = true;
    return 0;
}

int remove_temporary(Output& o) {
    int result = DeleteFileW(o.temporary) ? 0 : -1;
    o.in_temporary = false;
    set_output_outcome(o.replaces ? OUTCOME_OLD_KEPT : OUTCOME_REMOVED);
    return result;
}

}  // namespace

int file_target(const char* name, wchar_t* wide, int size) {
    if (name[0] == '\0' || !wide_path(name, wide, size)) {
        fail_output(FAIL_NO_FOLDER);
        return TARGET_REFUSED;
    }
    if (reserved_device_name(name)) {
        fail_output(FAIL_NOT_A_FILE);
        return TARGET_REFUSED;
    }
    DWORD attributes = GetFileAttributesW(wide);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return TARGET_NEW;
        fail_output_system(error);
        return TARGET_REFUSED;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        fail_output(FAIL_IS_FOLDER);
        return TARGET_REFUSED;
    }
    return TARGET_FILE;
}

int open_file_output(const char* name, Output& o) {
    int target = file_target(name, o.final_path, PLATFORM_PATH_SIZE);
    if (target == TARGET_REFUSED) return -1;
    o.replaces = target == TARGET_FILE;
    // A read-only file stays as it is (the data files are kept so).
    if (o.replaces && (GetFileAttributesW(o.final_path) & FILE_ATTRIBUTE_READONLY)) {
        fail_output(FAIL_NO_PERMISSION);
        return -1;
    }
    if (open_temporary(o) == 0) return 0;
    DWORD error = GetLastError();
    if (o.replaces && error == ERROR_ACCESS_DENIED) return open_in_place(o);
    fail_output_system(error);
    return -1;
}

int close_file_output(Output& o) {
    DWORD error = 0;
    if (o.in_temporary && !FlushFileBuffers(o.handle)) error = GetLastError();
    if (!CloseHandle(o.handle) && error == 0) error = GetLastError();
    if (error == 0 && o.in_temporary &&
        !MoveFileExW(o.temporary, o.final_path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error == 0) {
        o.in_temporary = false;
        return 0;
    }
    fail_output_system(error);
    if (o.in_temporary) remove_temporary(o);
    return -1;
}

int discard_file_output(Output& o) {
    int result = CloseHandle(o.handle) ? 0 : -1;
    if (o.in_temporary) {
        if (remove_temporary(o) != 0) result = -1;
    } else if (o.in_place) {
        if (!DeleteFileW(o.final_path)) result = -1;
        set_output_outcome(OUTCOME_REMOVED);
    }
    return result;
}

}  // namespace kt::windows
