// Packing UTF-8 text into data file images, judging images by the reader's
// rules, and unpacking them back.
#include <gtest/gtest.h>

#include <string>

#include "datafile/datafile.h"
#include "support/data_fixture.h"

namespace kt {
namespace {

using test::CaseName;

const uint8_t* bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }
long size(const std::string& s) { return static_cast<long>(s.size()); }

ImageCheck check(const std::string& image) { return check_data_image(bytes(image), size(image)); }

// The trailer of data, summed here independently of the code under test.
std::string trailer_of(const std::string& data) {
    unsigned sum = 0x4B4D;
    for (unsigned char c : data) sum += c;
    return std::string("\x1a") + static_cast<char>((sum >> 8) & 0xFF) + static_cast<char>(sum & 0xFF);
}

struct PackCase {
    const char* name;
    std::string source;  // UTF-8
    std::string data;    // the CP437 data bytes expected before the trailer
};
void PrintTo(const PackCase& c, std::ostream* os) { *os << c.name; }

class Pack : public ::testing::TestWithParam<PackCase> {};

TEST_P(Pack, GivesTheseBytesAndTheTrailer) {
    const PackCase& c = GetParam();
    std::string out = "old";
    PackError error;
    ASSERT_TRUE(pack_data(c.source, out, error)) << error.reason;
    EXPECT_EQ(c.data + trailer_of(c.data), out);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Pack,
    ::testing::Values(
        PackCase{"empty", "", ""},
        PackCase{"lf_becomes_cr_lf", "ab\ncd\n", "ab\r\ncd\r\n"},
        PackCase{"cr_lf_stays_cr_lf", "ab\r\ncd\r\n", "ab\r\ncd\r\n"},
        PackCase{"mixed_line_ends", "a\r\n\nb", "a\r\n\r\nb"},
        PackCase{"last_line_without_lf", "vika", "vika"},
        PackCase{"finnish_and_swedish_letters", "äöåüÄÖÅé", "\x84\x94\x86\x81\x8e\x99\x8f\x82"},
        PackCase{"box_drawing_and_symbols", "│─═╔ ±°½", "\xb3\xc4\xcd\xc9 \xf1\xf8\xab"},
        PackCase{"tab_and_form_feed_kept", "a\tb\fc", "a\tb\fc"},
        PackCase{"nbsp_is_ff", "\u00a0", "\xff"},
        // As Windows editors write UTF-8: the mark is no character.
        PackCase{"leading_byte_order_mark_skipped", "\ufeffab\n", "ab\r\n"},
        PackCase{"byte_order_mark_alone", "\ufeff", ""}),
    CaseName{});

struct RefuseCase {
    const char* name;
    std::string source;
    long line;
    long column;
    const char* reason;
};
void PrintTo(const RefuseCase& c, std::ostream* os) { *os << c.name; }

class Refuse : public ::testing::TestWithParam<RefuseCase> {};

TEST_P(Refuse, NamesLineColumnAndReasonAndLeavesOutAlone) {
    const RefuseCase& c = GetParam();
    std::string out = "old";
    PackError error;
    EXPECT_FALSE(pack_data(c.source, out, error));
    EXPECT_EQ(c.line, error.line);
    EXPECT_EQ(c.column, error.column);
    EXPECT_EQ(c.reason, error.reason);
    EXPECT_EQ("old", out);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Refuse,
    ::testing::Values(
        RefuseCase{"euro_sign", "ab\nää€x", 2, 3, "character U+20AC is not in code page 437"},
        RefuseCase{"emoji", "x\U0001F600", 1, 2, "character U+1F600 is not in code page 437"},
        RefuseCase{"byte_order_mark_inside", "ab\ufeffc", 1, 3, "a byte-order mark (U+FEFF) can only begin the file"},
        RefuseCase{"second_byte_order_mark", "\ufeff\ufeffc", 1, 1,
                   "a byte-order mark (U+FEFF) can only begin the file"},
        RefuseCase{"end_byte", "ab\r\nc\x1a", 2, 2, "the end byte 0x1A (Ctrl-Z) cannot stand in the text"},
        RefuseCase{"lone_cr", "ab\rcd", 1, 3, "carriage return without a line feed"},
        RefuseCase{"cr_at_the_end", "ab\r", 1, 3, "carriage return without a line feed"},
        RefuseCase{"latin1_byte", "p\xe4iv\xe4", 1, 2, "malformed UTF-8"},
        RefuseCase{"truncated_sequence", "ab\xc3", 1, 3, "malformed UTF-8"},
        RefuseCase{"stray_continuation", "\x80", 1, 1, "malformed UTF-8"},
        RefuseCase{"overlong_nul", "a\xc0\x80", 1, 2, "malformed UTF-8"},
        RefuseCase{"overlong_slash", "\xe0\x80\xaf", 1, 1, "malformed UTF-8"},
        RefuseCase{"surrogate", "\xed\xa0\x80", 1, 1, "malformed UTF-8"},
        RefuseCase{"beyond_unicode", "\xf4\x90\x80\x80", 1, 1, "malformed UTF-8"}),
    CaseName{});

// ---- Judging images --------------------------------------------------------------

struct VerdictCase {
    const char* name;
    std::string image;
    ImageVerdict verdict;
    const char* description;
};
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class Verdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdict, JudgesTheImage) {
    const VerdictCase& c = GetParam();
    ImageCheck result = check(c.image);
    EXPECT_EQ(c.verdict, result.verdict);
    EXPECT_EQ(c.description, describe_image_check(result));
}

