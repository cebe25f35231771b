// What the portable files of this folder ask of the system they run on.
// The files of posix/ answer on Linux, those of windows/ on Windows;
// CMake builds one set or the other.
#pragma once

#include "platform/platform.h"

namespace kt {

// A path with a drive letter: 0 when the system knows drives of its own and
// the path, copied to buf, names one; -1 on Linux.
int system_drive_path(const char* path, char* buf, int size);
// Every backslash in path becomes '/', as the program joins folders.
void forward_slashes(char* path);
// Whether two host paths name one existing file or folder.
bool system_same_file(const char* a, const char* b);
// Freed heap memory stays with the process for the next allocation, so
// that a reload's stores take no fresh pages. Called before the first one.
void keep_freed_memory();
// A clock that only goes forward, in nanoseconds from some fixed moment.
long long monotonic_ns();
constexpr long long NS_PER_MS = 1'000'000;
inline long long monotonic_ms() { return monotonic_ns() / NS_PER_MS; }

// The state folder as the system's host path (UTF-8), or false when the
// system gives none; the Linux and browser files of the record build on it.
bool state_folder_host(char* buf, int size);
// After a state file was renamed into place: where the files live
// elsewhere too (the browser's storage), they are sent there.
void state_stored();

}  // namespace kt
