// The code page at the boundary: every glyph survives UTF-8 and back.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace kt {
namespace {

TEST(Utf8Encode, WritesOneToFourBytes) {
    struct Case {
        char32_t cp;
        std::string utf8;
    } cases[] = {
        {U'A', "A"},
        {0x00, std::string(1, '\0')},
        {0x7F, "\x7f"},
        {0xE4, "\xc3\xa4"},          // ä
        {0x7FF, "\xdf\xbf"},
        {0x800, "\xe0\xa0\x80"},
        {0x2554, "\xe2\x95\x94"},    // ╔
        {0xFFFF, "\xef\xbf\xbf"},
        {0x1F600, "\xf0\x9f\x98\x80"},
    };
    for (const Case& c : cases) {
        char out[4];
        int n = utf8_encode(c.cp, out);
        EXPECT_EQ(std::string(out, static_cast<size_t>(n)), c.utf8) << std::hex << static_cast<long>(c.cp);
    }
}

TEST(Utf8Encode, EveryCp437GlyphComesBackAsItsByte) {
    for (int b = 0; b < 256; ++b) {
        char out[4];
        int n = utf8_encode(CP437_TO_UNICODE[b], out);
        size_t pos = 0;
        long cp = utf8_decode(out, static_cast<size_t>(n), pos);
        EXPECT_EQ(pos, static_cast<size_t>(n)) << b;
        EXPECT_EQ(cp, static_cast<long>(CP437_TO_UNICODE[b])) << b;
        if (b >= 0x80) {
            EXPECT_EQ(unicode_to_cp437(static_cast<char32_t>(cp)), b) << b;
        }
    }
}

TEST(Cp437Literal, ScandinavianLettersAndBoxDrawing) {
    EXPECT_STREQ("äöåÄÖÅü"_cp, "\x84\x94\x86\x8e\x99\x8f\x81");
    EXPECT_STREQ("╔═╗│"_cp, "\xc9\xcd\xbb\xb3");
}

}  // namespace
}  // namespace kt
