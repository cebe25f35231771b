// What the real backends share: see backend_support.h.
#include "platform/backend_support.h"

#include <ctime>
#include <cwchar>

#include "platform/cp437.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace kt {

bool KeyQueue::push(int byte) {
    if (count_ == CAPACITY) return false;
    bytes_[(head_ + count_) % CAPACITY] = byte;
    ++count_;
    return true;
}

bool KeyQueue::push_key(int key) {
    if (!is_extended(key)) return push(key);
    if (CAPACITY - count_ < 2) return false;
    push(KEY_EXTENDED);
    return push(scan_code(key));
}

int KeyQueue::take() {
    int b = bytes_[head_];
    head_ = (head_ + 1) % CAPACITY;
    --count_;
    return b;
}

namespace {

constexpr long long KEY_LOOK_INTERVAL_NS = 4'000'000;
constexpr int ASKS_PER_LOOK = 64;

}  // namespace

KeyLook::Look KeyLook::take() {
    const long long now = monotonic_ns();
    if (now - screen_ns_ >= KEY_LOOK_INTERVAL_NS) {
        screen_ns_ = now;
        keys_due_ = false;
        return LOOK_KEYS_AND_SCREEN;
    }
    if (!keys_due_) return LOOK_NONE;
    keys_due_ = false;
    return LOOK_KEYS;
}

void KeyLook::restart() {
    keys_due_ = true;
    screen_ns_ = monotonic_ns();
}

int RealBackend::read_byte() {
    if (!is_active()) return KEY_ESC;  // given back: every screen takes Esc as leave
    for (;;) {
        if (key_queued()) {
            key_look.restart();
            return take_key_byte();
        }
        flush();  // a resize while waiting draws everything again
        if (read_available_key()) continue;
        wait_for_input();
    }
}

bool RealBackend::key_waiting() {
    if (!is_active()) return false;
    if (key_queued()) return true;
    const KeyLook::Look look = key_look.take();
    if (look == KeyLook::LOOK_NONE) return false;
    if (look == KeyLook::LOOK_KEYS_AND_SCREEN) flush();
    return read_available_key();
}

// The screen is shown by key_waiting, at the timed looks.
void RealBackend::show_progress() {}

int RealBackend::asks_per_look() const { return ASKS_PER_LOOK; }

void RealBackend::flush() {
    if (is_active()) draw_screen();
}

long RealBackend::now_seconds() { return static_cast<long>(std::time(nullptr)); }

long long RealBackend::now_ms() { return monotonic_ms(); }

bool ShownScreen::update(void (*clear)(), void (*draw)(int row, int first, int last), int& row, int& col,
                         int device_rows) {
    if (full_redraw_) {
        clear();
        mark_screen_dirty();
        full_redraw_ = false;
        forget_cursor();
    }
    const int left_out = device_rows < SCREEN_ROWS ? row_left_out() : -1;
    // Every row below the one left out moves: the device gets them all,
    // and sends on only what differs from what it shows.
    if (left_out != left_out_) mark_screen_dirty();
    left_out_ = left_out;
    const bool changed = draw_changed_rows(draw, left_out);
    cursor_cell(row, col);
    row = device_row(row);
    mark_screen_clean();
    if (!changed && row == cursor_row_ && col == cursor_col_) return false;
    cursor_row_ = row;
    cursor_col_ = col;
    return true;
}

// Platform text: the program's own texts lie above this folder.
namespace {

const wchar_t* const ENLARGE_FI = L"Suurenna ikkuna 80 x 25 merkkiin";
const wchar_t* const ENLARGE_SV = L"Förstora fönstret till 80 x 25 tecken";
const wchar_t* const LEAVE_FI = L"Esc lopettaa ohjelman";
const wchar_t* const LEAVE_SV = L"Esc avslutar programmet";
const wchar_t* const ENLARGE_GAP = L"  /  ";

}  // namespace

