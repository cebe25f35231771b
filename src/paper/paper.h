// The paper examination: destination and page length, the output writer,
// the statement sheets and the answer template.
#pragma once

#include <cstdint>

#include "session/session.h"

namespace kt {

enum OutputMode : int16_t { OUTPUT_PLAIN = 0, OUTPUT_WORD = 1 };
enum PaperDocument : int16_t { DOC_STATEMENTS = 0, DOC_TEMPLATE = 1 };

constexpr int ESCAPE_CHOSEN = 27;
// A typed name is at most as long as a file system takes one part of a
// path (255 bytes); the name it stands for, ~/ expanded, may be longer.
constexpr int OUTPUT_NAME_MAX = 255;
constexpr int OUTPUT_PATH_SIZE = 1024;
constexpr int DEFAULT_LINES_PER_PAGE = 60;
constexpr int EXAM_REFERENCE_MAX = 9;

// How the document being written has fared: 0 well; a write failed (the
// file was then discarded); or only its close failed (the file stays).
constexpr int OUTPUT_WRITE_FAILED = 1;
constexpr int OUTPUT_CLOSE_FAILED = 2;

// A Destination with output_stream open, ESCAPE_CHOSEN, or -1 when the
// destination could not be opened. before_open, when given, runs once the
// destination and layout are chosen and before anything is created (a
// reload's prompt waits meanwhile); false from it gives MODULE_CHANGED_CHOSEN.
constexpr int MODULE_CHANGED_CHOSEN = -2;
int choose_output(int document, bool (*before_open)(int document) = nullptr);
// The failure lines, in the error color, naming the destination and why.
void report_unusable_destination();
void report_write_failure();
void ask_lines_per_page(int16_t* result);

// ---- Document sinks ----------------------------------------------------------
// Where the writer's bytes go, in the form the destination takes: begun
// with the document's title, given the bytes that a text file in code page
// 437 would hold, and ended (0, or -1 when the ending could not be
// written). A format is a sink in a file of its own and a row in the choice
// table of destination.cpp.
struct DocumentSink {
    void (*begin)(const char* title);
    void (*put)(unsigned char byte);
    int (*end)();
    bool sized_by_pages;  // measured again with the page count before it is written
};
extern const DocumentSink CP437_SINK;  // devices, and a file chosen with Ctrl-V
extern const DocumentSink UTF8_SINK;   // a text file, for today's editors
extern const DocumentSink PDF_SINK;    // a name ending in .pdf, a printer that takes PDFs
// The program's own screen (CON), a screenful at a time: the pause at each
// page's end, and before a line would scroll away, takes Enter for what
// follows and Esc to show no more of the document.
extern const DocumentSink SCREEN_SINK;
// The counting pass's: nothing goes out, the lines and columns are measured.
extern const DocumentSink MEASURING_SINK;

// The writer writes, or counts: in counting mode a document is laid out as
// for writing and its bytes go to the measuring sink, so the pages can be
// counted before the headers that say "page 3(5)" are written.
enum WriterMode : int16_t { WRITER_WRITING = 0, WRITER_COUNTING = 1 };
void set_writer_mode(int mode);

void out_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int write_statement(char answer, const char* text);
// The line ends still held back, the form feed, and the close.
void end_document();
// Straight to output_stream, in front of any line ends still held back (the
// page header). Same 2048-byte bound as out_printf.
void out_direct(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes the held-back line ends but the last keep of them. Before a page
// header the template's empty statement lines must stay on their page, as
// the sheet's lines do, so that every box falls on its statement's line.
void release_line_ends(int keep);
// Bytes straight into the block that goes to output_stream (the PDF's own).
void out_raw(const char* bytes, int n);

// ---- PDF -------------------------------------------------------------------
// A file whose name ends in .pdf, and a printer that takes PDFs, get the
// plain layout as an A4 PDF: the writer hands the PDF the bytes a text file
// would get.
enum PdfFont { PDF_COURIER = 0, PDF_SYMBOL = 1 };
struct PdfGlyph {
    int font;
    unsigned char code;  // in the font's encoding
};
PdfGlyph pdf_glyph(unsigned char cp437);
// The counting pass measures; the writing pass sets the pages.
void pdf_measure_reset();
void pdf_measure(unsigned char c);
void pdf_begin(const char* title);
void pdf_put(unsigned char c);
int pdf_end();  // the page tree and the cross-reference table; 0 / -1

int paper_exam();
// DOCUMENT_WRITTEN, DOCUMENT_SKIPPED (Esc), or -1 when a reload did not give
// back the module the selection was drawn from (nothing is then written).
constexpr int DOCUMENT_SKIPPED = 0;
constexpr int DOCUMENT_WRITTEN = 1;
int write_document(int document);
// The module loaded in language with its texts built at width, and
// text_language set to it; false when the load did not give back the
// module the selection was drawn from.
bool reload_same_module(int language, int width);
// How the last reload of the selection's module went; the report after a
// failed one says why. RELOAD_LANGUAGES_DIFFER: the other language's files
// hold other statements than the user's.
enum ReloadOutcome : int16_t { RELOAD_SAME, RELOAD_CHANGED, RELOAD_INTERRUPTED, RELOAD_LANGUAGES_DIFFER };
// The first group where two loads part, by its number.
struct GroupNamed {
    int16_t part;
    int16_t group_number;
};
void report_module_changed();

// Runs work, whose loads may build the texts in the other language or at
// another width, from the user's language; then loads the user's language
// at the width in force before again if either changed, so that nothing is
// left for a caller to put back. -1 when work gave -1 or that load did not
// give back the module the selection was drawn from.
int with_module_restored(int (*work)());
int page_header(int page, int pages);

// ---- The paper job -----------------------------------------------------------
constexpr int OUT_BUFFER_SIZE = 64 * 1024;  // a document of a few pages in one write
// The examination on paper: its reference, where the document goes and in
// which form, the page length, and the writer's block and held-back bytes.
struct PaperState {
    char exam_reference[EXAM_REFERENCE_MAX + 1] = "";
    int16_t output_mode = OUTPUT_PLAIN;
    OutputHandle output_stream = NO_OUTPUT;
    char output_path[OUTPUT_PATH_SIZE] = "";
    // Where the document being written goes (a Destination).
    int16_t chosen_destination = DEST_FILE;
    int16_t lines_per_page = 0;
    int16_t pending_newlines = 0;
    int16_t pending_tabs = 0;
    // The counting pass runs the same bytes through the writer as the
    // writing pass, so the held-back counters it leaves behind belong to no
    // document: the writing pass's are kept here meanwhile.
    int16_t saved_newlines = 0;
    int16_t saved_tabs = 0;
    // A document goes out in blocks rather than byte by byte; the header and
    // the writer share the block, so their bytes keep their order.
    char out_buffer[OUT_BUFFER_SIZE] = {};
    int32_t output_buffered = 0;  // bytes waiting for the next block write
    int16_t output_failed = 0;
    // The document's sink, chosen with its destination, and the one its
    // bytes go to now: the same, or the measuring sink while counting.
    const DocumentSink* sink = &CP437_SINK;
    const DocumentSink* writing_to = &CP437_SINK;
    int16_t last_reload = RELOAD_SAME;
    GroupNamed reload_difference = {};  // after RELOAD_LANGUAGES_DIFFER
    // The document's layout was prepared (its reload made) before its
    // output was opened.
    bool prepared_before_open = false;
    // A document on the screen: Esc at a pause has stopped it; a pause has
    // been, so what follows begins on a cleared window.
    bool screen_stopped = false;
    bool screen_paused = false;
};
// The one paper job at a time.
extern PaperState paper;

}  // namespace kt
