// The cheapest stream for one update, by a greedy model: row by row, left
// to right, each changed cell reached by the cheapest move of the cursor
// (or by writing over the unchanged cells before it), given its colors by
// the shortest SGR sequence, and each line's blank tail erased where that
// is cheaper; the whole update once more after clearing the screen, and the
// cheaper of the two counts.
#include <algorithm>
#include <array>

#include "vt_screen.h"

namespace kt::bench {

namespace {

constexpr long NEVER = 1L << 30;
constexpr int CSI_BYTES = 3;          // ESC [ and the final byte
constexpr int CLEAR_BYTES = 7;        // ESC [ H ESC [ 2 J
constexpr int ERASE_TAIL_BYTES = 3;   // ESC [ K

int digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// A sequence with one count, left out when it is 1.
int counted(int n) { return CSI_BYTES + (n > 1 ? digits(n) : 0); }

int utf8_bytes(char32_t ch) { return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4; }

// The terminal as the stream being counted leaves it.
struct Pencil {
    int row = 0, col = 0;
    bool placed = false;  // the cursor's place is known
    bool pending = false;  // the last column was written: the next glyph wraps
    bool inked = false;    // the pen is known
    VtPen pen;
    long bytes = 0;
};

using Row = std::array<VtCell, VT_COLS>;

int cup_bytes(int row, int col) {
    if (row == 0 && col == 0) return CSI_BYTES;
    return CSI_BYTES + digits(row + 1) + (col > 0 ? 1 + digits(col + 1) : 0);
}

int horizontal_bytes(int from, int to, bool pending) {
    if (from == to && !pending) return 0;
    int best = to == 0 ? 1 : std::min(CSI_BYTES + digits(to + 1), 1 + counted(to));  // HPA; CR, CUF
    if (pending) return best;
    if (to > from) best = std::min(best, counted(to - from));
    if (to < from) best = std::min({best, from - to, counted(from - to)});  // backspaces; CUB
    return best;
}

int move_bytes(const Pencil& p, int row, int col) {
    int best = cup_bytes(row, col);
    if (!p.placed) return best;
    if (p.row == row) return std::min(best, horizontal_bytes(p.col, col, p.pending));
    int down = row - p.row;
    int vertical = CSI_BYTES + digits(row + 1);  // VPA
    vertical = std::min(vertical, down > 0 ? std::min(down, counted(down)) : counted(-down));
    return std::min(best, vertical + horizontal_bytes(p.col, col, false));
}

void move(Pencil& p, int row, int col) {
    p.bytes += move_bytes(p, row, col);
    p.row = row, p.col = col, p.placed = true, p.pending = false;
}

int fg_param(uint8_t v, const VtTerm& term) {
    if (v == VT_DEFAULT || v < 8 || (v < 16 && term.colors16)) return 2;
    return 5 + digits(v);
}
int bg_param(uint8_t v) { return v == VT_DEFAULT || v < 8 ? 2 : v < 16 ? 3 : 5 + digits(v); }

// The pen a cell needs: a blank needs only its background.
bool pen_fits(const VtPen& pen, const VtCell& cell) {
    return cell.blank() ? pen.bg == cell.pen.bg : pen == cell.pen;
}

void set_pen(Pencil& p, const VtCell& cell, const VtTerm& term) {
    if (p.inked && pen_fits(p.pen, cell)) return;
    const VtPen& want = cell.pen;
    bool all = !cell.blank();
    // From the pen there is: only what differs.
    int relative = NEVER, parts = 0, length = 0;
    auto add = [&](bool differs, int bytes) {
        if (differs) ++parts, length += bytes;
    };
    if (p.inked) {
        add(all && want.fg != p.pen.fg, fg_param(want.fg, term));
        add(want.bg != p.pen.bg, bg_param(want.bg));
        add(all && want.bold != p.pen.bold, want.bold ? 1 : 2);
        add(all && want.blink != p.pen.blink, want.blink ? 1 : 2);
        relative = length + parts - 1;
    }
    // From a reset: 0 and whatever is not the terminal's default.
    parts = 1, length = 1;
    add(all && want.fg != VT_DEFAULT, fg_param(want.fg, term));
    add(want.bg != VT_DEFAULT, bg_param(want.bg));
    add(all && want.bold, 1);
    add(all && want.blink, 1);
    int absolute = parts == 1 ? 0 : length + parts - 1;
    p.bytes += CSI_BYTES + std::min(relative, absolute);
    if (absolute <= relative) {
        p.pen = VtPen{};
        p.pen.bg = want.bg;
    } else {
        p.pen.bg = want.bg;
    }
    if (all) p.pen = want;
    p.inked = true;
}

// The changed cells of columns [from, to) of a row, left to right.
void write_cells(Pencil& p, Row& now, const VtCell* want, int row, int from, int to,
                 const VtTerm& term) {
    for (int c = from; c < to; ++c) {
        if (now[c].looks_like(want[c])) continue;
        long over = NEVER;  // writing the unchanged cells between instead of moving
        if (p.placed && p.row == row && !p.pending && p.col < c && p.inked) {
            over = 0;
            for (int g = p.col; g < c && over < NEVER; ++g)
                over = pen_fits(p.pen, want[g]) ? over + utf8_bytes(want[g].ch) : NEVER;
        }
        if (over < move_bytes(p, row, c)) {
            p.bytes += over;
            p.col = c;
        } else {
            move(p, row, c);
        }
        set_pen(p, want[c], term);
        p.bytes += utf8_bytes(want[c].ch);
        now[c] = want[c];
        p.pending = c == VT_COLS - 1;
        p.col = p.pending ? c : c + 1;
    }
}

// The start of the row's blank tail of one background that erasing can
// make; VT_COLS when there is none.
int erasable_tail(const VtCell* want, const VtTerm& term) {
    int k = VT_COLS;
    while (k > 0 && want[k - 1].blank() && want[k - 1].pen.bg == want[VT_COLS - 1].pen.bg) --k;
    if (k < VT_COLS && !term.bce && want[VT_COLS - 1].pen.bg != VT_DEFAULT) return VT_COLS;
    return k;
}

void write_row(Pencil& p, Row& now, const VtCell* want, int row, const VtTerm& term) {
    int tail = erasable_tail(want, term);
    bool tail_changes = false;
    for (int c = tail; c < VT_COLS; ++c) tail_changes |= !now[c].looks_like(want[c]);
    Pencil plain = p;
    Row plain_row = now;
    write_cells(plain, plain_row, want, row, 0, VT_COLS, term);
    if (tail_changes) {
        Pencil erase = p;
        Row erase_row = now;
        write_cells(erase, erase_row, want, row, 0, tail, term);
        move(erase, row, tail);
        if (term.bce) set_pen(erase, want[tail], term);
        erase.bytes += ERASE_TAIL_BYTES;
        for (int c = tail; c < VT_COLS; ++c) erase_row[c] = want[c];
        if (erase.bytes < plain.bytes) {
            p = erase;
            now = erase_row;
            return;
        }
    }
    p = plain;
    now = plain_row;
}

long update_bytes(Pencil p, const VtState& before, const VtState& after, const VtTerm& term) {
    for (int r = 0; r < VT_ROWS; ++r) {
        Row now;
        std::copy_n(before.cells[r], VT_COLS, now.begin());
        write_row(p, now, after.cells[r], r, term);
    }
    if (after.row >= 0) move(p, after.row, after.col);
    return p.bytes;
}

// The background most blank cells have: the one to clear the screen with.
uint8_t commonest_blank_background(const VtState& after) {
    std::array<int, 256> count{};
    for (const auto& row : after.cells)
        for (const VtCell& c : row)
            if (c.blank()) ++count[c.pen.bg];
    return static_cast<uint8_t>(std::max_element(count.begin(), count.end()) - count.begin());
}

}  // namespace

long minimal_update_bytes(const VtState& before, const VtState& after, const VtTerm& term) {
    Pencil start;
    start.placed = before.row >= 0;
    start.row = std::max(before.row, 0), start.col = std::max(before.col, 0);
    start.pending = before.wrap_pending;
    start.inked = before.pen_known;
    start.pen = before.pen;
    long kept = update_bytes(start, before, after, term);

    VtCell blank{U' ', VtPen{}};
    if (term.bce) blank.pen.bg = commonest_blank_background(after);
    Pencil cleared = start;
    if (term.bce) set_pen(cleared, blank, term);
    cleared.bytes += CLEAR_BYTES;
    cleared.row = cleared.col = 0, cleared.placed = true, cleared.pending = false;
    static VtState blank_screen;
    for (auto& row : blank_screen.cells) std::fill(std::begin(row), std::end(row), blank);
    return std::min(kept, update_bytes(cleared, blank_screen, after, term));
}

}  // namespace kt::bench
