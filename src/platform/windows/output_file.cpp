// Files as output destinations on Windows. A file is written to a
// temporary file in its folder and moved over the name only when the whole
// document is in it: a full disk or a forced end never costs the old file.
// A name Windows would take for a device of its own (NUL, AUX, COM4,
// con.txt) or one of its device paths is not opened at all.
#include <cwchar>

#include "platform/system.h"
#include "platform/windows/names.h"
#include "platform/windows/output_host.h"

namespace kt {

namespace windows {

namespace {

constexpr int TEMPORARY_NAME_TRIES = 100;
constexpr size_t TEMPORARY_NAME_ROOM = 40;

// "//./COM5" and "//?/..." reach the system's devices past every name.
bool device_path(const wchar_t* name) {
    return (name[0] == L'/' || name[0] == L'\\') && (name[1] == L'/' || name[1] == L'\\') &&
           (name[2] == L'.' || name[2] == L'?');
}

int target_of(const char* name, wchar_t* host) {
    if (name[0] == '\0' || !wide_path(name, host, PLATFORM_PATH_SIZE)) {
        fail_output(FAIL_NO_FOLDER);
        return TARGET_REFUSED;
    }
    if (reserved_device_name(name) || device_path(host)) {
        fail_output(FAIL_SYSTEM_DEVICE);
        return TARGET_REFUSED;
    }
    DWORD attributes = GetFileAttributesW(host);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return TARGET_NEW;
        fail_output_error(error);
        return TARGET_REFUSED;
    }
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return TARGET_FILE;
    fail_output(FAIL_IS_FOLDER);
    return TARGET_REFUSED;
}

HANDLE create(const wchar_t* name, DWORD disposition) {
    return CreateFileW(name, GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// A name of its own beside the final one; the share mode lets a forced
// end delete it while it is open.
int open_temporary(Output* o) {
    const wchar_t* slash = std::wcsrchr(o->final_path, L'/');
    const wchar_t* backslash = std::wcsrchr(o->final_path, L'\\');
    if (backslash > slash) slash = backslash;
    const size_t folder = slash ? static_cast<size_t>(slash - o->final_path) + 1 : 0;
    if (folder + TEMPORARY_NAME_ROOM >= PLATFORM_PATH_SIZE) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return -1;
    }
    for (int i = 0; i < TEMPORARY_NAME_TRIES; ++i) {
        std::wmemcpy(o->temporary, o->final_path, folder);
        std::swprintf(o->temporary + folder, TEMPORARY_NAME_ROOM, L".ktentti-%lu-%d.tmp", GetCurrentProcessId(), i);
        o->handle = create(o->temporary, CREATE_NEW);
        if (o->handle != INVALID_HANDLE_VALUE) {
            o->in_temporary = true;
            return 0;
        }
        if (GetLastError() != ERROR_FILE_EXISTS) return -1;
    }
    return -1;
}

// A read-only file stays as it is, although the folder would let it be
// replaced (the data files are kept read-only so).
bool read_only(const wchar_t* host) { return GetFileAttributesW(host) & FILE_ATTRIBUTE_READONLY; }

// An empty file in a folder that takes no copy beside it: written where it
// is, and nothing of it is lost, for it held nothing. One with content
// would have to be emptied before the new text is complete.
int open_in_place(Output* o) {
    o->handle = create(o->final_path, OPEN_EXISTING);
    if (o->handle == INVALID_HANDLE_VALUE) {
        fail_output_error(GetLastError());
        return -1;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(o->handle, &size) || size.QuadPart > 0) {
        CloseHandle(o->handle);
        o->handle = INVALID_HANDLE_VALUE;
        fail_output(FAIL_NO_COPY_BESIDE);
        return -1;
    }
    o->in_place = true;
    return 0;
}

int open_regular(Output* o) {
    if (o->replaces && read_only(o->final_path)) {
        fail_output(FAIL_NO_PERMISSION);
        return -1;
    }
    if (open_temporary(o) == 0) return 0;
    DWORD error = GetLastError();
    if (o->replaces && error == ERROR_ACCESS_DENIED) return open_in_place(o);
    fail_output_error(error);
    return -1;
}

int remove_temporary(Output* o) {
    BOOL removed = DeleteFileW(o->temporary);
    o->in_temporary = false;
    set_output_outcome(o->replaces ? OUTCOME_OLD_KEPT : OUTCOME_REMOVED);
    return removed ? 0 : -1;
}

}  // namespace

int open_file_output(const char* name, Output* o) {
    switch (target_of(name, o->final_path)) {
    case TARGET_NEW: return open_regular(o);
    case TARGET_FILE: o->replaces = true; return open_regular(o);
    default: return -1;
    }
}

int close_file_output(Output* o) {
    DWORD error = 0;
    if (o->in_temporary && !FlushFileBuffers(o->handle)) error = GetLastError();
    if (!CloseHandle(o->handle) && error == 0) error = GetLastError();
    if (error == 0 && o->in_temporary &&
        !MoveFileExW(o->temporary, o->final_path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = GetLastError();
    if (error == 0) {
        o->in_temporary = false;
        return 0;
    }
    fail_output_error(error);
    if (o->in_temporary) remove_temporary(o);
    return -1;
}

int discard_file_output(Output* o) {
    int result = CloseHandle(o->handle) ? 0 : -1;
    if (o->in_temporary) {
        if (remove_temporary(o) != 0) result = -1;
    } else if (o->in_place) {
        // Back to the nothing it held.
        HANDLE h = create(o->final_path, TRUNCATE_EXISTING);
        if (h == INVALID_HANDLE_VALUE) result = -1;
        else CloseHandle(h);
        set_output_outcome(result == 0 ? OUTCOME_OLD_KEPT : OUTCOME_NOTHING);
    } else {
        set_output_outcome(OUTCOME_NOTHING);
    }
    return result;
}

}  // namespace windows

int output_target(const char* name) {
    if (!name) return TARGET_REFUSED;
    if (destination_named(name) != DEST_FILE) return TARGET_DEVICE;
    wchar_t host[PLATFORM_PATH_SIZE];
    const int target = windows::target_of(name, host);
    if (target == TARGET_FILE && windows::read_only(host)) {
        fail_output(FAIL_NO_PERMISSION);
        return TARGET_REFUSED;
    }
    return target;
}

}  // namespace kt
