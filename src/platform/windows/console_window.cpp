// The console's window: its size, and waiting for input. A window smaller
// than 80 x 25 pauses the program: the request to enlarge it is shown,
// keys typed meanwhile are discarded, and when the window is large enough
// the whole screen is drawn again.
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

void read_window_size() {
    InterlockedExchange(&size_changed, 0);
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (window_size(info, window_cols, window_rows)) {
        // The screen is drawn at the top left of the buffer: the window shows it there.
        if (info.srWindow.Left != 0 || info.srWindow.Top != 0) {
            SMALL_RECT home{0, 0, static_cast<SHORT>(window_cols - 1), static_cast<SHORT>(window_rows - 1)};
            SetConsoleWindowInfo(own_buffer, TRUE, &home);
        }
    }
    redraw_everything();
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
            discard_keys();
        } while (!size_changed);
        read_window_size();
    }
}

}  // namespace kt::windows
