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

extern char exam_reference[EXAM_REFERENCE_MAX + 1];  // ""
extern int16_t output_mode;                           // OUTPUT_PLAIN
extern OutputHandle output_stream;                    // NO_OUTPUT
extern char output_path[OUTPUT_PATH_SIZE];            // ""
extern int16_t lines_per_page;                        // 0
extern int16_t pending_newlines;                      // 0
extern int16_t pending_tabs;                          // 0
extern int16_t output_buffered;                       // 0: bytes waiting for the next block write
// How the document being written has fared: 0 well; a write failed (the
// file was then discarded); or only its close failed (the file stays).
constexpr int OUTPUT_WRITE_FAILED = 1;
constexpr int OUTPUT_CLOSE_FAILED = 2;
extern int16_t output_failed;                         // 0

// Where the document being written goes (a Destination).
extern int16_t chosen_destination;                    // DEST_FILE
// A Destination with output_stream open, ESCAPE_CHOSEN, or -1 when the
// destination could not be opened.
int choose_output(int document);
// A document's bytes on the program's own screen (CON), a screenful at a
// time: the pause at each page's end, and before a line would scroll away,
// takes Enter for what follows and Esc to show no more of it.
void begin_screen_pages();
void show_on_screen_pages(const char* bytes, int n);
// The failure lines, in the error color, naming the destination and why.
void report_unusable_destination();
void report_write_failure();
void ask_lines_per_page(int16_t* result);

// The writer writes, or counts: in counting mode a document is laid out as
// for writing and nothing goes out, so the pages can be counted before the
// headers that say "page 3(5)" are written.
enum WriterMode : int16_t { WRITER_WRITING = 0, WRITER_COUNTING = 1 };
extern int16_t writer_mode;                           // WRITER_WRITING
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
// A text file gets the document in UTF-8; a device, and a file chosen with
// Ctrl-V, in code page 437.
extern int16_t output_utf8;  // 0; 1 while such a file is written

// ---- PDF -------------------------------------------------------------------
// A file whose name ends in .pdf, and a printer that takes PDFs, get the
// plain layout as an A4 PDF: the writer hands the PDF the bytes a text file
// would get.
extern int16_t output_pdf;  // 0; 1 while a PDF document is chosen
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
// failed one says why.
enum ReloadOutcome : int16_t { RELOAD_SAME, RELOAD_CHANGED, RELOAD_INTERRUPTED };
extern int16_t last_reload;  // RELOAD_SAME
void report_module_changed();

// Runs work, whose loads may build the texts in the other language or at
// another width, from the user's language; then loads the user's language
// at the width in force before again if either changed, so that nothing is
// left for a caller to put back. -1 when work gave -1 or that load did not
// give back the module the selection was drawn from.
int with_module_restored(int (*work)());
int page_header(int page, int pages);

// Puts every global of this folder back to its initial value.
void reset_paper();

}  // namespace kt
