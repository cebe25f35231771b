// The line core of the reader, read_line_bytes, takes a line from the block
// buffer a span at a time. Wherever a line, a carriage return, a zero byte
// or the end byte falls against the reader's blocks, and whatever the
// maximum, it must give exactly what taking the same bytes one at a time
// through next_file_byte gives: the same lines, the same cut, the same end,
// and after every line the same checksum and reader position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "datafile/datafile.h"
#include "support/data_fixture.h"

namespace kt {
namespace {

using test::CaseName;

constexpr size_t BLOCK = READ_BUFFER_SIZE;

using test::image_of;

// Short lines that take exactly n bytes, so that what follows them starts
// at offset n.
std::string filler(size_t n) {
    std::string s;
    while (s.size() < n) {
        size_t length = std::min<size_t>(n - s.size(), 40);
        s += std::string(length - 1, 'f') + "\n";
    }
    return s;
}

// One call as seen from outside: the line and the reader state after it.
struct Taken {
    std::string bytes;
    bool data_ended = false;
    bool cut = false;
    bool zero_byte = false;
    bool rejected = false;
    int read_pos = 0;
    int read_count = 0;
    unsigned checksum = 0;
    bool operator==(const Taken&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Taken& t) {
    if (t.rejected) return os << "rejected";
    os << t.bytes.size() << " bytes \"";
    for (unsigned char c : t.bytes.substr(0, 40)) {
        if (c >= 0x20 && c < 0x7F) os << c;
        else os << "\\x" << std::hex << static_cast<int>(c) << std::dec;
    }
    return os << "\"" << (t.data_ended ? " ended" : "") << (t.cut ? " cut" : "")
              << (t.zero_byte ? " zero" : "") << " pos " << t.read_pos << "/" << t.read_count
              << " sum " << t.checksum;
}

Taken state_after(Taken t) {
    t.read_pos = datafile.read_pos;
    t.read_count = datafile.read_count;
    t.checksum = datafile.running_checksum;
    return t;
}

// The line one byte at a time: the loop the line readers were built on.
Taken one_byte_at_a_time(int max) {
    Taken t;
    int c;
    while ((c = next_file_byte()) != -1 && c != '\n') {
        if (c == '\r') continue;
        if (static_cast<int>(t.bytes.size()) < max) {
            t.bytes += static_cast<char>(c);
            t.zero_byte |= c == 0;
        } else {
            t.cut = true;
        }
    }
    t.data_ended = c == -1;
    return state_after(t);
}

Taken by_spans(int max) {
    std::vector<char> buffer(static_cast<size_t>(max) + 1, '\x55');
    LineRead line{};
    int n = read_line_bytes(buffer.data(), max, line);
    EXPECT_GE(n, 0);
    EXPECT_LE(n, max);
    EXPECT_EQ('\0', buffer[static_cast<size_t>(n)]);
    Taken t;
    t.bytes.assign(buffer.data(), static_cast<size_t>(n));
    t.data_ended = line.data_ended;
    t.cut = line.cut;
    t.zero_byte = line.zero_byte;
    return state_after(t);
}

struct CoreCase {
    const char* name;
    std::string image;  // the whole file
};
void PrintTo(const CoreCase& c, std::ostream* os) { *os << c.name; }

class LineCore : public test::DataFileTest, public ::testing::WithParamInterface<CoreCase> {
protected:
    // Every line of the file until the data end, and one call after it.
    std::vector<Taken> all_lines(const char* name, Taken (*take)(int), int max) {
        std::vector<Taken> lines;
        EXPECT_EQ(0, open_statement_file(name));
        bool ended = false;
        for (int calls = 0; calls < 10000 && !ended; ++calls) {
            lines.push_back(take(max));
            if (datafile.rejected) {  // what the line held is no data
                lines.back() = Taken{};
                lines.back().rejected = true;
                break;
            }
            ended = lines.back().data_ended && lines.back().bytes.empty();
        }
        if (ended) lines.push_back(take(max));  // and it stays at the end
        return lines;
    }
};

TEST_P(LineCore, TakesWhatOneByteAtATimeTakes) {
    const CoreCase& c = GetParam();
    for (int max : {0, 1, 7, 8, 9, 15, 16, 17, 30, 80, 200, 300, 3000}) {
        SCOPED_TRACE("max " + std::to_string(max));
        std::string bytes_name = "B" + std::to_string(max), spans_name = "S" + std::to_string(max);
        test::write_raw_file(dir.path(), bytes_name, c.image);
        test::write_raw_file(dir.path(), spans_name, c.image);
        std::vector<Taken> want = all_lines(bytes_name.c_str(), one_byte_at_a_time, max);
        std::vector<Taken> got = all_lines(spans_name.c_str(), by_spans, max);
        ASSERT_EQ(want.size(), got.size());
        for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(want[i], got[i]) << "line " << i + 1;
    }
}

// Every byte from 0x00 to 0xFF inside words of all lengths: the bytes below
// 0x20 are the ones the fast path must leave to the byte by byte path.
std::string every_byte_value() {
    std::string s;
    for (int c = 0; c < 256; ++c) {
        if (c == 0x1A || c == '\n') continue;
        s += std::string(static_cast<size_t>(c % 19), 'k');
        s += static_cast<char>(c);
        if (c % 5 == 0) s += "\r\n";
    }
    return s + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Images, LineCore,
    ::testing::Values(
        CoreCase{"line_across_two_blocks", image_of(filler(BLOCK - 48) + std::string(100, 'a') + "\r\nnext\r\n")},
        CoreCase{"cr_last_of_block_lf_first_of_next", image_of(filler(BLOCK - 11) + "abcdefghij\r\nnext\n")},
        CoreCase{"lf_last_of_block", image_of(filler(BLOCK - 8) + "abcdefg\nnext\n")},
        CoreCase{"lf_first_of_block", image_of(filler(BLOCK - 8) + "abcdefgh\nnext\n")},
        CoreCase{"cr_inside_a_line_at_the_block_end",
                 image_of(filler(BLOCK - 8) + "abcdefg\rhij\r\nnext\n")},
        CoreCase{"lone_crs_everywhere", image_of("\r\r\ra\rb\r\r\n\r\n" + std::string(40, '\r') + "x\n")},
        CoreCase{"long_line_cut_across_blocks",
                 image_of(filler(BLOCK - 148) + std::string(300, 'x') + "\nafter\n")},
        CoreCase{"line_longer_than_a_block", image_of(std::string(BLOCK + 5000, 'y') + "\r\nafter\r\n")},
        // After an unusual byte the usual lines of the same block are found again.
        CoreCase{"unusual_bytes_amid_a_block",
                 image_of(filler(5000) + "ab\rcd\r\n" + filler(3000) + std::string("x\0y\r\n", 5) + filler(3000) +
                          "tab\there\r\n" + filler(100))},
        // The sums of long runs of 0xFF bytes show whether a partial sum
        // overflows.
        CoreCase{"run_of_ff_bytes", image_of(std::string(3000, '\xff') + "\n\xff\xfe\xfd\n")},
        CoreCase{"zero_bytes", image_of(std::string("ab\0cd\n\0\n", 8) + std::string(40, '\0') + "\n")},
        CoreCase{"every_byte_value", image_of(every_byte_value())},
        CoreCase{"every_line_length", [] {
                     std::string s;
                     for (int n = 0; n < 40; ++n)
                         s += std::string(static_cast<size_t>(n), static_cast<char>('a' + n % 26)) +
                              (n % 2 ? "\n" : "\r\n");
                     return image_of(s);
                 }()},
        CoreCase{"last_line_without_line_feed", image_of("eka\r\nvika")},
        CoreCase{"only_the_trailer", image_of("")},
        CoreCase{"end_byte_first_of_a_block", image_of(filler(BLOCK))},
        CoreCase{"end_byte_last_of_a_block", image_of(filler(BLOCK - 4) + "abc")},
        CoreCase{"end_byte_inside_a_line", image_of("eka\ntoka") + "rivi\n"},
        CoreCase{"end_byte_inside_a_line_of_the_next_block",
                 image_of(filler(BLOCK - 3) + "abcdef") + "ghi\n"},
        CoreCase{"no_end_byte", filler(3000)}),
    CaseName{});

// The cases above compare two readers; these pin what both must give.
// Reads past the filler lines; returns the length of the first other line.
int after_filler(char* buffer, int max, LineRead& how) {
    int n;
    while ((n = read_line_bytes(buffer, max, how)) >= 0 && !how.data_ended &&
           std::string(buffer, static_cast<size_t>(n)).find_first_not_of('f') == std::string::npos) {
    }
    return n;
}

TEST_F(LineCore, LineAcrossTwoBlocksComesWholeAndTheNextLineFollows) {
    std::string line = std::string(60, 'a') + "\xff\x84" + std::string(38, 'b');
    std::string data = filler(BLOCK - 48) + line + "\r\nnext\r\n";
    open_bytes(image_of(data));
    char buffer[201];
    LineRead how{};
    ASSERT_EQ(100, after_filler(buffer, 200, how));
    EXPECT_EQ(line, std::string(buffer, 100));
    EXPECT_FALSE(how.cut || how.data_ended || how.zero_byte);
    ASSERT_EQ(4, read_line_bytes(buffer, 200, how));
    EXPECT_STREQ("next", buffer);
    EXPECT_EQ(0, read_line_bytes(buffer, 200, how));
    EXPECT_TRUE(how.data_ended);
    unsigned sum = 0x4B4D;
    for (unsigned char c : data) sum += c;
    EXPECT_EQ(sum & 0xFFFF, datafile.running_checksum);
}

TEST_F(LineCore, OverlongLineIsCutAcrossTheBlockAndItsRestDropped) {
    open_bytes(image_of(filler(BLOCK - 148) + std::string(150, 'x') + std::string(150, 'y') + "\nafter\n"));
    char buffer[201];
    LineRead how{};
    ASSERT_EQ(200, after_filler(buffer, 200, how));
    EXPECT_TRUE(how.cut);
    EXPECT_EQ(std::string(150, 'x') + std::string(50, 'y'), buffer);
    ASSERT_EQ(5, read_line_bytes(buffer, 200, how));
    EXPECT_STREQ("after", buffer);
    EXPECT_FALSE(how.cut);
}

TEST_F(LineCore, EndByteInsideALineEndsItAndTheRestFailsTheTrailer) {
    open_bytes(image_of("eka\ntoka") + "rivi\n");
    char buffer[31];
    LineRead how{};
    ASSERT_EQ(3, read_line_bytes(buffer, 30, how));
    EXPECT_STREQ("eka", buffer);
    read_line_bytes(buffer, 30, how);
    EXPECT_TRUE(datafile.rejected);
    EXPECT_TRUE(how.data_ended);
    EXPECT_EQ(NO_FILE, datafile.data_file);
}

TEST_F(LineCore, ZeroByteIsKeptAndReported) {
    open_bytes(image_of(std::string("ab\0cd\r\nef\n", 10)));
    char buffer[31];
    LineRead how{};
    ASSERT_EQ(5, read_line_bytes(buffer, 30, how));
    EXPECT_EQ(std::string("ab\0cd", 5), std::string(buffer, 5));
    EXPECT_TRUE(how.zero_byte);
    ASSERT_EQ(2, read_line_bytes(buffer, 30, how));
    EXPECT_FALSE(how.zero_byte);
}

}  // namespace
}  // namespace kt
