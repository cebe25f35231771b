// The characters of a document as the PDF's two fonts know them. Courier in
// WinAnsiEncoding holds ASCII, the letters of Finnish and Swedish and most
// of code page 437's upper half; Symbol holds its Greek letters and
// mathematical signs. The box-drawing and block characters are in neither:
// they become the ASCII lines and corners that draw the same box, one
// character per cell, so that columns stay where the text file has them.
#include "paper/paper.h"
#include "platform/cp437.h"

namespace kt {

namespace {

struct SymbolGlyph {
    char32_t unicode;
    unsigned char code;  // in the Symbol font's own encoding
};

constexpr SymbolGlyph SYMBOL_GLYPHS[] = {
    {0x03B1, 0x61}, {0x0393, 0x47}, {0x03C0, 0x70}, {0x03A3, 0x53}, {0x03C3, 0x73},
    {0x03C4, 0x74}, {0x03A6, 0x46}, {0x0398, 0x51}, {0x03A9, 0x57}, {0x03B4, 0x64},
    {0x221E, 0xA5}, {0x03C6, 0x66}, {0x03B5, 0x65}, {0x2229, 0xC7}, {0x2261, 0xBA},
    {0x2265, 0xB3}, {0x2264, 0xA3}, {0x2320, 0xF3}, {0x2321, 0xF5}, {0x2248, 0xBB},
    {0x2219, 0xD7}, {0x221A, 0xD6},
};

// Box drawing U+2500..U+257F and blocks U+2580..U+25A0, drawn in ASCII.
char box_fallback(char32_t u) {
    switch (u) {
    case 0x2500: return '-';
    case 0x2550: return '=';
    case 0x2502: case 0x2551: return '|';
    default: break;
    }
    if (u >= 0x2500 && u < 0x2580) return '+';
    if (u >= 0x2580 && u <= 0x25A0) return '#';
    return 0;
}

// The rest of code page 437 that neither font holds.
char other_fallback(char32_t u) {
    switch (u) {
    case 0x20A7: return 'P';  // peseta
    case 0x2310: return '-';  // reversed not
    case 0x207F: return 'n';  // superscript n
    default: return '?';
    }
}

}  // namespace

PdfGlyph pdf_glyph(unsigned char c) {
    // Control bytes in a text have no picture on paper.
    if (c < 0x20 || c == 0x7F) return {PDF_COURIER, ' '};
    const char32_t u = CP437_TO_UNICODE[c];
    if (u < 0x7F || (u >= 0xA0 && u <= 0xFF)) return {PDF_COURIER, static_cast<unsigned char>(u)};
    if (u == 0x0192) return {PDF_COURIER, 0x83};  // florin, in WinAnsi's own range
    for (const SymbolGlyph& g : SYMBOL_GLYPHS)
        if (g.unicode == u) return {PDF_SYMBOL, g.code};
    const char box = box_fallback(u);
    return {PDF_COURIER, static_cast<unsigned char>(box ? box : other_fallback(u))};
}

}  // namespace kt
