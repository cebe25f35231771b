// The real backend on Windows: the virtual screen drawn in a console
// screen buffer of the program's own, keys from the console's input
// events, the speaker through Beep. Its parts are in the other
// windows_console_*.cpp files; this one joins them and takes the console
// over and gives it back.
#include "platform/backend.h"
#include "platform/backend_support.h"
#include "platform/real_console.h"
#include "platform/windows/console.h"

namespace kt {

namespace {

using namespace windows;

constexpr DWORD RESIZE_CHECK_MS = 50;  // how often a wait looks at the window's size

class ConsoleBackend : public RealBackend {
public:
    // The speaker sounds for as long as the program waits with it on.
    void tone(int hz) override { tone_hz = hz; }
    void tone_off() override { tone_hz = 0; }

    // Keys stay where they are for the program; the window's size is looked at.
    void wait_ms(int ms) override {
        if (!active) return;
        key_look.restart();
        flush();
        if (tone_hz > 0) {
            Beep(static_cast<DWORD>(tone_hz), static_cast<DWORD>(ms));
            return;
        }
        ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
        for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
            ULONGLONG left = end - now;
            Sleep(static_cast<DWORD>(left < RESIZE_CHECK_MS ? left : RESIZE_CHECK_MS));
            notice_size_change();
            flush();
        }
    }

    void restore() override {
        if (!active) return;
        if (!too_small() && !size_changed) flush_screen();
        give_console_back();
        release_own_buffer();
        forget_keys();
    }

private:
    bool is_active() const override { return active; }
    bool key_queued() const override { return windows::key_queued(); }
    int take_key_byte() override { return windows::take_key_byte(); }
    bool read_available_key() override { return windows::read_available_key(); }
    void wait_for_input() override { windows::wait_for_input(INFINITE); }

    void draw_screen() override {
        check_window_size();
        flush_screen();
    }

    int tone_hz = 0;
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