INSTANTIATE_TEST_SUITE_P(
    Images, Verdict,
    ::testing::Values(
        VerdictCase{"good", "ab" + trailer_of("ab"), IMAGE_GOOD, "good"},
        VerdictCase{"only_the_trailer", "\x1aKM", IMAGE_GOOD, "good"},
        VerdictCase{"empty", "", IMAGE_NO_END_BYTE, "missing end byte"},
        VerdictCase{"no_end_byte", "abc\r\n", IMAGE_NO_END_BYTE, "missing end byte"},
        VerdictCase{"end_byte_alone", "ab\x1a", IMAGE_TRAILER_INCOMPLETE, "incomplete trailer"},
        VerdictCase{"one_trailer_byte", "ab\x1aK", IMAGE_TRAILER_INCOMPLETE, "incomplete trailer"},
        VerdictCase{"one_byte_after", "ab" + trailer_of("ab") + "\n", IMAGE_BYTES_AFTER_TRAILER,
                    "1 byte after the trailer (the first end byte is at offset 2)"},
        VerdictCase{"end_byte_inside", "ab" + trailer_of("ab") + "cd", IMAGE_BYTES_AFTER_TRAILER,
                    "2 bytes after the trailer (the first end byte is at offset 2)"},
        VerdictCase{"wrong_sum", "ab\x1a\x12\x34", IMAGE_WRONG_SUM,
                    "wrong sum (stored 0x1234, computed 0x4C10)"}),
    CaseName{});

const char* const SAMPLE =
    "01001 + Radioamatööri saa käyttää taajuutta 144 MHz.\n"
    "03002 - Kutsu│═ ½ ±\n\tsisennys\n\nvika rivi";

// Whatever single byte of a packed image changes, the image is no longer
// good: a data byte, the end byte or either trailer byte, to any other value.
TEST(Verify, EverySingleByteChangeIsReported) {
    std::string image = test::pack_text(SAMPLE);
    ASSERT_EQ(IMAGE_GOOD, check(image).verdict);
    for (size_t i = 0; i < image.size(); ++i) {
        for (int v = 0; v < 256; ++v) {
            if (static_cast<char>(v) == image[i]) continue;
            std::string changed = image;
            changed[i] = static_cast<char>(v);
            ASSERT_NE(IMAGE_GOOD, check(changed).verdict) << "byte " << i << " to " << v;
        }
    }
}

TEST(Verify, TruncatedOrExtendedImagesAreReported) {
    std::string image = test::pack_text(SAMPLE);
    for (size_t n = 0; n < image.size(); ++n)
        ASSERT_NE(IMAGE_GOOD, check(image.substr(0, n)).verdict) << n;
    EXPECT_EQ(IMAGE_BYTES_AFTER_TRAILER, check(image + '\0').verdict);
}

// ---- Unpacking ------------------------------------------------------------------

TEST(Unpack, GivesUtf8WithLfLineEnds) {
    std::string image = test::pack_text("äö\r\nå\n\tx");
    EXPECT_EQ("äö\nå\n\tx", unpack_data(bytes(image), size(image)));
}

TEST(Unpack, ThenPackGivesTheSameBytes) {
    std::string image = test::pack_text(SAMPLE);
    std::string again = test::pack_text(unpack_data(bytes(image), size(image)));
    EXPECT_EQ(image, again);
}

// Every byte that may stand in a packed text comes back as itself: ASCII
// (control characters too, 0x7F included) and the whole upper half.
TEST(Unpack, EveryDataByteSurvivesTheRoundTrip) {
    std::string data;
    for (int b = 0; b < 256; ++b) {
        if (b != 0x1A && b != '\r' && b != '\n') data += static_cast<char>(b);
        if (b == 0x7F) data += "\r\n";  // no line longer than the program reads
    }
    data += "\r\n";
    std::string image = data + trailer_of(data);
    ASSERT_EQ(IMAGE_GOOD, check(image).verdict);
    std::string text = unpack_data(bytes(image), size(image));
    EXPECT_EQ(image, test::pack_text(text));
}

TEST(Unpack, StopsAtTheEndByte) {
    std::string image = "ab" + trailer_of("ab");
    EXPECT_EQ("ab", unpack_data(bytes(image), size(image)));
}

TEST(Checksum, StartsAt4B4DAndWrapsAt16Bits) {
    EXPECT_EQ(0x4B4D, data_checksum(nullptr, 0));
    std::string ff(300, '\xff');
    EXPECT_EQ((0x4B4D + 300 * 0xFF) & 0xFFFF, data_checksum(bytes(ff), size(ff)));
}

}  // namespace
}  // namespace kt
