// The guidance text: read once per language into a fixed area of up to four
// pages, and shown page by page until Esc.
#include <cstring>

#include "console/texts.h"
#include "datafile/datafile.h"

namespace kt {

static const char* const GUIDANCE_FILE[2] = {"RAOPAS", "RAGUIDE"};

static const char* guidance_file_name() {
    return GUIDANCE_FILE[console.ui_language == LANG_SV ? LANG_SV : LANG_FI];
}

int load_guidance() {
    if (datafile.guidance_language == console.ui_language) return datafile.guidance_language;
    if (open_statement_file(guidance_file_name()) != 0) return -1;
    datafile.guidance_page_count = 0;
    datafile.guidance_pages[0] = {datafile.guidance_text, 0};
    int used = 0;
    bool full = false;
    char line[GUIDANCE_LINE_MAX + 1];
    int length;
    // Read to the end all the same, so that the trailer of a long file is
    // tested too: what does not fit is dropped, page breaks included.
    while ((length = read_raw_line(line, GUIDANCE_LINE_MAX)) != -1) {
        if (full) continue;
        if (line[0] == '*') {
            // A fifth page has no room: its lines go on the fourth.
            if (datafile.guidance_page_count < GUIDANCE_MAX_PAGES - 1)
                datafile.guidance_pages[++datafile.guidance_page_count] = {datafile.guidance_text + used, 0};
            continue;
        }
        // A zero byte ends the line's text, as for any string: kept, it
        // would be taken for the end of a line and shift every line after.
        length = static_cast<int>(std::strlen(line));
        if (used + length + 1 > GUIDANCE_TEXT_SIZE) {
            full = true;
            continue;
        }
        std::memcpy(datafile.guidance_text + used, line, static_cast<size_t>(length) + 1);
        used += length + 1;
        ++datafile.guidance_pages[datafile.guidance_page_count].lines;
    }
    if (datafile.rejected) return -1;
    if (datafile.guidance_pages[datafile.guidance_page_count].lines > 0) ++datafile.guidance_page_count;
    datafile.guidance_language = console.ui_language;
    return datafile.guidance_language;
}

// ---- The viewer ------------------------------------------------------------

namespace {

enum GuidanceAction { REDRAW, LEAVE, PREVIOUS, NEXT, FIRST, REFUSE };

struct GuidanceKey {
    int key;
    GuidanceAction action;
};

}  // namespace

static constexpr GuidanceKey GUIDANCE_KEYS[] = {
    {KEY_CR, REDRAW}, {KEY_ESC, LEAVE}, {EXT_PGUP, PREVIOUS}, {EXT_PGDN, NEXT}, {EXT_HOME, FIRST},
};

static GuidanceAction guidance_key() {
    const GuidanceKey* found = find_binding(GUIDANCE_KEYS, paged_key(read_key()));
    return found ? found->action : REFUSE;
}

static int guidance_help_line(int page) {
    int last = datafile.guidance_page_count - 1;
    if (page == 0) return last == 0 ? HELP_GUIDANCE_ONLY : HELP_GUIDANCE_FIRST;
    return page < last ? HELP_GUIDANCE_MIDDLE : HELP_GUIDANCE_LAST;
}

// One line on one row. A line as wide as the screen has already wrapped the
// cursor to the next row, so it gets no line end; on the last row its final
// cell is set in place, since writing it would scroll the text area.
static void draw_guidance_row(const char* line, bool last_row) {
    size_t length = std::strlen(line);
    if (length < static_cast<size_t>(SCREEN_COLS)) {
        put_text(line);
        if (!last_row) cputs("\r\n");
        return;
    }
    if (!last_row) {
        put_text(line);
        return;
    }
    put_text(line, SCREEN_COLS - 1);
    Cell cell{static_cast<uint8_t>(line[SCREEN_COLS - 1]), static_cast<uint8_t>(text_attribute())};
    int x = window_left() + wherex() - 1, y = window_top() + wherey() - 1;
    puttext(x, y, x, y, &cell);
}

static void draw_guidance_page(int page) {
    clrscr();
    help_line_then_text_area(guidance_help_line(page));
    const GuidancePage& p = datafile.guidance_pages[page];
    int rows = p.lines < GUIDANCE_PAGE_ROWS ? p.lines : GUIDANCE_PAGE_ROWS;
    const char* line = p.first_line;
    for (int i = 0; i < rows; ++i) {
        // No line end after the 24th line, or the text area would scroll.
        draw_guidance_row(line, i == GUIDANCE_PAGE_ROWS - 1);
        line += std::strlen(line) + 1;
    }
}

void show_guidance() {
    clrscr();
    if (load_guidance() < 0) {
        if (datafile.rejected) return;  // the shell says so and ends the program
        if (datafile.data_open_failure == OPEN_MISSING)
            show_error(MESSAGE_PAUSE_MS, "%s\r\n%s", tr(T_GUIDANCE_MISSING),
                       tr(T_DATA_REMEDIES[missing_file_remedy()]));
        else
            show_error(MESSAGE_PAUSE_MS, "%s '%s' %s\r\n%s", tr(T_FILE_WORD), guidance_file_name(),
                       open_failure_words(datafile.data_open_failure), tr(T_DATA_REMEDIES[missing_file_remedy()]));
        return;
    }
    int page = 0;
    for (;;) {
        draw_guidance_page(page);
        switch (guidance_key()) {
        case LEAVE: return;
        case PREVIOUS: if (page > 0) --page; break;
        case NEXT: if (page < datafile.guidance_page_count - 1) ++page; break;
        case FIRST: page = 0; break;
        case REFUSE: beep(); break;
        case REDRAW: break;
        }
    }
}

}  // namespace kt
