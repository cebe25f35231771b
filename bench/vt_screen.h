// A small terminal emulator for the benchmarks: the bytes the terminal
// backend sent are replayed on it, so that we know what the user saw after
// each update, and from that what the cheapest stream for the same change
// would have cost.
#pragma once

#include <cstdint>
#include <string>

namespace kt::bench {

constexpr int VT_ROWS = 25;
constexpr int VT_COLS = 80;
constexpr uint8_t VT_DEFAULT = 0xFF;             // the terminal's own color
constexpr char32_t VT_UNKNOWN = 0xFFFFFFFF;      // whatever the screen held before us

// What a terminal type can do that matters for the cheapest stream.
struct VtTerm {
    const char* name;
    bool bce;          // erasing fills with the current background
    bool colors16;    // bright foregrounds as colors 8..15 (else bold)
};

constexpr VtTerm VT_TERMS[] = {
    {"xterm-256color", true, true},
    {"screen", false, false},
    {"linux", true, false},
};
constexpr int VT_TERM_COUNT = sizeof VT_TERMS / sizeof VT_TERMS[0];

// The pen as the user sees it: reverse video already swapped in.
struct VtPen {
    uint8_t fg = VT_DEFAULT, bg = VT_DEFAULT;
    bool bold = false, blink = false;
    bool operator==(const VtPen&) const = default;
};

struct VtCell {
    char32_t ch = VT_UNKNOWN;
    VtPen pen;
    bool blank() const { return ch == U' '; }
    // Two cells look the same: for a blank only its background counts.
    bool looks_like(const VtCell& o) const {
        if (ch != o.ch || pen.bg != o.pen.bg) return false;
        return blank() || pen == o.pen;
    }
};

struct VtState {
    VtCell cells[VT_ROWS][VT_COLS];
    int row = -1, col = -1;  // -1: not known (a terminal we have not drawn on)
    bool pen_known = false;
    VtPen pen;
    bool wrap_pending = false;
};

class VtScreen {
public:
    explicit VtScreen(const VtTerm& term) : term_(term) {}
    void feed(const std::string& bytes);
    // The picture is lost (the window was resized): every cell unknown.
    void forget_cells();
    const VtState& state() const { return s_; }
    // Bytes that set modes (the alternate screen, keypad mode, the cursor's
    // look): any stream that takes over the terminal sends them.
    long mode_bytes() const { return mode_bytes_; }
    // Sequences this emulator does not know; a benchmark that sees any
    // cannot trust its own picture.
    long unknown_sequences() const { return unknown_; }

private:
    void byte(unsigned char b);
    void ground_byte(unsigned char b);
    void escape_byte(unsigned char b);
    void csi_byte(unsigned char b);
    void osc_byte(unsigned char b);
    bool csi_move(unsigned char b);
    bool csi_edit(unsigned char b);
    void erase_in_display(int how);
    void print(char32_t ch);
    void control(unsigned char b);
    void escape_final(unsigned char b);
    void csi_final(unsigned char b);
    void sgr();
    void erase_cells(int row, int from, int to);
    void scroll_up(int top, int bottom, int n);
    void scroll_down(int top, int bottom, int n);
    void move_to(int row, int col);
    int param(int i, int fallback) const;

    VtTerm term_;
    VtState s_;
    int row_ = 0, col_ = 0;
    int top_ = 0, bottom_ = VT_ROWS - 1;
    int saved_row_ = 0, saved_col_ = 0;
    bool reverse_ = false;
    VtPen raw_;  // the pen before reverse video
    char32_t last_printed_ = U' ';

    enum Mode { GROUND, ESCAPE, CHARSET, CSI, OSC } mode_ = GROUND;
    std::string sequence_;  // the bytes of the sequence being read
    int params_[16] = {};
    int param_count_ = 0;
    bool private_ = false;
    char32_t utf8_ = 0;
    int utf8_left_ = 0;
    long mode_bytes_ = 0;
    long unknown_ = 0;
};

// The fewest bytes, by this model, that take the terminal from before to
// after on this terminal type: the cells that change, each written with the
// cheapest cursor move (or by writing over unchanged cells) and the cheapest
// attribute change, erasing a line's tail or the whole screen where that is
// cheaper, and the cursor put where it ends. Scrolling, insertion and
// repetition are not used.
long minimal_update_bytes(const VtState& before, const VtState& after, const VtTerm& term);

}  // namespace kt::bench
