// The console's window: its size, and waiting for input. The program's
// buffer is the window's size; the user's own buffer is never resized, so
// it comes back as it was. A window smaller than 80 x 25 pauses the
// program: the request to enlarge it is shown, keys typed meanwhile are
// discarded but for Esc and Ctrl-C, which end the program, and when the
// window is large enough the whole screen is drawn again.
#include "platform/backend_support.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/windows/console.h"

namespace kt::windows {

volatile LONG size_changed = 0;

namespace {

int window_cols = SCREEN_COLS, window_rows = SCREEN_ROWS;

bool window_size(CONSOLE_SCREEN_BUFFER_INFO& info, int& cols, int& rows) {
    if (!GetConsoleScreenBufferInfo(own_buffer, &info)) return false;
    cols = info.srWindow.Right - info.srWindow.Left + 1;
    rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    return true;
}

// The buffer holds what the window shows and no more, so that the mouse
// wheel has nothing to scroll the program's screen away to.
void fit_buffer_to_window(const CONSOLE_SCREEN_BUFFER_INFO& info) {
    const COORD size{static_cast<SHORT>(window_cols), static_cast<SHORT>(window_rows)};
    if (info.dwSize.X != size.X || info.dwSize.Y != size.Y) SetConsoleScreenBufferSize(own_buffer, size);
}

void read_window_size() {
    InterlockedExchange(&size_changed, 0);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (window_size(info, window_cols, window_rows)) {
        // The screen is drawn at the top left of the buffer: the window shows it there.
        if (info.srWindow.Left != 0 || info.srWindow.Top != 0) {
            SMALL_RECT home{0, 0, static_cast<SHORT>(window_cols - 1), static_cast<SHORT>(window_rows - 1)};
            SetConsoleWindowInfo(own_buffer, TRUE, &home);
        }
        fit_buffer_to_window(info);
    }
    redraw_everything();
}

// The user saw only the request, so nothing of the screen is written back.
[[noreturn]] void end_at_enlarge_request() {
    end_outputs();
    InterlockedExchange(&drawn, 0);
    give_console_back();
    release_own_buffer();
    ExitProcess(0);
}

}  // namespace

bool too_small() { return window_cols < SCREEN_COLS || window_rows < SCREEN_ROWS; }

// Keys typed meanwhile stay in the queue, and with them any size event.
void notice_size_change() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    int cols, rows;
    if (window_size(info, cols, rows) && (cols != window_cols || rows != window_rows))
        InterlockedExchange(&size_changed, 1);
}

void wait_for_input(DWORD timeout_ms) { WaitForSingleObject(input, timeout_ms); }

void check_window_size() {
    if (!size_changed) return;
    read_window_size();
    while (too_small()) {
        show_enlarge_request(window_cols, window_rows);
        do {
            wait_for_input(INFINITE);
            if (discard_keys_but_leave()) end_at_enlarge_request();
        } while (!size_changed);
        read_window_size();
    }
}

}  // namespace kt::windows
