// The two line readers: a raw line as it stands, and a statement file's
// body line trimmed and stripped of its header.
#include <cstring>

#include "datafile/datafile.h"

namespace kt {

// Blanks, tabs, line and page feeds, carriage returns; nothing above 0x7F.
static bool is_space_class(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
static bool is_digit(char c) { return c >= '0' && c <= '9'; }
static bool is_marker(char c) {
    return c == MARKER_TRUE || c == MARKER_FALSE || c == MARKER_EXPLANATION || c == MARKER_GROUP_TITLE;
}

int read_raw_line(char* buffer, int max) {
    LineRead line;
    int count = read_line_bytes(buffer, max, line);
    return count == 0 && line.data_ended ? -1 : count;
}

// The numbers of a header whose five digits begin at p. An explanation
// keeps the numbers of the statement before it.
static void take_header_numbers(const char* p, char marker) {
    if (marker == MARKER_EXPLANATION) return;
    datafile.header_group_number = static_cast<int16_t>((p[0] - '0') * 10 + (p[1] - '0'));
    datafile.header_statement_number =
        static_cast<int16_t>((p[2] - '0') * 100 + (p[3] - '0') * 10 + (p[4] - '0'));
}

// How many characters at the start of a zero-terminated text go: the
// leading space, and a whole header when one is there, whose marker then
// goes to marker.
static int header_length(const char* text, char& marker) {
    marker = MARKER_NONE;
    const char* p = text;
    while (is_space_class(*p)) ++p;
    int leading = static_cast<int>(p - text);
    for (int i = 0; i < 5; ++i)
        if (!is_digit(p[i])) return leading;
    const char* q = p + 5;
    if (is_space_class(*q)) {
        ++q;
    } else {
        while (*q == 'T' || *q == 'P' || *q == 'Y') ++q;  // tags, ignored
        if (!is_space_class(*q)) return leading;
        ++q;
    }
    while (is_space_class(*q)) ++q;
    if (!is_marker(*q)) return leading;
    marker = *q++;
    take_header_numbers(p, marker);
    while (is_space_class(*q)) ++q;
    return static_cast<int>(q - text);
}

// The header of a text of length characters removed in place; returns the
// length left.
int strip_line_header(char* text, int length, char& marker) {
    int skip = header_length(text, marker);
    if (skip > 0) std::memmove(text, text + skip, static_cast<size_t>(length - skip + 1));
    return length - skip;
}

static int without_trailing_blanks(const char* text, int length) {
    while (length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\t')) --length;
    return length;
}

// Nearly every header is five digits, a blank, the marker and a blank,
// followed by text: its length, 8, or 0 for any other beginning. Only the
// line's own length characters are looked at, so the line may still stand
// in the block, where no zero byte ends it. Kept in line: it is looked at
// once a source line.
constexpr int USUAL_HEADER = 8;
[[gnu::always_inline]] static inline int usual_header_length(const char* t, int length, char& marker) {
    if (length <= USUAL_HEADER || !is_digit(t[0]) || !is_digit(t[1]) || !is_digit(t[2]) ||
        !is_digit(t[3]) || !is_digit(t[4]) || t[5] != ' ' || !is_marker(t[6]) || t[7] != ' ' ||
        is_space_class(t[8]))
        return 0;
    marker = t[6];
    take_header_numbers(t, marker);
    return USUAL_HEADER;
}

// Any other header (leading space, tags, tabs) is removed from a copy of
// the trimmed line of length characters at start in the source line's own
// text.
[[gnu::noinline]] static void take_text_after_other_header(SourceLine& s, const char* start, int length) {
    if (start != s.text) std::memmove(s.text, start, static_cast<size_t>(length));
    s.text[length] = '\0';
    s.start = s.text;
    s.length = static_cast<int16_t>(strip_line_header(s.text, length, s.marker));
}

// The text of a trimmed line of length characters at start, which may
// still stand in the block: its usual header is passed over where the line
// stands, so that nothing is moved.
static inline void take_source_text(SourceLine& s, const char* start, int length) {
    // Most lines go on a text: they begin with neither a digit nor a blank.
    int skip = 0;
    if (length > 0 && (is_digit(start[0]) || is_space_class(start[0]))) {
        skip = usual_header_length(start, length, s.marker);
        if (skip == 0) return take_text_after_other_header(s, start, length);
    }
    s.start = start + skip;
    s.length = static_cast<int16_t>(length - skip);
}

// Any line but a usual one: read into the text first.
[[gnu::noinline]] static int read_unusual_source_line(int capacity) {
    SourceLine& s = datafile.source_line;
    LineRead line;
    int length = without_trailing_blanks(s.text, read_line_bytes(s.text, capacity, line));
    take_source_text(s, s.text, length);
    // A zero byte in the data ends the text there, as for any string: the
    // header is gone from the text already.
    if (line.zero_byte) {
        s.text[s.start - s.text + s.length] = '\0';
        s.length = static_cast<int16_t>(std::strlen(s.start));
    }
    if (length == 0 && line.data_ended) return -1;
    return line.cut ? 1 : 0;
}

// A usual line is taken from the block where it stands.
int read_source_line() {
    SourceLine& s = datafile.source_line;
    int capacity = s.capacity > 0 && s.capacity <= SOURCE_LINE_MAX ? s.capacity : SOURCE_LINE_MAX;
    s.marker = MARKER_NONE;
    const char* start;
    int length = take_usual_line(start, capacity);
    if (length < 0) return read_unusual_source_line(capacity);
    take_source_text(s, start, without_trailing_blanks(start, length));
    return 0;
}

void clear_source_line() {
    datafile.source_line.capacity = SOURCE_LINE_MAX;
    datafile.source_line.length = 0;
    datafile.source_line.marker = 0;
    datafile.source_line.start = datafile.source_line.text;
    datafile.source_line.text[0] = '\0';
}

}  // namespace kt
