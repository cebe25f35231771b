// The probe's watch on the console's input on Windows: its handle is
// signalled while an input event waits.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "platform/windows/console.h"
#include "terminal_probe.h"

namespace kt {

bool wait_until_input_readable(int timeout_ms) {
    return WaitForSingleObject(GetStdHandle(STD_INPUT_HANDLE), static_cast<DWORD>(timeout_ms)) ==
           WAIT_OBJECT_0;
}

constexpr SHORT USER_BUFFER_ROWS = 300;

void lengthen_user_buffer() {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (GetConsoleScreenBufferInfo(out, &info))
        SetConsoleScreenBufferSize(out, COORD{info.dwSize.X, USER_BUFFER_ROWS});
}

std::string console_size_report(bool user) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!GetConsoleScreenBufferInfo(user ? GetStdHandle(STD_OUTPUT_HANDLE) : windows::own_buffer, &info))
        return "no buffer";
    return "buffer " + std::to_string(info.dwSize.X) + "x" + std::to_string(info.dwSize.Y) + " window " +
           std::to_string(info.srWindow.Right - info.srWindow.Left + 1) + "x" +
           std::to_string(info.srWindow.Bottom - info.srWindow.Top + 1);
}

}  // namespace kt
