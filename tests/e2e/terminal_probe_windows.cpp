// The probe's watch on the console's input on Windows: its handle is
// signalled while an input event waits.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "terminal_probe.h"

namespace kt {

bool wait_until_input_readable(int timeout_ms) {
    return WaitForSingleObject(GetStdHandle(STD_INPUT_HANDLE), static_cast<DWORD>(timeout_ms)) ==
           WAIT_OBJECT_0;
}

}  // namespace kt
