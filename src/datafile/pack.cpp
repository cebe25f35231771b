// Data file images: packing UTF-8 text, judging an image by the reader's
// rules, and turning the data back into UTF-8 text.
#include <cstdio>

#include "datafile/datafile.h"

namespace kt {

static bool refuse(PackError& error, long line, long column, const char* reason) {
    error.line = line;
    error.column = column;
    error.reason = reason;
    return false;
}

// The length of the UTF-8 sequence that a lead byte begins, 0 if none.
static int sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// The code point of the UTF-8 sequence at pos, which is moved past it; -1
// when the sequence is malformed, overlong, a surrogate or beyond U+10FFFF.
static long decode_strict(std::string_view utf8, size_t& pos) {
    size_t start = pos;
    long cp = utf8_decode(utf8.data(), utf8.size(), pos);
    int length = sequence_length(static_cast<unsigned char>(utf8[start]));
    static constexpr long SHORTEST[5] = {0, 0, 0x80, 0x800, 0x10000};
    bool malformed = cp < 0 || pos - start != static_cast<size_t>(length) ||
                     cp < SHORTEST[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF);
    return malformed ? -1 : cp;
}

// What Windows editors put before UTF-8 text: no character of it.
constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr long BYTE_ORDER_MARK_CP = 0xFEFF;

bool pack_data(std::string_view utf8, std::string& out, PackError& error) {
    std::string image;
    long line = 1, column = 1;
    size_t pos = utf8.substr(0, BYTE_ORDER_MARK.size()) == BYTE_ORDER_MARK ? BYTE_ORDER_MARK.size() : 0;
    const size_t n = utf8.size();
    while (pos < n) {
        char c = utf8[pos];
        if (c == '\n' || (c == '\r' && pos + 1 < n && utf8[pos + 1] == '\n')) {
            image += "\r\n";
            pos += c == '\r' ? 2 : 1;
            ++line;
            column = 1;
            continue;
        }
        // The reader drops carriage returns, so a lone one would not come back.
        if (c == '\r') return refuse(error, line, column, "carriage return without a line feed");
        if (c == static_cast<char>(END_BYTE))
            return refuse(error, line, column, "the end byte 0x1A (Ctrl-Z) cannot stand in the text");
        long cp = decode_strict(utf8, pos);
        if (cp < 0) return refuse(error, line, column, "malformed UTF-8");
        if (cp == BYTE_ORDER_MARK_CP)
            return refuse(error, line, column, "a byte-order mark (U+FEFF) can only begin the file");
        int b = unicode_to_cp437(static_cast<char32_t>(cp));
        if (b < 0) {
            char reason[64];
            std::snprintf(reason, sizeof reason, "character U+%04lX is not in code page 437", cp);
            return refuse(error, line, column, reason);
        }
        image += static_cast<char>(b);
        ++column;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(image.data());
    if (long cut = first_long_line(data, static_cast<long>(image.size()))) {
        char reason[80];
        std::snprintf(reason, sizeof reason, "the line is longer than %d bytes, the most ktentti reads of a line",
                      SOURCE_LINE_MAX);
        return refuse(error, cut, SOURCE_LINE_MAX + 1, reason);
    }
    uint16_t sum = data_checksum(data, static_cast<long>(image.size()));
    image += static_cast<char>(END_BYTE);
    image += static_cast<char>(sum >> 8);
    image += static_cast<char>(sum & 0xFF);
    out = std::move(image);
    return true;
}

ImageCheck check_data_image(const uint8_t* image, long size) {
    long n = 0;
    while (n < size && image[n] != END_BYTE) ++n;
    ImageCheck check{IMAGE_NO_END_BYTE, n, 0, 0, data_checksum(image, n)};
    if (n == size) return check;
    int high = n + 1 < size ? image[n + 1] : -1;
    int low = n + 2 < size ? image[n + 2] : -1;
    check.extra_bytes = size > n + 3 ? size - (n + 3) : 0;
    if (low >= 0) check.stored = static_cast<uint16_t>(high * 256 + low);
    check.verdict = trailer_verdict(high, low, check.extra_bytes > 0, check.computed);
    return check;
}

long first_long_line(const uint8_t* data, long size) {
    long line = 1;
    int length = 0;
    for (long i = 0; i < size && data[i] != END_BYTE; ++i) {
        if (data[i] == '\n') {
            ++line;
            length = 0;
        } else if (data[i] != '\r' && ++length > SOURCE_LINE_MAX) {
            return line;
        }
    }
    return 0;
}

std::string describe_image_check(const ImageCheck& check) {
    char text[96];
    switch (check.verdict) {
    case IMAGE_GOOD: return "good";
    case IMAGE_NO_END_BYTE: return "missing end byte";
    case IMAGE_TRAILER_INCOMPLETE: return "incomplete trailer";
    case IMAGE_BYTES_AFTER_TRAILER:
        std::snprintf(text, sizeof text, "%ld %s after the trailer (the first end byte is at offset %ld)",
                      check.extra_bytes, check.extra_bytes == 1 ? "byte" : "bytes", check.data_length);
        return text;
    case IMAGE_WRONG_SUM:
        std::snprintf(text, sizeof text, "wrong sum (stored 0x%04X, computed 0x%04X)",
                      static_cast<unsigned>(check.stored), static_cast<unsigned>(check.computed));
        return text;
    }
    return "unknown";
}

std::string unpack_data(const uint8_t* image, long size) {
    std::string text;
    for (long i = 0; i < size && image[i] != END_BYTE; ++i) {
        uint8_t b = image[i];
        if (b == '\r' && i + 1 < size && image[i + 1] == '\n') continue;  // CR LF: the LF follows
        // ASCII stands for itself; the upper half through the screen's glyphs.
        char32_t cp = b < 0x80 ? b : CP437_TO_UNICODE[b];
        char u[4];
        text.append(u, static_cast<size_t>(utf8_encode(cp, u)));
    }
    return text;
}

}  // namespace kt
