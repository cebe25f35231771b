// File names as a Linux user types them: ~/ is the home folder, as in the
// shell; and named back whole, from the root.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/platform.h"

namespace kt {

namespace {

constexpr char NOT_IN_CODE_PAGE = '?';

// A folder of the system's (UTF-8) in code page 437: false when it does not
// fit, or, unless a stand-in is given, when a character is not there.
bool folder_in_code_page(const char* folder, char* buf, int size, char stand_in = '\0') {
    const size_t n = std::strlen(folder);
    int used = 0;
    for (size_t pos = 0; pos < n;) {
        const long cp = utf8_decode(folder, n, pos);
        int byte = cp < 0 ? -1 : unicode_to_cp437(static_cast<char32_t>(cp));
        if (byte < 0) byte = static_cast<unsigned char>(stand_in);
        if (byte == 0 || used + 1 >= size) return false;
        buf[used++] = static_cast<char>(byte);
    }
    while (used > 1 && buf[used - 1] == '/') --used;  // HOME=/home/u/ is the same folder
    buf[used] = '\0';
    return true;
}

// The home folder, from the environment, in code page 437.
bool home_folder(char* buf, int size) {
    const char* home = std::getenv("HOME");
    return home != nullptr && home[0] == '/' && folder_in_code_page(home, buf, size);
}

}  // namespace

bool expand_typed_name(char* name, int size) {
    if (name[0] != '~' || name[1] != '/') return true;
    char home[PLATFORM_PATH_SIZE];
    if (!home_folder(home, sizeof home)) return false;
    const size_t home_length = std::strlen(home), rest = std::strlen(name + 1);
    if (home_length + rest + 1 > static_cast<size_t>(size)) return false;
    std::memmove(name + home_length, name + 1, rest + 1);
    std::memcpy(name, home, home_length);
    return true;
}

void whole_file_name(const char* name, char* buf, int size) {
    char here[PLATFORM_PATH_SIZE], shown[PLATFORM_PATH_SIZE];
    if (name[0] == '/' || current_directory(here, sizeof here) != 0 ||
        !folder_in_code_page(here, shown, sizeof shown, NOT_IN_CODE_PAGE)) {
        std::snprintf(buf, static_cast<size_t>(size), "%s", name);
        return;
    }
    const char* separator = std::strcmp(shown, "/") == 0 ? "" : "/";
    std::snprintf(buf, static_cast<size_t>(size), "%s%s%s", shown, separator, name);
}

}  // namespace kt
