// The user's language and standard output before the console is taken:
// the locale of the messages decides, and the terminal takes UTF-8 as it is.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/platform.h"

namespace kt {

// The first of LC_ALL, LC_MESSAGES and LANG that is set decides, as for
// every program.
int user_language() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') continue;
        if (std::strncmp(value, "fi", 2) == 0) return USER_FINNISH;
        if (std::strncmp(value, "sv", 2) == 0) return USER_SWEDISH;
        break;
    }
    return USER_ENGLISH;
}

int write_standard_text(const char* utf8) { return std::fputs(utf8, stdout) < 0 ? -1 : 0; }

}  // namespace kt
