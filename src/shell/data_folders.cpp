// The data folders besides the program's own places, from the environment:
// KTENTTI_DATA, then the XDG base directories, then where the files are
// installed. Each XDG folder holds the data in its subfolder ktentti.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/shell.h"

namespace kt {

const char* const INSTALLED_DATA_FOLDER = KT_INSTALLED_DATA_DIR;

namespace {

constexpr const char* DATA_SUBFOLDER = "/ktentti";
constexpr const char* DEFAULT_USER_DATA = "/.local/share";
constexpr const char* DEFAULT_SYSTEM_DATA = "/usr/local/share:/usr/share";
constexpr char LIST_SEPARATOR = ':';

// The variable's value, or nullptr when it is unset or empty.
const char* value_of(const char* variable) {
    const char* value = std::getenv(variable);
    return value && value[0] ? value : nullptr;
}

// Adds base (its first length bytes) and the subfolder as the next folder,
// keeping the last row for the installed folder. The XDG rules take only
// absolute bases; one too long is no folder either.
void add_folder(int& count, const char* base, size_t length, bool installed) {
    if (count >= DATA_FOLDERS_MAX - 1 || length == 0 || base[0] != '/') return;
    DataFolder& folder = data_folders[count];
    int written = std::snprintf(folder.path, sizeof folder.path, "%.*s%s",
                                static_cast<int>(length), base, DATA_SUBFOLDER);
    if (written < 0 || written >= static_cast<int>(sizeof folder.path)) return;
    folder.installed = installed;
    ++count;
}

void add_user_folder(int& count) {
    if (const char* data_home = value_of("XDG_DATA_HOME")) {
        add_folder(count, data_home, std::strlen(data_home), false);
        return;
    }
    const char* home = value_of("HOME");
    char base[SEARCH_DIR_MAX + 1];
    if (!home || std::snprintf(base, sizeof base, "%s%s", home, DEFAULT_USER_DATA) >=
                     static_cast<int>(sizeof base))
        return;
    add_folder(count, base, std::strlen(base), false);
}

void add_system_folders(int& count) {
    const char* list = value_of("XDG_DATA_DIRS");
    if (!list) list = DEFAULT_SYSTEM_DATA;
    for (const char* entry = list;; ++entry) {
        const char* end = std::strchr(entry, LIST_SEPARATOR);
        size_t length = end ? static_cast<size_t>(end - entry) : std::strlen(entry);
        add_folder(count, entry, length, true);
        if (!end) break;
        entry = end;
    }
}

}  // namespace

void locate_data_folders() {
    for (DataFolder& folder : data_folders) folder = {};
    const char* named = value_of("KTENTTI_DATA");
    std::snprintf(named_data_folder, sizeof named_data_folder, "%s", named ? named : "");
    int count = 0;
    add_user_folder(count);
    add_system_folders(count);
    DataFolder& last = data_folders[count];
    std::snprintf(last.path, sizeof last.path, "%s", INSTALLED_DATA_FOLDER);
    last.installed = true;
}

}  // namespace kt
