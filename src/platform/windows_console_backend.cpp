// The real backend on Windows: the virtual screen drawn in a console
// screen buffer of the program's own, keys from the console's input
// events, the speaker through Beep. Its parts are in the other
// windows_console_*.cpp files; this one joins them and takes the console
// over and gives it back.
#include <ctime>

#include "platform/backend.h"
#include "platform/terminal.h"
#include "platform/windows_parts.h"

namespace kt {

namespace {

using namespace windows;

constexpr DWORD RESIZE_CHECK_MS = 50;       // how often a wait looks at the window's size
constexpr ULONGLONG PROGRESS_INTERVAL_MS = 16;  // about a frame of the screen

class ConsoleBackend : public Backend {
public:
    int read_byte() override {
        if (!active) return KEY_ESC;  // given back: every screen takes Esc as leave
        for (;;) {
            if (key_queued()) return take_key_byte();
            flush();  // a resize while waiting draws everything again
            if (read_available_key()) continue;
            wait_for_input(INFINITE);
        }
    }

    // Asked once a step by loops that poll: the console's count of events
    // is cheap, and the screen is shown at a pace the eye can follow.
    bool key_waiting() override {
        if (!active) return false;
        return key_queued() || read_available_key();
    }

    void show_progress() override {
        ULONGLONG now = GetTickCount64();
        if (now - last_progress_ms < PROGRESS_INTERVAL_MS) return;
        last_progress_ms = now;
        flush();
    }

    void flush() override {
        if (!active) return;
        check_window_size();
        flush_screen();
    }

    // The speaker sounds for as long as the program waits with it on.
    void tone(int hz) override { tone_hz = hz; }
    void tone_off() override { tone_hz = 0; }

    // Keys stay where they are for the program; the window's size is looked
    // at. A Beep that returns early (no speaker) leaves the rest to wait.
    void wait_ms(int ms) override {
        if (!active) return;
        flush();
        ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
        if (tone_hz > 0) Beep(static_cast<DWORD>(tone_hz), static_cast<DWORD>(ms));
        for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
            ULONGLONG left = end - now;
            Sleep(static_cast<DWORD>(left < RESIZE_CHECK_MS ? left : RESIZE_CHECK_MS));
            notice_size_change();
            flush();
        }
    }

    long now_seconds() override { return static_cast<long>(std::time(nullptr)); }

    void restore() override {
        if (!active) return;
        give_console_back();
        release_own_buffer();
        forget_keys();
    }

private:
    int tone_hz = 0;
    ULONGLONG last_progress_ms = 0;
};

ConsoleBackend console_backend;

}  // namespace

int terminal_start(int monochrome_hint) {
    if (active) return 0;
    int taken = take_console();
    if (taken != 0) return taken;
    prepare_drawing(monochrome_hint);
    forget_keys();
    size_changed = 1;  // the first flush measures the window
    mark_screen_dirty();
    set_backend(&console_backend);
    return 0;
}

void terminal_stop() {
    console_backend.restore();
    if (&backend() == &console_backend) set_backend(nullptr);
}

}  // namespace kt
