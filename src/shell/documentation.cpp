// Where the reader of --help and --version finds the manual and the
// licence. The installed ones come first; a program not yet installed
// runs from its build folder, one below the source tree, whose doc/ and
// LICENSE are then named instead, so that neither text names a file that
// is not there.
#include <cstdio>
#include <cstring>

#include "console/version.h"
#include "shell/shell.h"

namespace kt {

namespace {

const char* const INSTALLED_MANUAL = KT_INSTALLED_MANUAL;
constexpr const char* SOURCE_MANUAL = "doc/ktentti.1";
constexpr const char* SOURCE_LICENCE = "LICENSE";

bool exists(const char* path) { return file_attributes(path) >= 0; }

// The file of the source tree the program was built in: true with its path.
bool in_source_tree(const char* file, char* buf, int size) {
    if (program_directory(buf, size) != 0) return false;
    // The program's folder ends with a separator; the tree's top is the
    // folder above it.
    int end = static_cast<int>(std::strlen(buf)) - 1;
    while (end > 0 && !is_path_separator(buf[end - 1])) --end;
    if (end <= 0) return false;
    buf[end] = '\0';
    return path_append(buf, size, file) && exists(buf);
}

// A manual page may be installed packed.
bool manual_installed() {
    char packed[PLATFORM_PATH_SIZE] = "";
    return exists(INSTALLED_MANUAL) || (path_append(packed, sizeof packed, INSTALLED_MANUAL) &&
                                        path_append(packed, sizeof packed, ".gz") && exists(packed));
}

}  // namespace

void manual_command(char* buf, int size) {
    char page[PLATFORM_PATH_SIZE];
    if (!manual_installed() && in_source_tree(SOURCE_MANUAL, page, sizeof page))
        std::snprintf(buf, static_cast<size_t>(size), "man -l %s", page);
    else
        std::snprintf(buf, static_cast<size_t>(size), "man ktentti");
}

void licence_place(char* buf, int size) {
    if (!exists(LICENCE_FILE) && in_source_tree(SOURCE_LICENCE, buf, size)) return;
    std::snprintf(buf, static_cast<size_t>(size), "%s", LICENCE_FILE);
}

}  // namespace kt
