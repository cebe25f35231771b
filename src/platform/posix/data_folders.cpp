// Where the XDG base directories put the program's data: the user's
// $XDG_DATA_HOME (by default ~/.local/share), then each entry of
// $XDG_DATA_DIRS (by default /usr/local/share:/usr/share), each with the
// subfolder ktentti. Only absolute bases count.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace kt {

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

// base (its first length bytes) and the subfolder; false when it is no
// folder (empty, relative, too long).
bool folder_of(const char* base, size_t length, char* buf, int size) {
    if (length == 0 || base[0] != '/') return false;
    int written = std::snprintf(buf, static_cast<size_t>(size), "%.*s%s",
                                static_cast<int>(length), base, DATA_SUBFOLDER);
    return written >= 0 && written < size;
}

bool user_folder(char* buf, int size) {
    if (const char* data_home = value_of("XDG_DATA_HOME"))
        return folder_of(data_home, std::strlen(data_home), buf, size);
    const char* home = value_of("HOME");
    char base[PLATFORM_PATH_SIZE];
    if (!home || std::snprintf(base, sizeof base, "%s%s", home, DEFAULT_USER_DATA) >=
                     static_cast<int>(sizeof base))
        return false;
    return folder_of(base, std::strlen(base), buf, size);
}

}  // namespace

int data_convention() { return CONVENTION_XDG; }

void shown_folder(const char* folder, char* buf, int size) {
    if (size > 0) std::snprintf(buf, static_cast<size_t>(size), "%s", folder);
}

// Entry 0 is the user's folder, entries 1.. the system's list; an entry
// that is no folder is left empty, so that the ones after it keep their
// index.
int conventional_data_folder(int index, char* buf, int size, int* installed) {
    if (!buf || size <= 0 || index < 0) return -1;
    buf[0] = '\0';
    *installed = index > 0;
    if (index == 0) {
        if (!user_folder(buf, size)) buf[0] = '\0';
        return 0;
    }
    const char* list = value_of("XDG_DATA_DIRS");
    if (!list) list = DEFAULT_SYSTEM_DATA;
    // The entries are asked for in order: each call goes on from the one
    // before, so that a long list is walked once, not once per entry.
    static const char* walked_list = nullptr;
    static const char* walked_entry = nullptr;
    static int walked_index = 0;
    const char* entry = list;
    int i = 1;
    if (list == walked_list && index >= walked_index) {
        entry = walked_entry;
        i = walked_index;
    }
    for (; i < index; ++i) {
        entry = std::strchr(entry, LIST_SEPARATOR);
        if (!entry) return -1;
        ++entry;
    }
    walked_list = list;
    walked_entry = entry;
    walked_index = index;
    const char* end = std::strchr(entry, LIST_SEPARATOR);
    size_t length = end ? static_cast<size_t>(end - entry) : std::strlen(entry);
    if (!folder_of(entry, length, buf, size)) buf[0] = '\0';
    return 0;
}

}  // namespace kt
