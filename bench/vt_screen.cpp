// The emulator: what xterm, screen and the Linux console do with the
// sequences the terminal library sends them, on an 80 x 25 screen.
#include <algorithm>

#include "vt_screen.h"

namespace kt::bench {

namespace {
constexpr unsigned char ESC = 0x1B;
constexpr int TAB_WIDTH = 8;
// Reverse video of the default pen: its colors swapped, each still the
// terminal's own.
constexpr uint8_t DEFAULT_BG_AS_FG = 0xFD;
constexpr uint8_t DEFAULT_FG_AS_BG = 0xFE;
}  // namespace

void VtScreen::feed(const std::string& bytes) {
    for (unsigned char b : bytes) byte(b);
}

void VtScreen::forget_cells() {
    for (auto& row : s_.cells)
        for (VtCell& c : row) c.ch = VT_UNKNOWN;
}

int VtScreen::param(int i, int fallback) const {
    return i < param_count_ && params_[i] > 0 ? params_[i] : fallback;
}

void VtScreen::move_to(int row, int col) {
    row_ = std::clamp(row, 0, VT_ROWS - 1);
    col_ = std::clamp(col, 0, VT_COLS - 1);
    s_.wrap_pending = false;
}

void VtScreen::byte(unsigned char b) {
    if (mode_ == GROUND) {
        ground_byte(b);
        return;
    }
    sequence_ += static_cast<char>(b);
    if (mode_ == ESCAPE) escape_byte(b);
    else if (mode_ == CSI) csi_byte(b);
    else if (mode_ == OSC) osc_byte(b);
    else mode_ = GROUND;  // a character set: the glyphs come as UTF-8, it changes nothing
}

void VtScreen::ground_byte(unsigned char b) {
    if (utf8_left_ > 0 && (b & 0xC0) == 0x80) {
        utf8_ = (utf8_ << 6) | (b & 0x3F);
        if (--utf8_left_ == 0) print(utf8_);
        return;
    }
    utf8_left_ = 0;
    if (b == ESC) {
        mode_ = ESCAPE;
        sequence_.assign(1, static_cast<char>(ESC));
    } else if (b < 0x20 || b == 0x7F) {
        control(b);
    } else if (b < 0x80) {
        print(b);
    } else if ((b & 0xE0) == 0xC0) {
        utf8_ = b & 0x1F, utf8_left_ = 1;
    } else if ((b & 0xF0) == 0xE0) {
        utf8_ = b & 0x0F, utf8_left_ = 2;
    } else if ((b & 0xF8) == 0xF0) {
        utf8_ = b & 0x07, utf8_left_ = 3;
    }
}

void VtScreen::escape_byte(unsigned char b) {
    if (b == '[') {
        mode_ = CSI;
        param_count_ = 0;
        params_[0] = 0;
        private_ = false;
    } else if (b == ']') {
        mode_ = OSC;
    } else if (b == '(' || b == ')') {
        mode_ = CHARSET;
    } else {
        mode_ = GROUND;
        escape_final(b);
    }
}

void VtScreen::csi_byte(unsigned char b) {
    if (b == '?' || b == '>' || b == '=') {
        private_ = true;
    } else if (b >= '0' && b <= '9') {
        if (param_count_ == 0) param_count_ = 1;
        int& p = params_[param_count_ - 1];
        p = std::min(p * 10 + (b - '0'), 9999);
    } else if (b == ';') {
        if (param_count_ == 0) param_count_ = 1;
        if (param_count_ < 16) params_[param_count_++] = 0;
    } else if (b >= 0x40 && b <= 0x7E) {
        mode_ = GROUND;
        csi_final(b);
    }
}

// The Linux console's palette: ESC ] R resets it, ESC ] P and seven hex
// digits sets one color; neither has a terminator.
void VtScreen::osc_byte(unsigned char b) {
    bool linux_palette = sequence_ == "\x1B]R" || (sequence_.size() == 10 && sequence_[2] == 'P');
    if (b == 0x07 || b == '\\' || linux_palette) {
        mode_ = GROUND;
        mode_bytes_ += static_cast<long>(sequence_.size());
    }
}

void VtScreen::print(char32_t ch) {
    if (s_.wrap_pending) {
        s_.wrap_pending = false;
        col_ = 0;
        if (row_ == bottom_) scroll_up(top_, bottom_, 1);
        else if (row_ < VT_ROWS - 1) ++row_;
    }
    s_.cells[row_][col_] = VtCell{ch, s_.pen};
    last_printed_ = ch;
    if (col_ == VT_COLS - 1) s_.wrap_pending = true;
    else ++col_;
    s_.row = row_, s_.col = col_;
}

void VtScreen::control(unsigned char b) {
    switch (b) {
    case '\r': col_ = 0; s_.wrap_pending = false; break;
    case '\n':
        s_.wrap_pending = false;
        if (row_ == bottom_) scroll_up(top_, bottom_, 1);
        else if (row_ < VT_ROWS - 1) ++row_;
        break;
    case '\b': if (col_ > 0 && !s_.wrap_pending) --col_; s_.wrap_pending = false; break;
    case '\t': move_to(row_, std::min((col_ / TAB_WIDTH + 1) * TAB_WIDTH, VT_COLS - 1)); break;
    default: break;  // the bell, the shifts of the character set
    }
    s_.row = row_, s_.col = col_;
}

void VtScreen::escape_final(unsigned char b) {
    switch (b) {
    case '7': saved_row_ = row_, saved_col_ = col_; break;
    case '8': move_to(saved_row_, saved_col_); break;
    case 'M':
        if (row_ == top_) scroll_down(top_, bottom_, 1);
        else if (row_ > 0) --row_;
        break;
    case 'D':
        if (row_ == bottom_) scroll_up(top_, bottom_, 1);
        else if (row_ < VT_ROWS - 1) ++row_;
        break;
    case 'E': control('\r'); control('\n'); break;
    case '=': case '>': mode_bytes_ += static_cast<long>(sequence_.size()); break;
    default: ++unknown_; break;
    }
    s_.row = row_, s_.col = col_;
}

void VtScreen::erase_cells(int row, int from, int to) {
    // Without back-color erase the terminal's own colors fill the gap.
    VtPen blank_pen;
    if (term_.bce) blank_pen.bg = s_.pen.bg;
    for (int c = std::max(from, 0); c <= std::min(to, VT_COLS - 1); ++c)
        s_.cells[row][c] = VtCell{U' ', blank_pen};
}

void VtScreen::scroll_up(int top, int bottom, int n) {
    for (int i = 0; i < n; ++i) {
        for (int r = top; r < bottom; ++r) std::copy_n(s_.cells[r + 1], VT_COLS, s_.cells[r]);
        erase_cells(bottom, 0, VT_COLS - 1);
    }
}

void VtScreen::scroll_down(int top, int bottom, int n) {
    for (int i = 0; i < n; ++i) {
        for (int r = bottom; r > top; --r) std::copy_n(s_.cells[r - 1], VT_COLS, s_.cells[r]);
        erase_cells(top, 0, VT_COLS - 1);
    }
}

void VtScreen::csi_final(unsigned char b) {
    if (private_ || b == 'h' || b == 'l' || b == 't') {
        mode_bytes_ += static_cast<long>(sequence_.size());  // modes, the cursor's look, the window
        return;
    }
    if (!csi_move(b) && !csi_edit(b)) ++unknown_;
    s_.row = row_, s_.col = col_;
}

bool VtScreen::csi_move(unsigned char b) {
    int n = param(0, 1);
    switch (b) {
    case 'H': case 'f': move_to(param(0, 1) - 1, param(1, 1) - 1); return true;
    case 'A': move_to(row_ - n, col_); return true;
    case 'B': move_to(row_ + n, col_); return true;
    case 'C': move_to(row_, col_ + n); return true;
    case 'D': move_to(row_, col_ - n); return true;
    case 'G': case '`': move_to(row_, n - 1); return true;
    case 'd': move_to(n - 1, col_); return true;
    case 's': saved_row_ = row_, saved_col_ = col_; return true;
    case 'u': move_to(saved_row_, saved_col_); return true;
    case 'r':
        top_ = param(0, 1) - 1;
        bottom_ = std::min(param(1, VT_ROWS), VT_ROWS) - 1;
        move_to(0, 0);
        return true;
    default: return false;
    }
}

void VtScreen::erase_in_display(int how) {
    int first = how == 0 ? row_ + 1 : 0, last = how == 1 ? row_ - 1 : VT_ROWS - 1;
    if (how == 0) erase_cells(row_, col_, VT_COLS - 1);
    if (how == 1) erase_cells(row_, 0, col_);
    for (int r = first; r <= last; ++r) erase_cells(r, 0, VT_COLS - 1);
}

bool VtScreen::csi_edit(unsigned char b) {
    int n = param(0, 1);
    int how = param(0, 0);
    VtCell* line = s_.cells[row_];
    int span = std::min(n, VT_COLS - col_);
    switch (b) {
    case 'J': erase_in_display(how); return true;
    case 'K': erase_cells(row_, how == 0 ? col_ : 0, how == 1 ? col_ : VT_COLS - 1); return true;
    case 'X': erase_cells(row_, col_, col_ + n - 1); return true;
    case '@':
        std::move_backward(line + col_, line + VT_COLS - span, line + VT_COLS);
        erase_cells(row_, col_, col_ + span - 1);
        return true;
    case 'P':
        std::move(line + col_ + span, line + VT_COLS, line + col_);
        erase_cells(row_, VT_COLS - span, VT_COLS - 1);
        return true;
    case 'L': if (row_ >= top_ && row_ <= bottom_) scroll_down(row_, bottom_, n); return true;
    case 'M': if (row_ >= top_ && row_ <= bottom_) scroll_up(row_, bottom_, n); return true;
    case 'S': scroll_up(top_, bottom_, n); return true;
    case 'T': scroll_down(top_, bottom_, n); return true;
    case 'b': for (int i = 0; i < n; ++i) print(last_printed_); return true;
    case 'm': sgr(); return true;
    default: return false;
    }
}

void VtScreen::sgr() {
    if (param_count_ == 0) param_count_ = 1, params_[0] = 0;
    for (int i = 0; i < param_count_; ++i) {
        int p = params_[i];
        if (p == 0) raw_ = VtPen{}, reverse_ = false;
        else if (p == 1) raw_.bold = true;
        else if (p == 22) raw_.bold = false;
        else if (p == 5) raw_.blink = true;
        else if (p == 25) raw_.blink = false;
        else if (p == 7) reverse_ = true;
        else if (p == 27) reverse_ = false;
        else if (p >= 30 && p <= 37) raw_.fg = static_cast<uint8_t>(p - 30);
        else if (p >= 90 && p <= 97) raw_.fg = static_cast<uint8_t>(p - 90 + 8);
        else if (p == 39) raw_.fg = VT_DEFAULT;
        else if (p >= 40 && p <= 47) raw_.bg = static_cast<uint8_t>(p - 40);
        else if (p >= 100 && p <= 107) raw_.bg = static_cast<uint8_t>(p - 100 + 8);
        else if (p == 49) raw_.bg = VT_DEFAULT;
        else if ((p == 38 || p == 48) && i + 2 < param_count_ && params_[i + 1] == 5) {
            (p == 38 ? raw_.fg : raw_.bg) = static_cast<uint8_t>(params_[i + 2]);
            i += 2;
        }
        // 10 and 11 choose the Linux console's font mapping: nothing to see.
    }
    s_.pen = raw_;
    if (reverse_) {
        s_.pen.fg = raw_.bg == VT_DEFAULT ? DEFAULT_BG_AS_FG : raw_.bg;
        s_.pen.bg = raw_.fg == VT_DEFAULT ? DEFAULT_FG_AS_BG : raw_.fg;
    }
    s_.pen_known = true;
}

}  // namespace kt::bench
