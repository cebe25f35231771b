// File names as a Linux user types them: ~/ is the home folder, as in the
// shell.
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"
#include "platform/platform.h"

namespace kt {

namespace {

// The home folder, from the environment's UTF-8, in code page 437.
bool home_folder(char* buf, int size) {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') return false;
    const size_t n = std::strlen(home);
    int used = 0;
    for (size_t pos = 0; pos < n;) {
        const long cp = utf8_decode(home, n, pos);
        const int byte = cp < 0 ? -1 : unicode_to_cp437(static_cast<char32_t>(cp));
        if (byte < 0 || used + 1 >= size) return false;
        buf[used++] = static_cast<char>(byte);
    }
    while (used > 1 && buf[used - 1] == '/') --used;  // HOME=/home/u/ is the same folder
    buf[used] = '\0';
    return true;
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

}  // namespace kt
