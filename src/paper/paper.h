// The paper examination: destination and page length, the output writer,
// the statement sheets and the answer template.
#pragma once

#include <cstdint>

#include "session/session.h"

namespace kt {

enum OutputMode : int16_t { OUTPUT_PLAIN = 0, OUTPUT_WORD = 1 };
enum OutputDestination : int16_t { DEST_FILE = 0, DEST_PORT = 1, DEST_PRINTER = 2, DEST_SCREEN = 3 };
enum PaperDocument : int16_t { DOC_STATEMENTS = 0, DOC_TEMPLATE = 1 };

constexpr int ESCAPE_CHOSEN = 27;
constexpr int OUTPUT_PATH_MAX = 63;
constexpr int DEFAULT_LINES_PER_PAGE = 60;
constexpr int EXAM_REFERENCE_MAX = 9;
constexpr unsigned char OUTPUT_END = 0xFF;

extern char exam_reference[EXAM_REFERENCE_MAX + 1];  // ""
extern int16_t output_mode;                           // OUTPUT_PLAIN
extern OutputHandle output_stream;                    // NO_OUTPUT
extern char output_path[OUTPUT_PATH_MAX + 1];         // ""
extern int16_t lines_per_page;                        // 0
extern int16_t pending_newlines;                      // 0
extern int16_t pending_tabs;                          // 0
extern int16_t output_buffered;                       // 0: bytes waiting for the next block write
extern int16_t output_failed;                         // 0: a write or the close of this document failed

int choose_output(int document);
void ask_lines_per_page(int16_t* result);

// out_printf("%c", OUTPUT_END) is the one call that ends a document (line
// ends held back, form feed, close); a 0xFF inside any other text is an
// ordinary byte.
void out_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
int write_statement(int write, char answer, const char* text);
// Straight to output_stream, in front of any line ends still held back (the
// page header). Same 2048-byte bound as out_printf.
void out_direct(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Classifies a destination name as typed: DEST_FILE unless it is one of the
// device names, compared without regard to case.
int destination_kind(const char* name);

int paper_exam();
void write_document(int document);
int page_header(int page, int pages);

// Puts every global of this folder back to its initial value.
void reset_paper();

}  // namespace kt
