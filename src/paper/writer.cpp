// The output writer: line ends normalised to CR LF and held back, tabs held
// back until something printable follows, the closing form feed; and the
// layout of one statement on the sheet or on the answer template.
#include <cstdarg>

#include "paper/paper.h"
#include "platform/cp437.h"

namespace kt {

int16_t pending_newlines = 0;
int16_t pending_tabs = 0;
int16_t output_failed = 0;
int16_t writer_mode = WRITER_WRITING;
int16_t output_pdf = 0;
int16_t output_utf8 = 0;

constexpr int SCRATCH_SIZE = 2048;
constexpr int OUT_BUFFER_SIZE = 512;
constexpr char FORM_FEED = 0x0C;
constexpr int SHEET_FOLLOWING_INDENT = 11;     // plain sheet: lines after the first
constexpr int TEMPLATE_SECOND_INDENT = 10;     // plain template: its second line

// A document goes out in blocks rather than byte by byte; the header and
// the writer share the block, so their bytes keep their order.
static char out_buffer[OUT_BUFFER_SIZE];
int16_t output_buffered = 0;

// The counting pass runs the same bytes through the writer as the writing
// pass, so the held-back counters it leaves behind belong to no document.
static int16_t saved_newlines = 0;
static int16_t saved_tabs = 0;

// Every counting pass starts from the counters the writing pass will have,
// and measures afresh.
void set_writer_mode(int mode) {
    if (writer_mode == WRITER_WRITING && mode == WRITER_COUNTING) {
        saved_newlines = pending_newlines;
        saved_tabs = pending_tabs;
    } else if (writer_mode == WRITER_COUNTING) {
        pending_newlines = saved_newlines;
        pending_tabs = saved_tabs;
    }
    if (mode == WRITER_COUNTING) pdf_measure_reset();
    writer_mode = static_cast<int16_t>(mode);
}

// The screen takes its document page by page, with a pause between them.
static void flush_buffer() {
    if (output_buffered > 0 && output_stream != NO_OUTPUT && !output_failed) {
        if (chosen_destination == DEST_SCREEN)
            show_on_screen_pages(out_buffer, output_buffered);
        else if (output_write(output_stream, out_buffer, output_buffered) < 0)
            output_failed = OUTPUT_WRITE_FAILED;
    }
    output_buffered = 0;
}

// After the first failure nothing more is sent: the document is lost anyway.
void out_raw(const char* bytes, int n) {
    if (output_stream == NO_OUTPUT || output_failed) return;
    for (int i = 0; i < n; ++i) {
        out_buffer[output_buffered] = bytes[i];
        ++output_buffered;
        if (output_buffered == OUT_BUFFER_SIZE) flush_buffer();
    }
}

// A byte of the document as a text file has it; the line ends and the
// form feed are the same in both encodings.
static void emit(char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (writer_mode == WRITER_COUNTING) {
        pdf_measure(b);
    } else if (output_pdf) {
        pdf_put(b);
    } else if (output_utf8 && b >= 0x80) {
        char utf8[4];
        out_raw(utf8, utf8_encode(CP437_TO_UNICODE[b], utf8));
    } else {
        out_raw(&c, 1);
    }
}

static void emit_held_back() {
    for (; pending_newlines > 0; --pending_newlines) {
        emit('\r');
        emit('\n');
    }
    for (; pending_tabs > 0; --pending_tabs) emit('\t');
}

// One byte of the formatted text. Every byte value is text here, 0xFF too:
// only end_document ends a document, and only the page header begins a
// page, so a form feed of a statement is a blank.
static void out_byte(unsigned char c) {
    if (c == FORM_FEED) c = ' ';
    if (c == '\t') {
        ++pending_tabs;
    } else if (c == '\r') {
        pending_tabs = 0;
    } else if (c == '\n') {
        pending_tabs = 0;
        ++pending_newlines;
    } else {
        emit_held_back();
        emit(static_cast<char>(c));
    }
}

// A failed file is removed rather than left half-written.
void end_document() {
    emit_held_back();
    emit(FORM_FEED);
    if (output_pdf && pdf_end() != 0 && !output_failed) output_failed = OUTPUT_WRITE_FAILED;
    flush_buffer();
    if (output_stream == NO_OUTPUT) {
        output_pdf = 0;
        output_utf8 = 0;
        return;
    }
    if (output_failed)
        output_discard(output_stream);
    else if (output_close(output_stream) < 0)
        output_failed = OUTPUT_CLOSE_FAILED;
    output_stream = NO_OUTPUT;
    output_pdf = 0;
    output_utf8 = 0;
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
    for (; pending_newlines > keep; --pending_newlines) {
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
    const bool word = output_mode == OUTPUT_WORD;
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
