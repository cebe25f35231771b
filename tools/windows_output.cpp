// The ktentti-data tool's output on Windows: the platform replaces the file
// through a temporary one beside it, so a failure leaves the old file whole.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstring>

#include "platform/platform.h"
#include "tool.h"

namespace kt {

bool write_replacing(const std::string& out, const std::string& bytes, std::string& why) {
    int failure = replace_file(out.c_str(), bytes.data(), bytes.size());
    if (failure != 0) why = std::strerror(failure);
    return failure == 0;
}

namespace {

// The volume and the file's index: one file however it is named.
bool identity(HANDLE h, BY_HANDLE_FILE_INFORMATION& info) {
    return h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, &info);
}

bool identity_of(const char* path, BY_HANDLE_FILE_INFORMATION& info) {
    HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                           FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    const bool known = identity(h, info);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    return known;
}

bool same_identity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
    return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
           a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

bool same_file(const char* a, const char* b) {
    BY_HANDLE_FILE_INFORMATION ia, ib;
    return identity_of(a, ia) && identity_of(b, ib) && same_identity(ia, ib);
}

bool standard_output_is(const char* path) {
    BY_HANDLE_FILE_INFORMATION out, file;
    return identity(GetStdHandle(STD_OUTPUT_HANDLE), out) && identity_of(path, file) && same_identity(out, file);
}

}  // namespace kt
