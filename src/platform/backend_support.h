// What the real backends share, whatever system they run on: the bytes of
// keys decoded but not yet handed out, the request shown in a window that
// is too small, and the last screen as plain text.
#pragma once

#include <cstddef>

#include "platform/backend.h"

namespace kt {

// The bytes of one decoded key, handed out one at a time: a special key is
// two. A backend decodes the next key only when these are taken.
class KeyQueue {
public:
    bool push(int byte);     // false, and nothing kept, when full
    bool push_key(int key);  // a key value as its bytes; false when they do not fit
    int take();  // only when count() > 0
    int count() const { return count_; }
    void drop() { count_ = 0; }

private:
    static constexpr int CAPACITY = 2;
    int bytes_[CAPACITY] = {};
    int head_ = 0, count_ = 0;
};

// A loop that asks for a key after each small step (the load asks once a
// line) would spend its time showing the screen and asking the system. Of
// the asks only every few reach the backend (asks_per_look), and it looks
// at the keyboard then only when a key was just handed out or a wait has
// ended, so that keys typed ahead are worked off in one go, or when a few
// milliseconds have passed, which nobody can tell from no wait at all. The
// screen is shown only at the timed looks: a short loop that follows a key
// is seen once, when it has done.
class KeyLook {
public:
    enum Look { LOOK_NONE, LOOK_KEYS, LOOK_KEYS_AND_SCREEN };
    Look take();
    // A key handed out, or a wait: the next ask looks at the keys, and the
    // screen's time runs from now.
    void restart();

private:
    bool keys_due_ = true;
    long long screen_ns_ = 0;
};

// A backend on a real screen and keyboard: how keys are asked for and the
// screen shown, the same on every system. Each system gives the steps.
class RealBackend : public Backend {
public:
    int read_byte() override;
    bool key_waiting() override;
    void show_progress() override;
    int asks_per_look() const override;
    void flush() override;
    long now_seconds() override;
    long long now_ms() override;

protected:
    virtual bool is_active() const = 0;  // false once the device is given back
    virtual bool key_queued() const = 0;  // bytes of a decoded key are left
    virtual int take_key_byte() = 0;
    // Reads what the device has until a key gives bytes; false when none is there.
    virtual bool read_available_key() = 0;
    virtual void wait_for_input() = 0;  // until the device has something
    virtual void draw_screen() = 0;     // at the window's present size

    KeyLook key_look;
};

// The request to enlarge the window, in both languages, since the window
// may be too small before any language is known, and the key that leaves
// instead. Each language's sentence beside the other's when cols hold
// them, otherwise one under the other (each shortened to cols by the
// caller).
constexpr int ENLARGE_MAX_ROWS = 4;
constexpr int ENLARGE_ROW_SIZE = 96;
struct EnlargeRequest {
    int rows;
    wchar_t text[ENLARGE_MAX_ROWS][ENLARGE_ROW_SIZE];
};
EnlargeRequest enlarge_request(int cols);
// A key that leaves the program at the request: Esc or Ctrl-C.
bool leaves_enlarge_request(int key_byte);
// Takes every key the queue holds; true when one of them leaves the request.
bool take_keys_for_leave(KeyQueue& queue);

// Calls draw for the span of each row changed since the last flush, but
// for the row left_out; true when there was one.
bool draw_changed_rows(void (*draw)(int row, int first, int last), int left_out = -1);

// A window one row short of the screen (80 x 24, the size most terminals
// open at) shows every row but one: the lowest blank row above the help
// line, not the cursor's, since what is typed there must be seen; when no
// row is blank, the top row, until one is.
constexpr int SHORT_SCREEN_ROWS = SCREEN_ROWS - 1;
int row_left_out();  // 0-based

// What the device shows of the screen: whether all of it is to be drawn
// again, where its cursor stands, and on a short device which row it
// leaves out.
class ShownScreen {
public:
    void redraw_everything() { full_redraw_ = true; }
    void forget_cursor() { cursor_row_ = cursor_col_ = -1; }  // drawn over
    // Draws what changed since the last flush, everything after clear()
    // when a redraw is due, on a device of device_rows rows (SCREEN_ROWS or
    // SHORT_SCREEN_ROWS). True when the device is to show it, with the
    // cursor at its row, col: something was drawn, or the cursor has moved.
    bool update(void (*clear)(), void (*draw)(int row, int first, int last), int& row, int& col,
                int device_rows = SCREEN_ROWS);
    // The device's row for the screen's row r, both 0-based.
    int device_row(int r) const { return left_out_ >= 0 && r > left_out_ ? r - 1 : r; }

private:
    bool full_redraw_ = false;
    int cursor_row_ = -1, cursor_col_ = -1;
    int left_out_ = -1;  // -1: every row shown
};
// The cursor as a cell of the screen, 0-based, inside it.
void cursor_cell(int& row, int& col);

// Rows 1..n of the screen hold something; below them it is blank.
int used_screen_rows();
// Row r (0-based) as UTF-8 text without its trailing blanks; returns the
// length written to out, which holds SCREEN_TEXT_SIZE bytes.
constexpr size_t SCREEN_TEXT_SIZE = SCREEN_COLS * 4;
size_t screen_row_utf8(int r, char* out);

}  // namespace kt
