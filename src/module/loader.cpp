// Loading a module: both statement files of one language are read into the
// module data while the load screen lists each part's groups and counts.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "console/texts.h"
#include "module/module.h"

namespace kt {

namespace {

constexpr int INTERRUPT_PAUSE_MS = 2000;
constexpr int PART_WINDOW_COLS = 40;
constexpr int LINE_COUNT_MAX = INT8_MAX;
// The rows above a part's groups that give way, in this order, when the
// groups and what ends the part need them: the empty row under the title,
// the one under the header, and then the header. The title stays.
enum GivenUpRow { KEEPS_ALL, NO_ROW_UNDER_TITLE, NO_ROW_UNDER_HEADER, NO_HEADER };
// Where each of them stands in a window once the rows before it are gone.
constexpr int GIVEN_UP_ROW[] = {2, 3, 2};
static_assert(sizeof GIVEN_UP_ROW / sizeof GIVEN_UP_ROW[0] == NO_HEADER);

enum ItemKind { ITEM_NONE, ITEM_STATEMENT, ITEM_EXPLANATION, ITEM_TITLE };

// What one load carries from part 0 into part 1.
// Both windows give up the same rows, so that their rows stay side by side.
struct LoadState {
    bool title_pending = false;
    bool index_full = false;
    int top = 0;  // the windows' first screen row
    int rows_given_up = KEEPS_ALL;
};

// The reading of one part.
struct PartReading {
    int part = 0;
    ItemKind kind = ITEM_NONE;
    char* write_pos = nullptr;  // the next free byte of the text store
    char* store_end = nullptr;  // one past the store's last byte
    bool stopped = false;       // a 16th group or a full store: the rest is ignored
    PartReport* report = nullptr;  // its total and notes
};

// The group being counted goes into the table under its number, its count
// ends its line on the load screen, and the next group starts from zero.
void enter_group(int part) {
    int current = the_module.group_count[part];
    the_module.group_table[part][current].group_number = the_module.pending_group_number;
    cprintf("%6d\r\n", the_module.group_statement_count[part][current]);
    if (current + 1 < MAX_GROUPS) the_module.group_statement_count[part][current + 1] = 0;
    ++the_module.group_count[part];
}

void select_part_window(int part, int top) {
    window(part * PART_WINDOW_COLS + 1, top, part * PART_WINDOW_COLS + PART_WINDOW_COLS,
           SCREEN_ROWS - 1);
}

char* allocate_text_store(int part) {
    int64_t size = static_cast<int64_t>(the_module.part_file_length[part]) + TEXT_STORE_SLACK;
    return static_cast<char*>(heap_alloc(static_cast<uint32_t>(size)));
}

void take_identification(int part) {
    char* identifier = the_module.part_identifier[part];
    read_raw_line(identifier, PART_IDENTIFIER_MAX);
    the_module.part_version[part][0] = '\0';
    char* quote = std::strchr(identifier, '"');
    if (!quote) return;
    *quote = '\0';
    // The quote may stand early in the line; the version keeps its first 20.
    std::snprintf(the_module.part_version[part], sizeof the_module.part_version[part], "%s", quote + 1);
}

void print_part_title(int part, const LoadState& load) {
    char title[PART_WINDOW_COLS * 2];
    std::snprintf(title, sizeof title, "%s %s", tr(part_title[part]), the_module.part_identifier[part]);
    // One row of the part's window, the cursor not wrapping past it: a long
    // identification would push the part's column down a row.
    title[PART_WINDOW_COLS - 1] = '\0';
    set_role(ROLE_PART_TITLE);
    print_centered(PART_WINDOW_COLS, title);
    set_role(ROLE_PART_TEXT);
    cputs(load.rows_given_up >= NO_ROW_UNDER_TITLE ? "\r\n" : "\r\n\n");
}

void print_header(const LoadState& load) {
    if (load.rows_given_up >= NO_HEADER) return;
    cprintf("%s%s\r\n", LOAD_INDENT, tr(T_LOAD_HEADER));
    if (load.rows_given_up < NO_ROW_UNDER_HEADER) cputs("\r\n");
}

void begin_part_reading(PartReading& r, int part, const LoadState& load, PartReport& report) {
    r = PartReading{};
    r.part = part;
    r.report = &report;
    r.write_pos = the_module.text_store[part];
    r.store_end = the_module.text_store[part] + the_module.part_file_length[part] + TEXT_STORE_SLACK;
    print_header(load);
}

// The store is never meant to be too small, but a file that breaks into
// many more lines than it has line ends could get there.
bool fits(const PartReading& r, int bytes) { return r.write_pos + bytes <= r.store_end; }

// The note waits for the end of the part: printed now, it would break into
// a group line and push the window's rows up.
void stop_part(PartReading& r, const TextPair& message) {
    std::snprintf(r.report->note, sizeof r.report->note, "%s", tr(message));
    r.stopped = true;
    r.kind = ITEM_NONE;
}

// Closes the group being counted; false when the group tables are full, and
// then the rest of the part cannot be kept.
bool begin_group(PartReading& r, LoadState& load) {
    // A title whose group got no statement still stands before its count.
    if (load.title_pending) cut_and_print_group_title(r.part);
    load.title_pending = false;
    close_group(r.part);
    if (the_module.group_count[r.part] < MAX_GROUPS) return true;
    stop_part(r, T_TOO_MANY_GROUPS);
    return false;
}

void begin_statement(PartReading& r, LoadState& load, char marker) {
    int part = r.part;
    if (datafile.line_group_number != the_module.pending_group_number) {
        if (!begin_group(r, load)) return;
        if (!the_module.group_table[part][the_module.group_count[part]].title)
            cprintf("%s%17d     ", LOAD_INDENT, datafile.line_group_number);
    }
    if (load.title_pending) cut_and_print_group_title(part);
    load.title_pending = false;
    if (the_module.statement_count == MAX_STATEMENTS) {
        char* note = r.report->note;
        std::snprintf(note, LOAD_NOTE_SIZE, "%s %d; %s", tr(T_TOO_MANY_STATEMENTS), MAX_STATEMENTS,
                      tr(T_DISCARD_REST));
        load.index_full = true;
        r.kind = ITEM_NONE;
        return;
    }
    StatementRecord& record = statement_index[the_module.statement_count];
    record.part = static_cast<int8_t>(part);
    record.group_index = static_cast<int8_t>(the_module.group_count[part]);
    record.statement_number = datafile.line_statement_number;
    record.correct_answer = marker;
    record.line_count = 0;
    record.text = r.write_pos;
    record.explanation = nullptr;
    record.answer_row = 0;
    record.user_answer = '?';
    ++the_module.group_statement_count[part][the_module.group_count[part]];
    ++the_module.statement_count;
    r.kind = ITEM_STATEMENT;
}

void begin_explanation(PartReading& r) {
    if (r.kind != ITEM_STATEMENT) {
        r.report->explanation_dropped = true;
        r.kind = ITEM_NONE;
        return;
    }
    statement_index[the_module.statement_count - 1].explanation = r.write_pos;
    r.kind = ITEM_EXPLANATION;
}

void begin_title(PartReading& r, LoadState& load) {
    // A title with the number of the group being counted begins nothing;
    // its text is stored all the same.
    if (datafile.line_group_number != the_module.pending_group_number) {
        if (!begin_group(r, load)) return;
        the_module.group_table[r.part][the_module.group_count[r.part]].title = r.write_pos;
        load.title_pending = true;
    }
    r.kind = ITEM_TITLE;
}

void store_text(PartReading& r, bool begins, int length) {
    char* at = r.write_pos;
    if (!begins) {
        at -= 1;  // over the zero byte that ended the item so far
        *at++ = '\r';
        *at++ = '\n';
    }
    // Mostly the line was built where it is stored.
    if (datafile.text_line.text != at) std::memcpy(at, datafile.text_line.text, static_cast<size_t>(length));
    at[length] = '\0';
    r.write_pos = at + length + 1;
    if (the_module.statement_count > 0) {
        int8_t& count = statement_index[the_module.statement_count - 1].line_count;
        if (count < LINE_COUNT_MAX) ++count;
    }
}

// length is what read_text_line returned: the length of text_line.text.
void take_line(PartReading& r, LoadState& load, int length) {
    char marker = static_cast<char>(datafile.text_line.marker);
    bool begins = marker == MARKER_TRUE || marker == MARKER_FALSE ||
                  marker == MARKER_EXPLANATION || marker == MARKER_GROUP_TITLE;
    if (begins) {
        // Checked before anything is printed or counted for the item: a
        // statement whose text cannot be kept gets no record.
        bool stored = marker != MARKER_EXPLANATION || r.kind == ITEM_STATEMENT;
        if (stored && !fits(r, length + 1)) {
            stop_part(r, T_TEXT_STORE_FULL);
            return;
        }
        if (marker == MARKER_EXPLANATION)
            begin_explanation(r);
        else if (marker == MARKER_GROUP_TITLE)
            begin_title(r, load);
        else
            begin_statement(r, load, marker);
        if (r.stopped || load.index_full) return;
    } else if (r.kind != ITEM_NONE && !fits(r, length + 2)) {
        stop_part(r, T_TEXT_STORE_FULL);
        return;
    }
    if (r.kind != ITEM_NONE) store_text(r, begins, length);
}

// The next text line, built in the store where it would go when there is
// room for any line; the place is not kept, as the store does not outlive
// the module.
int next_text_line(const PartReading& r) {
    datafile.text_line.place = fits(r, TEXT_LINE_MAX + 2) ? r.write_pos : nullptr;
    int length = read_text_line();
    datafile.text_line.place = nullptr;
    return length;
}

// Returns true when the user stopped the reading with Esc.
bool read_part(PartReading& r, LoadState& load) {
    int length;
    while ((length = next_text_line(r)) != -1) {
        if (kbhit()) {
            if (read_key() == KEY_ESC) {
                beep();
                cprintf("\r\n%s\r\n", tr(T_LOAD_INTERRUPTED));
                delay(INTERRUPT_PAUSE_MS);
                close_data_file();
                return true;
            }
            // Typed ahead: nothing of it may answer the closing prompt.
            while (kbhit()) read_key();
        }
        if (load.index_full || r.stopped) continue;
        take_line(r, load, length);
    }
    return false;
}

// The next row above the groups given up in both windows at once; false
// when only the title is left.
bool give_up_row(LoadState& load, int part) {
    if (load.rows_given_up == NO_HEADER) return false;
    const int x = wherex(), y = wherey();
    window(1, load.top, SCREEN_COLS, SCREEN_ROWS - 1);
    gotoxy(1, GIVEN_UP_ROW[load.rows_given_up]);
    delline();
    select_part_window(part, load.top);
    gotoxy(x, y - 1);
    ++load.rows_given_up;
    return true;
}

int rows_of(const char* text, int width) {
    return text[0] == '\0' ? 0 : static_cast<int>(std::strlen(text)) / width + 1;  // a full row wraps on
}

// What ends a part never scrolls its window: a note that finds no room
// even without the rows above the groups is cut to the rows left, its last
// row short of the last column.
void print_note(const char* note) {
    const int width = window_right() - window_left() + 1;
    const int rows_left = window_bottom() - window_top() + 1 - wherey() + 1;
    const int room = rows_left * width - (wherex() - 1) - 1;
    cprintf("%.*s", room < 0 ? 0 : room, note);
}

// The part's last group closed, its total into the report, and the end of
// its window drawn from the report.
void end_part(const PartReading& r, LoadState& load) {
    int part = r.part;
    PartReport& report = *r.report;
    if (the_module.group_count[part] < MAX_GROUPS && load.title_pending) cut_and_print_group_title(part);
    load.title_pending = false;
    // A part that overran the group tables has closed its 15th group already.
    if (the_module.group_count[part] < MAX_GROUPS) enter_group(part);
    for (int g = 0; g < the_module.group_count[part]; ++g)
        report.total += the_module.group_statement_count[part][g];
    const char* dropped = report.explanation_dropped ? tr(T_EXPLANATION_DROPPED) : "";
    const int width = window_right() - window_left() + 1;
    const int height = window_bottom() - window_top() + 1;
    int notes = rows_of(dropped, width) + rows_of(report.note, width);
    // The separator, the total and the notes; without a note, the row the
    // cursor goes to after the total.
    const int rows_needed = 2 + (notes > 0 ? notes : 1);
    while (wherey() + rows_needed - 1 > height && give_up_row(load, part)) {
    }
    cprintf("%s----------------------------\r\n", LOAD_INDENT);
    cprintf("%s%s            ", LOAD_INDENT, tr(T_LOAD_TOTAL));
    cprintf("%6d\r\n", report.total);
    print_note(dropped);
    if (dropped[0] != '\0' && report.note[0] != '\0') cputs("\r\n");
    print_note(report.note);
}

// Part 1's store could not be had. Returns true when it has been allocated
// after all, by giving up part 0.
bool recover_traffic_store(int top) {
    cprintf("%s\r\n", tr(T_MEMORY_SHORT_ALL));
    int64_t length0 = the_module.part_file_length[0];
    int64_t length1 = the_module.part_file_length[1];
    bool choice = length0 > 0 &&
                  (length0 > length1 || static_cast<int64_t>(heap_free_bytes()) > length1 - length0);
    if (!choice) {
        clear_part(1);
        return false;
    }
    int answer = ask(Q_KEEP_WHICH_PART);
    // The question goes, the shortage message stays.
    gotoxy(1, wherey() - 2);
    delline();
    delline();
    if (answer == 0) {
        clrscr();
        clear_part(1);
        return false;
    }
    select_part_window(0, top);
    clrscr();
    select_part_window(1, top);
    gotoxy(1, 3);
    the_module.statement_count = 0;
    statement_index[0].explanation = nullptr;
    clear_part(0);
    the_module.text_store[1] = allocate_text_store(1);
    if (the_module.text_store[1]) return true;
    // The row still holds the longer shortage message.
    clreol();
    cprintf("%s\r\n", tr(T_MEMORY_SHORT));
    clear_part(1);
    return false;
}

// The warning of lines cut stands below the lowest row the parts wrote,
// the rows above moving up when the parts filled their windows.
void warn_lines_cut(int bottom) {
    window(1, 1, SCREEN_COLS, SCREEN_ROWS - 1);
    if (bottom < SCREEN_ROWS - 1) {
        gotoxy(1, bottom + 1);
    } else {
        gotoxy(1, SCREEN_ROWS - 1);
        cputs("\r\n");
    }
    show_error(0, "%s", tr(T_DATA_LOST));
}

void close_load_screen(const LoadReport& report, int bottom) {
    if (report.lines_cut > 0) warn_lines_cut(bottom);
    window(1, 1, SCREEN_COLS, SCREEN_ROWS);
    help_line_then_text_area(HELP_CONTINUE);
    while (read_key() != KEY_CR) {
    }
    help_line_then_text_area(HELP_POP);
}

// The file's length sizes the store; a file whose length cannot be had
// ends the program.
void take_file_length(int part) {
    long length = file_length(datafile.data_file);
    if (length < 0) {
        set_role(ROLE_TEXT);
        cprintf("%s\r\n", tr(T_LENGTH_UNKNOWN));
        close_data_file();
        abnormal_termination();
    }
    the_module.part_file_length[part] = static_cast<int32_t>(length);
}

// Opens the part's file, shows its title and gets its store; false when
// the part cannot be read. Part 1 is the last, so giving it up ends the load.
bool start_part(int part, int language, const LoadState& load) {
    const char* name = statement_file_name[part][language];
    if (open_statement_file(name) == -1) {
        set_role(ROLE_TEXT);
        cprintf("%s '%s' %s\r\n", tr(T_FILE_WORD), name, open_failure_words(datafile.data_open_failure));
        return false;
    }
    take_file_length(part);
    take_identification(part);
    if (datafile.rejected) return false;
    print_part_title(part, load);
    the_module.text_store[part] = allocate_text_store(part);
    if (the_module.text_store[part]) return true;
    if (part == PART_TRAFFIC && recover_traffic_store(load.top)) return true;
    if (part == PART_REGULATIONS) {
        cprintf("%s\r\n", tr(T_MEMORY_SHORT));
        clear_part(PART_REGULATIONS);
    }
    close_data_file();
    return false;
}

}  // namespace

void close_group(int part) {
    if (the_module.pending_group_number != -1 && the_module.group_count[part] < MAX_GROUPS) enter_group(part);
    the_module.pending_group_number = datafile.line_group_number;
}

int LoadReport::status() const { return rejected ? LOAD_REJECTED : interrupted ? 0 : loaded; }

LoadReport load_module(int language) {
    clear_module();
    // Nothing left over from a reading stopped half-way may be taken up.
    clear_source_line();
    datafile.lines_cut_in_load = 0;
    LoadReport report;
    LoadState load;
    PartReading reading;
    load.top = begin_load_screen() + 2;
    int bottom = load.top;  // the lowest row the parts wrote, in screen rows
    for (int part = 0; part < 2; ++part) {
        select_part_window(part, load.top);
        the_module.pending_group_number = -1;
        if (start_part(part, language, load)) {
            begin_part_reading(reading, part, load, report.parts[part]);
            report.interrupted = read_part(reading, load);
            report.rejected = datafile.rejected;
            if (report.interrupted || report.rejected) return report;
            end_part(reading, load);
        }
        report.rejected = datafile.rejected;
        if (report.rejected) return report;
        const int row = window_top() + wherey() - 2;  // the cursor stands below the last
        if (row > bottom) bottom = row;
    }
    report.lines_cut = datafile.lines_cut_in_load;
    report.loaded = static_cast<int16_t>((the_module.part_file_length[1] > 0 ? 2 : 0) +
                                         (the_module.part_file_length[0] > 0 ? 1 : 0));
    close_load_screen(report, bottom);
    return report;
}

LoadReport reload_module(int language, int width) {
    datafile.text_line.line_width = static_cast<int16_t>(width);
    return load_module(language);
}

}  // namespace kt
