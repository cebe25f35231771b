// Environment variables set and unset the same way on every system.
#pragma once

#include <cstdlib>

namespace kt::test {

inline void set_variable(const char* name, const char* value) {
#if defined(_WIN32)
    _putenv_s(name, value ? value : "");
#else
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
#endif
}

}  // namespace kt::test
