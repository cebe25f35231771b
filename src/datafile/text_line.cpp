// Building text lines of at most line_width characters from the body lines
// of an item: joined with one blank, or across a hyphen that divided a word,
// and broken only at blanks.
#include <cstring>

#include "datafile/datafile.h"

namespace kt {

bool is_lower_letter(int c) {
    return (c >= 'a' && c <= 'z') || c == 0x84 || c == 0x94 || c == 0x86 || c == 0x81;
}

bool is_vowel(int c) {
    static constexpr unsigned char VOWELS[] = {'a', 'e', 'i', 'o', 'u', 'y', 0x84, 0x94, 0x86, 0x81};
    for (unsigned char v : VOWELS)
        if (c == v) return true;
    return false;
}

bool hyphen_joins(const char* position) {
    int before = static_cast<unsigned char>(position[0]);
    int after = static_cast<unsigned char>(position[2]);
    if (!is_lower_letter(before) || !is_lower_letter(after)) return false;
    // linja- auto stays linja-auto: the same vowel on both sides.
    return !(after == before && is_vowel(after));
}

constexpr int BEEP_GAP_MS = 50;

void triple_beep() {
    beep();
    delay(BEEP_GAP_MS);
    beep();
    delay(BEEP_GAP_MS);
    beep();
}

// The largest n' <= n, n' > 0, at which the rest of length characters
// at text holds a blank or ends, or 0 when there is none: the longest
// beginning of text, at most n long, that ends before a blank or at the end.
static int break_before(const char* text, int n, int length) {
    if (n == length) return n;
    for (; n > 0; --n)
        if (text[n] == ' ') return n;
    return 0;
}

static int width() {
    int w = datafile.text_line.line_width;
    return w > 0 && w <= TEXT_LINE_MAX ? w : SCREEN_LINE_WIDTH;
}

// What goes between the text line so far, length long, and the next piece:
// nothing after a blank, a blank while there is room, and after a hyphen
// perhaps a join. Returns where a join would begin, or -1.
static int prepare_join(TextLine& t, int& length, int line_width) {
    if (length < 2 || t.text[length - 1] == ' ') return -1;
    if (t.text[length - 1] == '-') return length - 2;
    if (length < line_width) {
        t.text[length++] = ' ';
        t.text[length] = '\0';
        t.length = static_cast<int16_t>(length);
    }
    return -1;
}

// The first taken bytes of the source line are gone; rest remain.
static void drop_taken(SourceLine& s, int taken, int rest) {
    s.start += taken;
    s.length = static_cast<int16_t>(rest);
    s.marker = MARKER_NONE;  // the rest continues the same item
}

// The rest of the source line joins a text line that holds text already,
// or is longer than a whole line: it breaks at a blank, and after a hyphen
// perhaps joins the word. Kept out of line, so that the usual source line
// pays nothing for its registers.
[[gnu::noinline]] static void join_source_line(int length, int rest, int line_width) {
    SourceLine& s = datafile.source_line;
    TextLine& t = datafile.text_line;
    int candidate = prepare_join(t, length, line_width);
    int room = line_width - length;
    int n = break_before(s.start, room < rest ? room : rest, rest);
    if (n == 0) {
        if (length > 0) return;  // the line is complete; the rest waits
        // A word longer than the whole line: cut it there, so that the
        // reading goes on and the rest follows on the next text line.
        n = room < rest ? room : rest;
    }
    std::memcpy(t.text + length, s.start, static_cast<size_t>(n));
    length += n;
    t.text[length] = '\0';
    int taken = n < rest && s.start[n] == ' ' ? n + 1 : n;
    drop_taken(s, taken, rest - taken);
    if (candidate >= 0 && hyphen_joins(t.text + candidate)) {
        std::memmove(t.text + candidate + 1, t.text + candidate + 2,
                     static_cast<size_t>(length - candidate - 1));
        --length;
    }
    t.length = static_cast<int16_t>(length);
}

// Moves as many whole words of the source line into the text line as fit.
// Small, so that the reading loop below takes it in: the usual source line
// makes a text line by itself.
static inline void append_source_line() {
    SourceLine& s = datafile.source_line;
    TextLine& t = datafile.text_line;
    // The lengths are kept in locals: every store into a text could
    // otherwise change them as far as the compiler knows.
    int rest = s.length;
    if (rest <= 0) return;
    int length = t.length;
    int line_width = width();
    if (length == 0) {
        t.marker = s.marker;
        if (t.place) t.text = s.marker == MARKER_NONE ? t.place + 1 : t.place;
        datafile.line_group_number = datafile.header_group_number;
        datafile.line_statement_number = datafile.header_statement_number;
        if (rest <= line_width) {  // mostly a whole source line makes the text line
            std::memcpy(t.text, s.start, static_cast<size_t>(rest));
            t.text[rest] = '\0';
            t.length = static_cast<int16_t>(rest);
            drop_taken(s, rest, 0);
            return;
        }
    }
    join_source_line(length, rest, line_width);
}

int read_text_line() {
    bool lost = false;
    for (;;) {
        datafile.text_line.marker = MARKER_NONE;
        datafile.text_line.length = 0;
        datafile.text_line.text = datafile.text_line.own;
        datafile.text_line.text[0] = '\0';
        if (datafile.source_line.length > 0) append_source_line();
        while (datafile.source_line.length <= 0) {
            int r = read_source_line();
            if (datafile.rejected) return -1;  // nothing more of the file is taken
            if (r == -1) break;
            if (r == 1) lost = true;
            if (datafile.text_line.length > 0 && datafile.source_line.length > 0 &&
                datafile.source_line.marker != MARKER_NONE)
                break;  // a header line begins the next text line
            append_source_line();
        }
        if (datafile.text_line.length == 0 && datafile.source_line.length <= 0) return -1;
        int length = datafile.text_line.length;
        const char* text = datafile.text_line.text;
        while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t'))
            --length;
        datafile.text_line.text[length] = '\0';
        datafile.text_line.length = static_cast<int16_t>(length);
        // Blanks alone (left at a break before a word that did not fit)
        // make no line; build again from what waits.
        if (length > 0) break;
    }
    if (lost) {
        if (datafile.lines_cut_in_load == 0) triple_beep();
        if (datafile.lines_cut_in_load < INT16_MAX) ++datafile.lines_cut_in_load;
    }
    return datafile.text_line.length;
}

}  // namespace kt
