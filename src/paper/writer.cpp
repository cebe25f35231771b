// The output writer: line ends normalised to CR LF and held back, tabs held
// back until something printable follows, the closing form feed; and the
// layout of one statement on the sheet or on the answer template.
#include <cstdarg>

#include "paper/paper.h"

namespace kt {

constexpr int SCRATCH_SIZE = 2048;
constexpr char FORM_FEED = 0x0C;
constexpr int SHEET_FOLLOWING_INDENT = 11;     // plain sheet: lines after the first
constexpr int TEMPLATE_SECOND_INDENT = 10;     // plain template: its second line

// Every counting pass starts from the counters the writing pass will have,
// and measures afresh.
void set_writer_mode(int mode) {
    const bool counting = paper.writing_to == &MEASURING_SINK;
    if (!counting && mode == WRITER_COUNTING) {
        paper.saved_newlines = paper.pending_newlines;
        paper.saved_tabs = paper.pending_tabs;
    } else if (counting) {
        paper.pending_newlines = paper.saved_newlines;
        paper.pending_tabs = paper.saved_tabs;
    }
    paper.writing_to = mode == WRITER_COUNTING ? &MEASURING_SINK : paper.sink;
    if (mode == WRITER_COUNTING) MEASURING_SINK.begin(nullptr);
}

// The screen takes its document page by page, with a pause between them.
static void flush_buffer() {
    if (paper.output_buffered > 0 && paper.output_stream != NO_OUTPUT && !paper.output_failed &&
        output_write(paper.output_stream, paper.out_buffer, paper.output_buffered) < 0)
        paper.output_failed = OUTPUT_WRITE_FAILED;
    paper.output_buffered = 0;
}

// After the first failure nothing more is sent: the document is lost anyway.
void out_raw(const char* bytes, int n) {
    if (paper.output_stream == NO_OUTPUT || paper.output_failed) return;
    for (int i = 0; i < n; ++i) {
        paper.out_buffer[paper.output_buffered] = bytes[i];
        ++paper.output_buffered;
        if (paper.output_buffered == OUT_BUFFER_SIZE) flush_buffer();
    }
}

// A byte of the document as a text file in code page 437 has it.
static void emit(char c) { paper.writing_to->put(static_cast<unsigned char>(c)); }

static void emit_held_back() {
    for (; paper.pending_newlines > 0; --paper.pending_newlines) {
        emit('\r');
        emit('\n');
    }
    for (; paper.pending_tabs > 0; --paper.pending_tabs) emit('\t');
}

// One byte of the formatted text. Every byte value is text here, 0xFF too:
// only end_document ends a document, and only the page header begins a
// page, so a form feed of a statement is a blank.
static void out_byte(unsigned char c) {
    if (c == FORM_FEED) c = ' ';
    if (c == '\t') {
        ++paper.pending_tabs;
    } else if (c == '\r') {
        paper.pending_tabs = 0;
    } else if (c == '\n') {
        paper.pending_tabs = 0;
        ++paper.pending_newlines;
    } else {
        emit_held_back();
        emit(static_cast<char>(c));
    }
}

// A failed file is removed rather than left half-written.
void end_document() {
    emit_held_back();
    emit(FORM_FEED);
    if (paper.writing_to->end() != 0 && !paper.output_failed) paper.output_failed = OUTPUT_WRITE_FAILED;
    flush_buffer();
    paper.sink = paper.writing_to = &CP437_SINK;  // the next document chooses its own
    if (paper.output_stream == NO_OUTPUT) return;
    if (paper.output_failed)
        output_discard(paper.output_stream);
    else if (output_close(paper.output_stream) < 0)
        paper.output_failed = OUTPUT_CLOSE_FAILED;
    paper.output_stream = NO_OUTPUT;
}

void out_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char scratch[SCRATCH_SIZE];
    const int n = format_into(scratch, sizeof scratch, format, args);
    va_end(args);
    for (int i = 0; i < n; ++i) out_byte(static_cast<unsigned char>(scratch[i]));
}

void release_line_ends(int keep) {
    for (; paper.pending_newlines > keep; --paper.pending_newlines) {
        emit('\r');
        emit('\n');
    }
}

void out_direct(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char scratch[SCRATCH_SIZE];
    const int n = format_into(scratch, sizeof scratch, format, args);
    va_end(args);
    for (int i = 0; i < n; ++i) emit(scratch[i]);
}

static void put_plain(const char* s) {
    for (; *s; ++s) out_byte(static_cast<unsigned char>(*s));
}

static void put_blanks(int count) {
    for (int i = 0; i < count; ++i) out_byte(' ');
}

// What stands in front of a line of the statement: the box on line 0, the
// indentation on the others (the template indents line 1 only).
static void line_lead(int line, char answer, bool sheet, bool word) {
    if (line == 0) {
        out_printf("      ( %c)", answer);
        if (sheet) put_plain(word ? "\t" : " ");
    } else if (line == 1) {
        if (word)
            put_plain("\t");
        else
            put_blanks(sheet ? SHEET_FOLLOWING_INDENT : TEMPLATE_SECOND_INDENT);
    } else if (sheet) {
        if (word)
            put_plain("\t");
        else
            put_blanks(SHEET_FOLLOWING_INDENT);
    }
}

int write_statement(char answer, const char* text) {
    if (text == nullptr || text[0] == '\0') return -1;
    const bool sheet = answer == ' ';  // the template carries + or - in its box
    const bool word = paper.output_mode == OUTPUT_WORD;
    int line = 0;
    int since_lf = 0;
    char previous = '\0';
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (since_lf == 0) line_lead(line, answer, sheet, word);
        if (sheet) {
            if (!(c == ' ' && previous == ' ')) out_byte(static_cast<unsigned char>(c));
        } else if (c == '\r' || c == '\n') {
            out_byte(static_cast<unsigned char>(c));
        }
        previous = c;
        if (c == '\n') {
            ++line;
            since_lf = 0;
        } else {
            ++since_lf;
        }
    }
    if (since_lf > 0) {
        put_plain("\r\n");
        ++line;
    }
    return line;
}

}  // namespace kt
