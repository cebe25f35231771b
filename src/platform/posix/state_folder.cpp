// Where the XDG base directories keep a program's state for its user:
// $XDG_STATE_HOME (by default ~/.local/state), with the subfolder ktentti.
// Only an absolute base counts.
#include <cstdio>
#include <cstdlib>

#include "platform/system.h"

namespace kt {

namespace {

constexpr const char* STATE_SUBFOLDER = "/ktentti";
constexpr const char* DEFAULT_USER_STATE = "/.local/state";

}  // namespace

bool state_folder_host(char* buf, int size) {
    const char* state_home = std::getenv("XDG_STATE_HOME");
    int n = -1;
    if (state_home && state_home[0] == '/') {
        n = std::snprintf(buf, static_cast<size_t>(size), "%s%s", state_home, STATE_SUBFOLDER);
    } else if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        n = std::snprintf(buf, static_cast<size_t>(size), "%s%s%s", home, DEFAULT_USER_STATE,
                          STATE_SUBFOLDER);
    }
    return n > 0 && n < size;
}

void state_stored() {}

}  // namespace kt
