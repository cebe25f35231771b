// The PDF text writer: the plain layout's bytes, as a text file would get
// them, set on A4 pages in Courier. A form feed ends a page, a line feed
// starts a line, a tab moves to the next column of eight, so every page and
// every line of the text file is a page and a line here. The counting pass
// measures the longest line and the longest page first, and the text is
// sized so that both fit inside the margins. Each page is written when it
// is complete; nothing but the table of object positions is kept.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "paper/paper.h"
#include "platform/cp437.h"

namespace kt {

namespace {

// A4 and its margins (15 mm), in hundredths of a point.
constexpr long PAGE_WIDTH = 59528;
constexpr long PAGE_HEIGHT = 84189;
constexpr long MARGIN = 4252;
constexpr double COURIER_ADVANCE = 0.6;  // of the font size, every glyph
constexpr double LEADING = 1.15;         // line distance, of the font size
constexpr double ASCENT = 0.8;           // first baseline below the top margin
constexpr long LARGEST_SIZE = 1200;
// Documents of ordinary size are all set alike: the sheets of both
// languages then put every statement in the same place.
constexpr int LEAST_COLUMNS = 80;
constexpr int LEAST_LINES = 66;
constexpr int TAB_WIDTH = 8;

// Objects: 1 catalogue, 2 page tree, 3 and 4 the fonts, 5 the document
// information, then three for each page: the page, its contents and the
// length of its contents.
constexpr int CATALOG = 1, PAGE_TREE = 2, COURIER_FONT = 3, SYMBOL_FONT = 4, INFO = 5;
constexpr int FIRST_PAGE_OBJECT = 6;
constexpr int OBJECTS_PER_PAGE = 3;
constexpr int MAX_PDF_PAGES = MAX_STATEMENTS + 1;  // a page begins only before a statement
constexpr int MAX_OBJECTS = FIRST_PAGE_OBJECT + OBJECTS_PER_PAGE * MAX_PDF_PAGES;

// Where the bytes have got to on the page.
struct PageCursor {
    bool open;
    int line;
    int column;
};

struct Measure {
    PageCursor at;
    int columns;  // longest line
    int lines;    // longest page, to its last line holding something
};

struct PdfState {
    PageCursor at;
    long offset;                // bytes written so far
    long object_at[MAX_OBJECTS];
    int pages;
    long stream_start;
    bool run_open;              // a string of Courier text is open
    int font;                   // the font the page's text is set in now
    long size;                  // font size, hundredths of a point
    long advance, leading, left, top;
    bool overflow;
};

// The counting pass's measure, taken afresh for each document, and the PDF
// being written with its cross-reference table. The table has room for a
// page per statement, so the state stays apart from the paper job's and in
// the zeroed data rather than in the program file.
Measure measure;
PdfState pdf;

// What a byte does to the cursor.
enum Step { STEP_PAGE_END, STEP_LINE, STEP_MOVE, STEP_GLYPH };

Step advance(PageCursor& at, unsigned char c) {
    if (c == '\f') return STEP_PAGE_END;
    if (c == '\n') {
        ++at.line;
        at.column = 0;
        return STEP_LINE;
    }
    if (c == '\r') {
        at.column = 0;
        return STEP_MOVE;
    }
    if (c == '\t') {
        at.column = (at.column / TAB_WIDTH + 1) * TAB_WIDTH;
        return STEP_MOVE;
    }
    return STEP_GLYPH;
}

void put(const char* s, size_t n) {
    out_raw(s, static_cast<int>(n));
    pdf.offset += static_cast<long>(n);
}

void put(const char* s) { put(s, std::strlen(s)); }

// The compiler checks each format against its arguments.
__attribute__((format(printf, 1, 2))) void put_format(const char* format, ...) {
    char text[96];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n > 0) put(text, std::min(static_cast<size_t>(n), sizeof text - 1));
}

// A number in hundredths as PDF writes it, whatever the locale's decimal sign.
void put_number(long hundredths) {
    put_format("%ld.%02ld ", hundredths / 100, hundredths % 100);
}

void begin_object(int number) {
    if (number < MAX_OBJECTS) pdf.object_at[number] = pdf.offset;
    put_format("%d 0 obj\n", number);
}

int page_object(int page) { return FIRST_PAGE_OBJECT + OBJECTS_PER_PAGE * page; }

void close_run() {
    if (pdf.run_open) put(") Tj\n");
    pdf.run_open = false;
}

void select_font(int font) {
    if (font == pdf.font) return;
    put(font == PDF_SYMBOL ? "/F2 " : "/F1 ");
    put_number(pdf.size);
    put("Tf\n");
    pdf.font = font;
}

void open_page() {
    if (pdf.pages >= MAX_PDF_PAGES) pdf.overflow = true;
    const int page = pdf.overflow ? MAX_PDF_PAGES - 1 : pdf.pages;
    begin_object(page_object(page) + 1);
    put_format("<< /Length %d 0 R >>\nstream\n", page_object(page) + 2);
    pdf.stream_start = pdf.offset;
    put("BT\n");
    pdf.font = -1;
    select_font(PDF_COURIER);
    pdf.at = PageCursor{true, 0, 0};
}

void close_page() {
    close_run();
    put("ET\n");
    const long length = pdf.offset - pdf.stream_start;
    put("endstream\nendobj\n");
    const int object = page_object(pdf.overflow ? MAX_PDF_PAGES - 1 : pdf.pages);
    begin_object(object + 2);
    put_format("%ld\nendobj\n", length);
    begin_object(object);
    put_format("<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %ld.%02ld ", PAGE_TREE,
               PAGE_WIDTH / 100, PAGE_WIDTH % 100);
    put_format("%ld.%02ld] /Resources << /Font << /F1 %d 0 R ", PAGE_HEIGHT / 100,
               PAGE_HEIGHT % 100, COURIER_FONT);
    put_format("/F2 %d 0 R >> >> /Contents %d 0 R >>\nendobj\n", SYMBOL_FONT, object + 1);
    if (!pdf.overflow) ++pdf.pages;
    pdf.at.open = false;
}

// A glyph at the cursor: Courier glyphs run on in one string; a Symbol
// glyph, whose width is not Courier's, stands alone at its cell.
void put_pdf_glyph(unsigned char c) {
    const PdfGlyph g = pdf_glyph(c);
    if (g.code == ' ' && g.font == PDF_COURIER) {
        close_run();
        return;
    }
    if (!pdf.run_open || g.font != PDF_COURIER) {
        close_run();
        select_font(g.font);
        put("1 0 0 1 ");
        put_number(pdf.left + pdf.advance * pdf.at.column);
        put_number(pdf.top - pdf.leading * pdf.at.line);
        put("Tm (");
        pdf.run_open = true;
    }
    if (g.code == '(' || g.code == ')' || g.code == '\\') {
        const char escaped[] = {'\\', static_cast<char>(g.code)};
        put(escaped, sizeof escaped);
    } else if (g.code < 0x20 || g.code >= 0x7F) {
        put_format("\\%03o", static_cast<unsigned>(g.code));
    } else {
        const char plain = static_cast<char>(g.code);
        put(&plain, 1);
    }
    if (g.font == PDF_SYMBOL) close_run();
}

// The examination reference as the document's title, in UTF-16.
void put_title(const char* title) {
    put("<< /Title <FEFF");
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(title); *p; ++p)
        put_format("%04X", static_cast<unsigned>(CP437_TO_UNICODE[*p]));
    put("> /Producer (ktentti) >>\nendobj\n");
}