EnlargeRequest enlarge_request(int cols) {
    EnlargeRequest r{};
    size_t width = std::wcslen(ENLARGE_FI) + std::wcslen(ENLARGE_GAP) + std::wcslen(ENLARGE_SV);
    if (cols >= static_cast<int>(width)) {
        std::swprintf(r.text[0], ENLARGE_ROW_SIZE, L"%ls%ls%ls", ENLARGE_FI, ENLARGE_GAP, ENLARGE_SV);
        std::swprintf(r.text[1], ENLARGE_ROW_SIZE, L"%ls%ls%ls", LEAVE_FI, ENLARGE_GAP, LEAVE_SV);
        r.rows = 2;
        return r;
    }
    const wchar_t* const rows[ENLARGE_MAX_ROWS] = {ENLARGE_FI, ENLARGE_SV, LEAVE_FI, LEAVE_SV};
    for (const wchar_t* row : rows) std::swprintf(r.text[r.rows++], ENLARGE_ROW_SIZE, L"%ls", row);
    return r;
}

bool leaves_enlarge_request(int key_byte) { return key_byte == KEY_ESC || key_byte == KEY_CTRL_C; }

bool take_keys_for_leave(KeyQueue& queue) {
    bool leave = false;
    while (queue.count() > 0) {
        int b = queue.take();
        if (b == KEY_EXTENDED && queue.count() > 0) queue.take();  // a scan code is no key of its own
        else if (leaves_enlarge_request(b)) leave = true;
    }
    return leave;
}

bool draw_changed_rows(void (*draw)(int row, int first, int last), int left_out) {
    const Screen& s = screen();
    bool changed = false;
    for (int r = 0; r < SCREEN_ROWS; ++r) {
        if (r == left_out) continue;
        int first = s.dirty_first[r] < 0 ? 0 : s.dirty_first[r];
        int last = s.dirty_last[r] >= SCREEN_COLS ? SCREEN_COLS - 1 : s.dirty_last[r];
        if (first > last) continue;
        draw(r, first, last);
        changed = true;
    }
    return changed;
}

void cursor_cell(int& row, int& col) {
    const Screen& s = screen();
    row = s.cursor_row < 1 ? 0 : s.cursor_row > SCREEN_ROWS ? SCREEN_ROWS - 1 : s.cursor_row - 1;
    col = s.cursor_col < 1 ? 0 : s.cursor_col > SCREEN_COLS ? SCREEN_COLS - 1 : s.cursor_col - 1;
}

namespace {

bool blank_cell(Cell c) { return CP437_TO_UNICODE[c.ch] == ' ' || c.ch == 0xFF; }

// Blank as the eye sees it: no character, and the background black.
bool blank_row(const Cell (&row)[SCREEN_COLS]) {
    for (const Cell& c : row)
        if (!blank_cell(c) || ((c.attr & ATTR_BACKGROUND) >> ATTR_BG_SHIFT) != 0) return false;
    return true;
}

}  // namespace

int row_left_out() {
    const Screen& s = screen();
    int cursor_row, cursor_col;
    cursor_cell(cursor_row, cursor_col);
    for (int r = SCREEN_ROWS - 2; r >= 0; --r)
        if (r != cursor_row && blank_row(s.cells[r])) return r;
    return 0;
}

int used_screen_rows() {
    const Screen& s = screen();
    for (int r = SCREEN_ROWS; r > 0; --r)
        for (const Cell& c : s.cells[r - 1])
            if (!blank_cell(c)) return r;
    return 0;
}

size_t screen_row_utf8(int r, char* out) {
    size_t n = 0, kept = 0;
    for (const Cell& c : screen().cells[r]) {
        char32_t cp = blank_cell(c) ? U' ' : CP437_TO_UNICODE[c.ch];
        n += static_cast<size_t>(utf8_encode(cp, out + n));
        if (cp != U' ') kept = n;
    }
    return kept;
}

}  // namespace kt
