// The two line readers: a raw line as it stands, and a statement file's
// body line trimmed and stripped of its header.
#include <cstring>

#include "datafile/datafile.h"

namespace kt {

SourceLine source_line = {SOURCE_LINE_MAX, 0, 0, ""};
int16_t header_group_number = 0;
int16_t header_statement_number = 0;

constexpr int LINE_FEED = 0x0A;
constexpr int CARRIAGE_RETURN = 0x0D;

// Blanks, tabs, line and page feeds, carriage returns; nothing above 0x7F.
static bool is_space_class(char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }
static bool is_digit(char c) { return c >= '0' && c <= '9'; }
static bool is_marker(char c) {
    return c == MARKER_TRUE || c == MARKER_FALSE || c == MARKER_EXPLANATION || c == MARKER_GROUP_TITLE;
}

int read_raw_line(char* buffer, int max) {
    int count = 0, c;
    while ((c = next_file_byte()) != -1 && c != LINE_FEED) {
        if (c == CARRIAGE_RETURN) continue;
        if (count < max) buffer[count++] = static_cast<char>(c);
    }
    buffer[count] = '\0';
    return count == 0 && c == -1 ? -1 : count;
}

int read_source_line() {
    SourceLine& s = source_line;
    int capacity = s.capacity > 0 && s.capacity <= SOURCE_LINE_MAX ? s.capacity : SOURCE_LINE_MAX;
    int length = 0, c;
    bool cut = false;
    s.marker = MARKER_NONE;
    while ((c = next_file_byte()) != -1 && c != LINE_FEED) {
        if (c == CARRIAGE_RETURN) continue;
        if (length < capacity)
            s.text[length++] = static_cast<char>(c);
        else
            cut = true;
    }
    while (length > 0 && (s.text[length - 1] == ' ' || s.text[length - 1] == '\t')) --length;
    s.text[length] = '\0';
    if (length > 0) {
        s.marker = parse_line_header(s.text);
        s.length = static_cast<int16_t>(std::strlen(s.text));
        return cut ? 1 : 0;
    }
    s.length = 0;
    if (c == -1) return -1;
    return cut ? 1 : 0;
}

char parse_line_header(char* text) {
    char* p = text;
    while (is_space_class(*p)) ++p;
    if (p != text) {
        std::memmove(text, p, std::strlen(p) + 1);
        p = text;
    }
    for (int i = 0; i < 5; ++i)
        if (!is_digit(p[i])) return MARKER_NONE;
    char* q = p + 5;
    if (is_space_class(*q)) {
        ++q;
    } else {
        while (*q == 'T' || *q == 'P' || *q == 'Y') ++q;  // tags, ignored
        if (!is_space_class(*q)) return MARKER_NONE;
        ++q;
    }
    while (is_space_class(*q)) ++q;
    if (!is_marker(*q)) return MARKER_NONE;
    char marker = *q++;
    // An explanation keeps the numbers of the statement before it.
    if (marker != MARKER_EXPLANATION) {
        header_group_number = static_cast<int16_t>((p[0] - '0') * 10 + (p[1] - '0'));
        header_statement_number =
            static_cast<int16_t>((p[2] - '0') * 100 + (p[3] - '0') * 10 + (p[4] - '0'));
    }
    while (is_space_class(*q)) ++q;
    std::memmove(text, q, std::strlen(q) + 1);
    return marker;
}

void clear_source_line() {
    source_line.capacity = SOURCE_LINE_MAX;
    source_line.length = 0;
    source_line.marker = 0;
    source_line.text[0] = '\0';
}

}  // namespace kt
