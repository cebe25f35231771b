// The checksummed reader with tiny files: trailer values, block edges, what
// may follow the trailer, the state after the end, and read-only marking.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "datafile/datafile.h"
#include "support/linux_only.h"
#include "support/data_fixture.h"

namespace kt {
namespace {

using test::CaseName;

using test::image_of;
using test::sum_of;

class Reader : public test::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        umask(022);  // new files are 0644
    }
    // Every byte up to the end, or up to the rejection.
    std::string read_all() {
        std::string got;
        int b;
        while ((b = next_file_byte()) != -1) {
            EXPECT_GE(b, 0);
            EXPECT_LE(b, 255);
            got += static_cast<char>(b);
        }
        return got;
    }
    int mode_of(const char* name) {
        struct stat st;
        return stat(dir.file(name).c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    }
};

// Data whose sum is target: bytes of 0xFF, then one for the rest (never
// the end byte itself).
std::string data_with_sum(unsigned target) {
    std::string data;
    unsigned distance = (target - 0x4B4D) & 0xFFFF;
    for (; distance > 0xFF; distance -= 0xFF) data += '\xff';
    if (distance == 0x1A)
        data += "\x10\x0a";
    else if (distance > 0)
        data += static_cast<char>(distance);
    return data;
}

struct GoodCase {
    const char* name;
    std::string data;
};
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class GoodFile : public Reader, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(GoodFile, HandsOutEveryDataByteAndEndsClosed) {
    const GoodCase& c = GetParam();
    ASSERT_EQ(std::string::npos, c.data.find('\x1a'));
    open_bytes(image_of(c.data));
    EXPECT_EQ(c.data, read_all());
    EXPECT_EQ(0, datafile.read_count);
    EXPECT_EQ(NO_FILE, datafile.data_file);
    EXPECT_EQ(sum_of(c.data), datafile.running_checksum);
}

std::string block_of(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += static_cast<char>('a' + i % 26);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Images, GoodFile,
    ::testing::Values(
        GoodCase{"only_the_trailer", ""},
        GoodCase{"text_with_line_ends", "01001 + Teksti\r\n"},
        GoodCase{"data_byte_ff_is_255", "\xff\xfe\x80\x00\x01"},
        GoodCase{"trailer_low_byte_ff", data_with_sum(0x4BFF)},
        GoodCase{"trailer_high_byte_ff", data_with_sum(0xFF10)},
        GoodCase{"trailer_both_bytes_ff", data_with_sum(0xFFFF)},
        // Where the end byte falls against the reader's blocks.
        GoodCase{"end_byte_last_of_a_block", block_of(READ_BUFFER_SIZE - 1)},
        GoodCase{"end_byte_second_last_of_a_block", block_of(READ_BUFFER_SIZE - 2)},
        GoodCase{"trailer_ends_a_block", block_of(READ_BUFFER_SIZE - 3)},
        GoodCase{"end_byte_first_of_a_block", block_of(READ_BUFFER_SIZE)},
        GoodCase{"several_blocks", block_of(3 * READ_BUFFER_SIZE + 100)}),
    CaseName{});

TEST(SumFixtures, HaveTheSumsTheyAreNamedAfter) {
    for (unsigned target : {0x4BFFu, 0xFF10u, 0xFFFFu, 0x4B67u}) {
        std::string data = data_with_sum(target);
        EXPECT_EQ(target, sum_of(data));
        EXPECT_EQ(std::string::npos, data.find('\x1a'));
    }
}

struct BadCase {
    const char* name;
    std::string image;
    std::string handed_out;  // the bytes returned before the rejection
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadFile : public Reader, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadFile, IsRejectedAfterItsDataAndNotMarked) {
    KT_LINUX_ONLY("a read-only file is removed");
    const BadCase& c = GetParam();
    open_bytes(c.image);
    std::string got;
    int b;
    while ((b = next_file_byte()) != -1) got += static_cast<char>(b);
    EXPECT_TRUE(datafile.rejected);
    EXPECT_EQ(c.handed_out, got);
    EXPECT_EQ(NO_FILE, datafile.data_file);
    EXPECT_EQ(0644, mode_of("TEST"));
    EXPECT_EQ(-1, next_file_byte());  // nothing more after a rejection
}

std::string with_trailer(const std::string& data, unsigned sum) {
    return data + '\x1a' + static_cast<char>((sum >> 8) & 0xFF) + static_cast<char>(sum & 0xFF);
}

INSTANTIATE_TEST_SUITE_P(
    Images, BadFile,
    ::testing::Values(
        BadCase{"empty_file", "", ""},
        BadCase{"no_end_byte", "abc\r\n", "abc\r\n"},
        BadCase{"no_end_byte_over_a_block", block_of(READ_BUFFER_SIZE + 52),
                block_of(READ_BUFFER_SIZE + 52)},
        BadCase{"end_byte_alone", "ab\x1a", "ab"},
        BadCase{"one_trailer_byte", "ab\x1a\x4b", "ab"},
        BadCase{"one_extra_byte", image_of("ab") + "x", "ab"},
        BadCase{"line_end_after_trailer", image_of("ab") + "\r\n", "ab"},
        BadCase{"extra_byte_in_next_block", image_of(block_of(READ_BUFFER_SIZE - 3)) + "\n",
                block_of(READ_BUFFER_SIZE - 3)},
        BadCase{"low_byte_one_off", with_trailer("ab", sum_of("ab") + 1), "ab"},
        BadCase{"high_byte_one_off", with_trailer("ab", sum_of("ab") + 0x100), "ab"},
        BadCase{"bytes_swapped", with_trailer("", 0x4D4B), ""},
        BadCase{"end_byte_inside_the_data", image_of("ab") + "cd", "ab"}),
    CaseName{});

TEST_F(Reader, ClosedReaderGivesMinusOne) {
    EXPECT_EQ(-1, next_file_byte());
    EXPECT_EQ(-1, next_file_byte());
}

TEST_F(Reader, AfterAGoodEndFurtherCallsTouchNoFile) {
    KT_LINUX_ONLY("a read-only file is removed");
    open_text("a\n");
    EXPECT_EQ("a\r\n", read_all());
    // The file is gone, and a rejection would throw: neither matters now.
    ASSERT_EQ(0, std::remove(dir.file("TEST").c_str()));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(-1, next_file_byte());
    EXPECT_EQ(NO_FILE, datafile.data_file);
}

TEST_F(Reader, OpeningResetsTheReaderAndRemembersNameAndPath) {
    set_colors(13, 4);
    open_text("xyz", "RAMAAR");
    EXPECT_EQ(READ_BUFFER_SIZE, datafile.read_count);
    EXPECT_EQ(READ_BUFFER_SIZE, datafile.read_pos);
    EXPECT_EQ(CHECKSUM_START, datafile.running_checksum);
    EXPECT_STREQ("RAMAAR", datafile.data_file_name);
    EXPECT_EQ(dir.file("RAMAAR"), datafile.data_file_path);
    EXPECT_EQ(7, console.current_foreground);  // colors 7 on 0 for the caller
    EXPECT_EQ(0, console.current_background);
    read_all();
    EXPECT_STREQ("RAMAAR", datafile.data_file_name);  // both outlive the file
    EXPECT_EQ(dir.file("RAMAAR"), datafile.data_file_path);
}

TEST_F(Reader, AnAbandonedFileIsClosedByTheNextOpen) {
    KT_LINUX_ONLY("a read-only file is removed");
    open_text("first file\n", "ONE");
    EXPECT_EQ('f', next_file_byte());
    open_text("second\n", "TWO");
    EXPECT_EQ("second\r\n", read_all());
    EXPECT_EQ(0644, mode_of("ONE"));  // never read to its end: not marked
    EXPECT_EQ(0444, mode_of("TWO"));
}

TEST_F(Reader, CloseDataFileEndsTheReading) {
    KT_LINUX_ONLY("a read-only file is removed");
    open_text("abc\n");
    EXPECT_EQ('a', next_file_byte());
    close_data_file();
    EXPECT_EQ(NO_FILE, datafile.data_file);
    EXPECT_EQ(-1, next_file_byte());
    EXPECT_EQ(0644, mode_of("TEST"));
}

TEST_F(Reader, MissingFileGivesMinusOneAndLeavesTheReaderClosed) {
    EXPECT_EQ(-1, open_statement_file("RAMAAR"));
    EXPECT_EQ(0, datafile.read_count);
    EXPECT_EQ(NO_FILE, datafile.data_file);
    EXPECT_EQ(0, keys.beeps());
}

// ---- Read-only marking ---------------------------------------------------------

struct ModeCase {
    const char* name;
    int before;
    int after;
};
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class Marking : public Reader, public ::testing::WithParamInterface<ModeCase> {};

// Only the write permission goes, and only once the whole file was good.
TEST_P(Marking, RemovesTheWriteBitsOnly) {
    KT_LINUX_ONLY("POSIX permission bits");
    const ModeCase& c = GetParam();
    std::string path = test::write_data_file(dir.path(), "TEST", "sisältö\n");
    ASSERT_EQ(0, chmod(path.c_str(), static_cast<mode_t>(c.before)));
    ASSERT_EQ(0, open_statement_file("TEST"));
    EXPECT_EQ(c.before, mode_of("TEST"));  // nothing changes while reading
    read_all();
    EXPECT_EQ(c.after, mode_of("TEST"));
    // A second good read finds it read-only and leaves it so.
    ASSERT_EQ(0, open_statement_file("TEST"));
    read_all();
    EXPECT_EQ(c.after, mode_of("TEST"));
}

INSTANTIATE_TEST_SUITE_P(Modes, Marking,
                         ::testing::Values(ModeCase{"ordinary", 0644, 0444},
                                           ModeCase{"owner_only", 0600, 0400},
                                           ModeCase{"executable_bits_stay", 0755, 0555},
                                           ModeCase{"already_read_only", 0555, 0555},
                                           ModeCase{"already_owner_read_only", 0400, 0400}),
                         CaseName{});

// ---- The shared integrity rules ------------------------------------------------

// The reader and check_data_image (the tool's verify) agree on every image.
TEST_F(Reader, AgreesWithCheckDataImage) {
    const std::string images[] = {
        image_of(""),           image_of("abc\r\n"),       image_of(block_of(READ_BUFFER_SIZE - 1)),
        "",                     "abc",                     "ab\x1a",
        "ab\x1a\x01",           image_of("ab") + "x",      with_trailer("ab", 0x0102),
        image_of("ab") + "cd",  image_of(block_of(READ_BUFFER_SIZE - 3)) + "\n",
    };
    int n = 0;
    for (const std::string& image : images) {
        SCOPED_TRACE(testing::PrintToString(image.substr(0, 20)));
        ImageCheck check = check_data_image(reinterpret_cast<const uint8_t*>(image.data()),
                                            static_cast<long>(image.size()));
        std::string name = "F" + std::to_string(n++);  // a good one becomes read-only
        open_bytes(image, name.c_str());
        read_all();
        EXPECT_EQ(check.verdict == IMAGE_GOOD, !datafile.rejected);
    }
}

}  // namespace
}  // namespace kt
