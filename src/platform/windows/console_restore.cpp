// Giving the console back, on every way out. The program draws in a screen
// buffer of its own; the user's buffer and its size, the console's modes
// and its code pages are given back after a normal end, at the abnormal
// end, on Ctrl-C and Ctrl-Break (which the console sends to a handler of
// ours, on a thread of its own), when the window is closed or the user
// logs off, and after a fault. What the program showed last is then
// written into the user's buffer as text, so that it stays readable above
// the prompt. A forced end removes the files half written and ends the
// print program.
#include <csignal>

#include "platform/backend_support.h"
#include "platform/real_console.h"
#include "platform/windows/console.h"

namespace kt::windows {

HANDLE input = INVALID_HANDLE_VALUE;
HANDLE own_buffer = INVALID_HANDLE_VALUE;
volatile LONG active = 0;
volatile LONG drawn = 0;

namespace {

// The console as it was found.
HANDLE user_buffer = INVALID_HANDLE_VALUE;
DWORD input_mode = 0, output_mode = 0;
UINT input_code_page = 0, output_code_page = 0;
COORD user_buffer_size{0, 0};
LPTOP_LEVEL_EXCEPTION_FILTER previous_filter = nullptr;

// Keys as keys (Ctrl-C too), size changes as events, no mouse selection
// that would stop the program while it lasts.
constexpr DWORD OWN_INPUT_MODE = ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;

void write_last_screen() {
    int rows = used_screen_rows();
    for (int r = 0; r < rows; ++r) {
        char utf8[SCREEN_TEXT_SIZE + 2];
        size_t n = screen_row_utf8(r, utf8);
        utf8[n++] = '\r';
        utf8[n++] = '\n';
        wchar_t text[SCREEN_TEXT_SIZE + 2];
        int length = MultiByteToWideChar(CP_UTF8, 0, utf8, static_cast<int>(n), text,
                                         static_cast<int>(SCREEN_TEXT_SIZE + 2));
        DWORD written;
        WriteConsoleW(user_buffer, text, static_cast<DWORD>(length), &written, nullptr);
    }
}

// Some consoles (wine's) size every buffer with the one on view, so the
// user's buffer may have followed the program's down to the window.
void give_buffer_size_back() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (user_buffer_size.X == 0 || !GetConsoleScreenBufferInfo(user_buffer, &info)) return;
    if (info.dwSize.X != user_buffer_size.X || info.dwSize.Y != user_buffer_size.Y)
        SetConsoleScreenBufferSize(user_buffer, user_buffer_size);
}

// The console's own handler then ends the process (or, at the close of the
// window, the system does).
BOOL WINAPI on_console_event(DWORD) {
    end_outputs();
    give_console_back();
    return FALSE;
}

LONG WINAPI on_fault(EXCEPTION_POINTERS* info) {
    end_outputs();
    give_console_back();
    return previous_filter ? previous_filter(info) : EXCEPTION_CONTINUE_SEARCH;
}

void on_abort(int sig) {
    end_outputs();
    give_console_back();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

}  // namespace

int take_console() {
    input = GetStdHandle(STD_INPUT_HANDLE);
    user_buffer = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!GetConsoleMode(input, &input_mode) || !GetConsoleMode(user_buffer, &output_mode))
        return TERMINAL_MISSING;
    input_code_page = GetConsoleCP();
    output_code_page = GetConsoleOutputCP();
    CONSOLE_SCREEN_BUFFER_INFO user_info;
    user_buffer_size = GetConsoleScreenBufferInfo(user_buffer, &user_info) ? user_info.dwSize : COORD{0, 0};
    own_buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                           CONSOLE_TEXTMODE_BUFFER, nullptr);
    if (own_buffer == INVALID_HANDLE_VALUE) return TERMINAL_MISSING;
    InterlockedExchange(&active, 1);  // from here on every way out gives it back
    drawn = 0;
    SetConsoleCtrlHandler(on_console_event, TRUE);
    previous_filter = SetUnhandledExceptionFilter(on_fault);
    std::signal(SIGABRT, on_abort);
    SetConsoleMode(input, OWN_INPUT_MODE);
    SetConsoleActiveScreenBuffer(own_buffer);
    CONSOLE_CURSOR_INFO cursor{};
    if (GetConsoleCursorInfo(own_buffer, &cursor)) {
        cursor.bVisible = TRUE;
        SetConsoleCursorInfo(own_buffer, &cursor);
    }
    return 0;
}

void give_console_back() {
    if (InterlockedExchange(&active, 0) == 0) return;
    SetConsoleActiveScreenBuffer(user_buffer);
    give_buffer_size_back();
    SetConsoleMode(input, input_mode);
    SetConsoleMode(user_buffer, output_mode);
    SetConsoleCP(input_code_page);
    SetConsoleOutputCP(output_code_page);
    if (drawn) write_last_screen();
}

// Only on the program's own thread: the console's thread may still be
// drawing when a signal comes.
void release_own_buffer() {
    SetConsoleCtrlHandler(on_console_event, FALSE);
    SetUnhandledExceptionFilter(previous_filter);
    std::signal(SIGABRT, SIG_DFL);
    if (own_buffer != INVALID_HANDLE_VALUE) CloseHandle(own_buffer);
    own_buffer = INVALID_HANDLE_VALUE;
}

}  // namespace kt::windows
