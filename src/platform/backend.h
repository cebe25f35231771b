// The seam between the virtual console and a device.
#pragma once

#include "platform/platform.h"

namespace kt {

// The parts of a cell's attribute byte.
constexpr int ATTR_FOREGROUND = 0x0F, ATTR_BRIGHT = 0x08, ATTR_COLOR = 0x07;
constexpr int ATTR_BACKGROUND = 0x70, ATTR_BG_SHIFT = 4, ATTR_BLINK = 0x80;
constexpr uint8_t ATTR_BLANK = 0x07;  // grey on black

// The virtual screen that backends render. Each row remembers the span of
// columns changed since the last flush, so a flush sends only those cells.
struct Screen {
    Cell cells[SCREEN_ROWS][SCREEN_COLS];
    int cursor_col;  // absolute, 1-based
    int cursor_row;
    int dirty_first[SCREEN_ROWS];  // 0-based column, SCREEN_COLS when clean
    int dirty_last[SCREEN_ROWS];   // 0-based column, -1 when clean
};

const Screen& screen();
void mark_screen_clean();
void mark_screen_dirty();  // everything, e.g. after a resize

class Backend {
public:
    virtual ~Backend() = default;
    virtual int read_byte() = 0;       // blocking, 0..255
    virtual bool key_waiting() = 0;
    virtual void flush() = 0;          // show screen() on the device
    // The screen shown from a loop that polls for keys: a backend for which
    // showing is dear may do it less often than it is asked.
    virtual void show_progress() { flush(); }
    // Of the asks from such a loop, every how many reach key_waiting.
    virtual int asks_per_look() const { return 1; }
    virtual void tone(int hz) = 0;
    virtual void tone_off() = 0;
    virtual void wait_ms(int ms) = 0;
    // wait_ms, or less when a key comes; a backend that cannot wake on a
    // key waits it whole.
    virtual void wait_ms_or_key(int ms) { wait_ms(ms); }
    // Whether a tone lasts only as long as the program waits after it.
    virtual bool tone_needs_wait() const { return true; }
    virtual long now_seconds() = 0;
    // A clock for pauses, in ms, that only goes forward; a backend that
    // waits for nothing counts its waits.
    virtual long long now_ms() = 0;
    virtual void restore() {}          // give the device back as it was found
    // A line is asked for (true) or no more: what is pasted meanwhile is
    // typed into it, and dropped whole elsewhere.
    virtual void keep_pasted_text(bool) {}
    // What the screen takes (platform.h), one offer at a time; a count of
    // 0 withdraws the offer.
    virtual void offer_keys(int /*offer*/, const OfferedKey*, int /*count*/) {}
    virtual void work_open(bool) {}
};

void set_backend(Backend* b);  // not owned; nullptr: a silent null backend
// After a key is read or a wait: the next kbhit asks the backend at once.
void ask_at_next_kbhit();
Backend& backend();

}  // namespace kt