// Half away from zero, for the positive measures here: the program then
// needs nothing of the maths library, which would cost every run a quarter
// of a MiB of resident memory.
long rounded(double positive) { return static_cast<long>(positive + 0.5); }

// The font size that fits the longest line across and the longest page down.
void choose_size() {
    const int columns = measure.columns > LEAST_COLUMNS ? measure.columns : LEAST_COLUMNS;
    const int lines = measure.lines > LEAST_LINES ? measure.lines : LEAST_LINES;
    const double across = (PAGE_WIDTH - 2 * MARGIN) / (COURIER_ADVANCE * columns);
    const double down = (PAGE_HEIGHT - 2 * MARGIN) / (LEADING * lines);
    pdf.size = rounded(across < down ? across : down);
    if (pdf.size > LARGEST_SIZE) pdf.size = LARGEST_SIZE;
    pdf.advance = rounded(pdf.size * COURIER_ADVANCE);
    pdf.leading = rounded(pdf.size * LEADING);
    pdf.left = (PAGE_WIDTH - pdf.advance * columns) / 2;
    pdf.top = PAGE_HEIGHT - MARGIN - rounded(pdf.size * ASCENT);
}

}  // namespace

void pdf_measure_reset() { measure = Measure{}; }

void pdf_measure(unsigned char c) {
    PageCursor& at = measure.at;
    switch (advance(at, c)) {
    case STEP_PAGE_END: at = PageCursor{}; return;
    case STEP_GLYPH:
        ++at.column;
        if (at.column > measure.columns) measure.columns = at.column;
        if (at.line + 1 > measure.lines) measure.lines = at.line + 1;
        return;
    default: return;
    }
}

void pdf_begin(const char* title) {
    pdf = PdfState{};
    choose_size();
    put("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    begin_object(CATALOG);
    put_format("<< /Type /Catalog /Pages %d 0 R >>\nendobj\n", PAGE_TREE);
    begin_object(COURIER_FONT);
    put("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>\nendobj\n");
    begin_object(SYMBOL_FONT);
    put("<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>\nendobj\n");
    begin_object(INFO);
    put_title(title);
}

void pdf_put(unsigned char c) {
    switch (advance(pdf.at, c)) {
    case STEP_PAGE_END:
        if (!pdf.at.open) open_page();
        close_page();
        return;
    case STEP_GLYPH:
        if (!pdf.at.open) open_page();
        put_pdf_glyph(c);
        ++pdf.at.column;
        return;
    default: close_run(); return;
    }
}

int pdf_end() {
    if (pdf.at.open || pdf.pages == 0) {
        if (!pdf.at.open) open_page();
        close_page();
    }
    begin_object(PAGE_TREE);
    put("<< /Type /Pages /Kids [");
    for (int page = 0; page < pdf.pages; ++page) put_format("%d 0 R ", page_object(page));
    put_format("] /Count %d >>\nendobj\n", pdf.pages);
    const long xref = pdf.offset;
    const int objects = page_object(pdf.pages);
    put_format("xref\n0 %d\n0000000000 65535 f \n", objects);
    for (int n = 1; n < objects; ++n) put_format("%010ld 00000 n \n", pdf.object_at[n]);
    put_format("trailer\n<< /Size %d /Root %d 0 R /Info %d 0 R >>\n", objects, CATALOG, INFO);
    put_format("startxref\n%ld\n%%%%EOF\n", xref);
    return pdf.overflow ? -1 : 0;
}

// The measure is taken for every document (the count of its pages needs no
// more), and sizes the PDF's font.
static void measure_from_the_start(const char*) { pdf_measure_reset(); }
static int measured() { return 0; }

const DocumentSink PDF_SINK{pdf_begin, pdf_put, pdf_end, true};
const DocumentSink MEASURING_SINK{measure_from_the_start, pdf_measure, measured, false};

}  // namespace kt
