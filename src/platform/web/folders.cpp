// Folders in the browser's in-memory file system, where the page puts the
// module's files beside the program (the folder in PROGRAM_FOLDER). There
// are no drives.
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/system.h"

namespace kt {

namespace {

constexpr char PROGRAM_FOLDER[] = "/ktentti/";  // the page's ktentti.js knows it too

}  // namespace

int program_directory(char* buf, int size) {
    if (!buf || size <= 0) return -1;
    buf[0] = '\0';
    return path_append(buf, size, PROGRAM_FOLDER) ? 0 : -1;
}

int current_directory(char* buf, int size) {
    if (!buf || size <= 0 || !getcwd(buf, static_cast<size_t>(size))) return -1;
    return 0;
}

int system_drive_path(const char*, char*, int) { return -1; }

// A name is a download's: no folder of the user's to expand, and none to
// name it in.
bool expand_typed_name(char*, int) { return true; }

void whole_file_name(const char* name, char* buf, int size) {
    if (size > 0) std::snprintf(buf, static_cast<size_t>(size), "%s", name);
}

int system_real_folder(const char* folder, char* buf, int size) {
    char real[PATH_MAX];
    if (!realpath(folder, real) || size <= 0) return -1;
    buf[0] = '\0';
    return path_append(buf, size, real) ? 0 : -1;
}

}  // namespace kt
