// The paper examination: the statement sheets with their page headers and
// candidate fields, the answer template, and both again in the other
// language on request. Each document is laid out first only to count its
// pages, so that every header can say "page 3(5)" (a PDF is then measured
// as well), and then written.
#include <cstdio>
#include <cstring>

#include "console/texts.h"
#include "paper/paper.h"

namespace kt {


static const char MARGIN[] = "      ";
constexpr int HEADER_PAGE_COLUMN = 70;  // plain mode: "sivu 3(5)" starts here
constexpr int FIRST_HEADER_LINES = 6;
constexpr int LATER_HEADER_LINES = 2;
constexpr int GROUP_ROOM = 5;  // a group heading wants this many lines left on its page

static bool word_mode() { return paper.output_mode == OUTPUT_WORD; }

int page_header(int page, int pages) {
    const int lang = console.text_language;
    // The sheet holds back one line end here, the line end of its last
    // statement; the template may hold more, its empty lines, which belong
    // to this page and not under the next header.
    release_line_ends(1);
    if (page > 1) out_direct("\r\f");

    char line[128];
    int length = std::snprintf(line, sizeof line, "%s%s %s", MARGIN, T_DOC_TITLE[lang],
                               paper.exam_reference);
    out_direct("%s", line);
    if (word_mode())
        out_direct("\t\t\t\t\t\t");
    else
        for (; length < HEADER_PAGE_COLUMN - 1; ++length) out_direct(" ");
    out_direct("%s %d", T_DOC_PAGE_WORD[lang], page);
    out_direct("(%d)", pages);
    out_direct("\r\n%s%s\r\n", MARGIN, T_DOC_MODULE[lang]);
    if (page > 1) return LATER_HEADER_LINES;

    // The candidate's fields: two lines to write on, their labels beneath.
    // Every line end is CR LF, the empty line after the labels too.
    out_direct("\r\n%s________________________________", MARGIN);
    out_direct(word_mode() ? "\t\t" : "  ");
    out_direct("______________________________");
    out_direct("\r\n%s%-32s", MARGIN, T_DOC_NAME_LABEL[lang]);
    out_direct(word_mode() ? "\t\t\t" : "  ");
    out_direct("%s\r\n\r\n", T_DOC_PLACE_LABEL[lang]);
    return FIRST_HEADER_LINES;
}

// Heading lines of a group: the title or the group word with its number,
// and under the emergency-traffic group the note about its penalty. The
// examination in sections has no penalty point: its closing line says how
// that group counts instead.
static bool has_penalty_note(const StatementRecord& record) {
    return record.part == PART_TRAFFIC && record.group_index == PENALTY_GROUP_INDEX &&
           !sectioned_run();
}

static int group_heading(const StatementRecord& record) {
    const int lang = console.text_language;
    const GroupEntry& group = the_module.group_table[record.part][record.group_index];
    if (!word_mode()) out_printf("\r\n");
    out_printf("%s*** ", MARGIN);
    if (group.title)
        out_printf("%s", group.title);
    else
        out_printf("%s %d", T_DOC_GROUP_WORD[lang], group.group_number);
    out_printf(" ***\r\n");
    if (has_penalty_note(record))
        out_printf("\t%s\r\n\t%s\r\n", T_DOC_PENALTY_NOTE_1[lang], T_DOC_PENALTY_NOTE_2[lang]);
    return (word_mode() ? 0 : 1) + 1 + (has_penalty_note(record) ? 2 : 0);
}

// The pass rule of the examination in sections, after its last statement.
static void rule_line() {
    if (!word_mode()) out_printf("\r\n");
    out_printf("%s%s\r\n", MARGIN, T_DOC_SECTIONS_RULE[console.text_language]);
}

// Only records of the module now loaded are laid out: after a reload that
// brought fewer statements, a stale position must not reach a released store.
static bool usable(int position) {
    if (position < 0 || position >= the_module.statement_count) return false;
    const StatementRecord& record = statement_index[position];
    return record.part >= 0 && record.part < 2 && record.group_index >= 0 &&
           record.group_index < MAX_GROUPS;
}

// One pass over the selection, writing or counting as the writer's mode
// says; returns the number of pages begun.
static int lay_out(int document, int pages) {
    int page = 0;
    int lines = paper.lines_per_page;  // so that the first statement opens page 1
    int previous_part = -1;
    int previous_group = -1;
    for (int i = 0; i < session.selection_count; ++i) {
        if (!usable(session.selection[i])) continue;
        const StatementRecord& record = statement_index[session.selection[i]];
        if (record.part != previous_part || record.group_index != previous_group) {
            if (lines >= paper.lines_per_page - GROUP_ROOM) lines = page_header(++page, pages);
            lines += group_heading(record);
            previous_part = record.part;
            previous_group = record.group_index;
        }
        if (lines >= paper.lines_per_page) lines = page_header(++page, pages);
        const char answer = document == DOC_STATEMENTS ? ' ' : record.correct_answer;
        lines += write_statement(answer, record.text);
    }
    // The template too, so that its pages fall as the sheets' do.
    if (sectioned_run() && page > 0) {
        if (lines >= paper.lines_per_page) lines = page_header(++page, pages);
        rule_line();
    }
    return page;
}

// What the screen calls each destination while writing to it, and whether
// the name typed for it is shown as well.
struct DestinationWord {
    const TextPair* word;
    bool shows_name;
};
constexpr DestinationWord DESTINATION_WORDS[] = {
    {&T_WRITING_TO_FILE, true},  // DEST_FILE
    {&T_WRITING_TO_PORT, true},  // DEST_PORT
    {&T_WRITING_TO_PRINTER, false},  // DEST_PRINTER
    {&T_WRITING_TO_SCREEN, false},  // DEST_SCREEN
    {&T_WRITING_TO_PRINTER, false},  // DEST_THE_PRINTER
};
static_assert(sizeof DESTINATION_WORDS / sizeof DESTINATION_WORDS[0] == DESTINATION_COUNT);

// The WORD layout: the page length, and the texts built again with the
// longer lines. False when the reload did not give back the same module.
static bool prepare_word(int document) {
    if (document == DOC_STATEMENTS) ask_lines_per_page(&paper.lines_per_page);
    // No statements document of this run has set a page length yet.
    if (paper.lines_per_page == 0) paper.lines_per_page = DEFAULT_LINES_PER_PAGE;
    if (datafile.text_line.line_width == WORD_LINE_WIDTH) return true;
    const bool same = reload_same_module(console.text_language, WORD_LINE_WIDTH);
    if (datafile.rejected) return false;
    clrscr();
    return same;
}

// Plain sheets and PDFs take the screen's lines, also after a WORD
// document of this run has left the texts at the WORD width.
static bool prepare_plain() {
    paper.lines_per_page = DEFAULT_LINES_PER_PAGE;
    if (datafile.text_line.line_width == SCREEN_LINE_WIDTH) return true;
    const bool same = reload_same_module(console.text_language, SCREEN_LINE_WIDTH);
    if (datafile.rejected) return false;
    clrscr();
    return same;
}

static void announce(int document, int destination) {
    const DestinationWord& word = DESTINATION_WORDS[destination];
    cprintf("\r\n%s %s %s", tr(T_WRITING), tr(T_WRITING_DOC[document]), tr(*word.word));
    if (word.shows_name) cprintf(" %s", paper.output_path);
    cputs("\r\n");
    if (output_is_print_command(paper.output_stream)) cprintf("%s\r\n", tr(T_HANDING_TO_PRINTER));
}

// Counted first, so that every header can say how many pages there are; a
// PDF is measured again with that count, so that it is sized to the lines
// it will really hold.
static void write_pages(int document) {
    set_writer_mode(WRITER_COUNTING);
    const int pages = lay_out(document, 0);
    if (paper.sink->sized_by_pages) {
        set_writer_mode(WRITER_COUNTING);
        lay_out(document, pages);
    }
    set_writer_mode(WRITER_WRITING);
    paper.sink->begin(paper.exam_reference);
    lay_out(document, pages);
    end_document();
}

// A file named whole, so that the user knows which folder it went to. A
// name typed may be a device's (/dev/ttyUSB0): that is no file, and is
// named as typed.
static void report_written(int document) {
    if (output_target(paper.output_path) == TARGET_DEVICE) {
        cprintf("\r\n%s %s %s\r\n", tr(T_WRITTEN_DOC[document]), tr(T_NOW_ON_DEVICE[document]), paper.output_path);
        return;
    }
    char whole[OUTPUT_PATH_SIZE + PLATFORM_PATH_SIZE];
    whole_file_name(paper.output_path, whole, sizeof whole);
    cprintf("\r\n%s %s %s\r\n", tr(T_WRITTEN_DOC[document]), tr(T_NOW_IN_FILE[document]), whole);
}

static bool prepare_layout(int document) {
    return paper.output_mode == OUTPUT_WORD ? prepare_word(document) : prepare_plain();
}

// A layout that reloads the module is prepared before the output is
// opened, so that no temporary file stands in the folder while the
// reload's prompt waits; any other is prepared once the output is open,
// so that nothing is announced for a destination that cannot be opened.
static bool prepare_if_reloading(int document) {
    const int width = paper.output_mode == OUTPUT_WORD ? WORD_LINE_WIDTH : SCREEN_LINE_WIDTH;
    paper.prepared_before_open = datafile.text_line.line_width != width;
    if (!paper.prepared_before_open) return true;
    announce(document, paper.chosen_destination);
    return prepare_layout(document);
}

static void forget_output() {
    output_discard(paper.output_stream);
    paper.output_stream = NO_OUTPUT;
    paper.sink = paper.writing_to = &CP437_SINK;
}

// A document that could not be written is asked for again, with the reason
// on the screen above the question, so that a marked selection is never
// lost to a printer that refused it or a full disk.
int write_document(int document) {
    for (;;) {
        int destination;
        do destination = choose_output(document, prepare_if_reloading);
        while (destination == -1);
        if (destination == ESCAPE_CHOSEN) return DOCUMENT_SKIPPED;
        if (destination == MODULE_CHANGED_CHOSEN) {
            paper.sink = paper.writing_to = &CP437_SINK;
            return -1;
        }
        if (paper.prepared_before_open) {
            if (output_is_print_command(paper.output_stream)) cprintf("%s\r\n", tr(T_HANDING_TO_PRINTER));
        } else {
            announce(document, destination);
            if (!prepare_layout(document)) {
                forget_output();
                return -1;
            }
        }
        write_pages(document);

        if (!paper.output_failed) {
            if (destination == DEST_FILE) report_written(document);
            return DOCUMENT_WRITTEN;
        }
        report_write_failure();
    }
}

// The sheets and, on request, the template of the language in force.
// The template is offered only for sheets that were written.
static int write_documents() {
    const int sheets = write_document(DOC_STATEMENTS);
    if (sheets != DOCUMENT_WRITTEN) return sheets < 0 ? -1 : 0;
    if (ask(Q_TEMPLATE) != ANSWER_YES) return 0;
    return write_document(DOC_TEMPLATE) < 0 ? -1 : 0;
}

// The user's language first, then on request the other; -1 when the module
// changed under the selection.
static int write_languages() {
    if (write_documents() != 0) return -1;
    if (ask(Q_OTHER_LANGUAGE) != ANSWER_YES) return 0;
    const int other = console.ui_language == LANG_SV ? LANG_FI : LANG_SV;
    if (!reload_same_module(other, datafile.text_line.line_width)) return -1;
    clrscr();
    const int written = write_documents();
    paper.output_mode = OUTPUT_PLAIN;
    return written;
}

// The menu gets the user's module back at the width it had. When the module
// changed under the selection, nothing more is written, and the reason is
// the last thing shown before the menu.
int paper_exam() {
    paper.output_mode = OUTPUT_PLAIN;
    if (with_module_restored(write_languages) == 0) return 0;
    if (datafile.rejected) return -1;  // the shell says so and ends the program
    paper.output_mode = OUTPUT_PLAIN;
    clrscr();
    report_module_changed();
    return -1;
}

}  // namespace kt
