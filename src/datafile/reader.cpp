// The checksummed byte reader: one data file at a time, handed out byte by
// byte from a block buffer, its trailer tested at the end byte. A file that
// fails the test ends the program; a good one is marked read-only.
#include <cstring>

#include "console/texts.h"
#include "datafile/datafile.h"

namespace kt {

FileHandle data_file = NO_FILE;
char data_file_path[SEARCH_DIR_MAX + DATA_NAME_MAX + 8] = "";
char data_file_name[DATA_NAME_MAX + 1] = "";
uint8_t read_buffer[READ_BUFFER_SIZE] = {};
int32_t read_count = 0;
int32_t read_pos = 0;
uint16_t running_checksum = 0;

void close_data_file() {
    if (data_file != NO_FILE) file_close(data_file);
    data_file = NO_FILE;
    read_count = 0;
}

void reject_data_file() {
    close_data_file();
    show_error(0, "\r\n%s '%s' %s\r\n%s\r\n\n", tr(T_FILE_WORD), data_file_name,
               tr(T_NOT_GENUINE), tr(T_GET_NEW_FILE));
    abnormal_termination();
}

void mark_read_only(const char* path) {
    int attributes = file_attributes(path);
    if (attributes < 0 || (attributes & FILE_ATTR_READONLY)) return;
    // A write-protected diskette is not even tried.
    char letter = path[0];
    if ((letter == 'A' || letter == 'B') && path[1] == ':' && is_diskette_write_protected(letter))
        return;
    if (in_installed_folder(path)) return;
    file_set_readonly(path);
}

// ---- Blocks ------------------------------------------------------------------
// Each block is looked at once when it is read, as the floor of a load
// reads a file: its bytes are summed into the checksum (at the end byte the
// bytes from there on are taken out again), and the first byte that a line
// cannot simply be copied over is found. Both are plain loops the compiler
// vectorises.

constexpr int LINE_FEED = 0x0A;
constexpr int CARRIAGE_RETURN = 0x0D;
constexpr int FIRST_ORDINARY = 0x20;
constexpr int CHUNK = 64;

// Where the block's first byte below 0x20 stands that is neither a line
// feed nor the carriage return of a line end: from there on lines go byte
// by byte.
static int32_t first_unusual = 0;

// Loops over whole chunks have a fixed length, which compilers vectorise at
// any optimisation; the rest of a block goes byte by byte.
static uint16_t sum_of_bytes(const uint8_t* p, int n) {
    uint16_t sum = 0;  // the checksum is taken modulo 65536
    int i = 0;
    for (; i + CHUNK <= n; i += CHUNK)
        for (int k = 0; k < CHUNK; ++k) sum = static_cast<uint16_t>(sum + p[i + k]);
    for (; i < n; ++i) sum = static_cast<uint16_t>(sum + p[i]);
    return sum;
}

// A byte as the search for unusual bytes sees it: 0xFF for a line feed and
// for the carriage return of a line end, the byte itself otherwise.
static uint8_t seen_as(uint8_t b, uint8_t next) {
    auto line_feed = static_cast<uint8_t>(-(b == LINE_FEED));
    auto line_end = static_cast<uint8_t>(-((b == CARRIAGE_RETURN) & (next == LINE_FEED)));
    return b | line_feed | line_end;
}

// Where the first unusual byte of p[0..n) stands, n when there is none. A
// carriage return last in n, whose line feed is not known yet, is one.
static int32_t find_first_unusual(const uint8_t* p, int n) {
    int start = 0;
    for (; start + CHUNK < n; start += CHUNK) {  // p[start + CHUNK] is there to look at
        uint8_t lowest = 0xFF;
        for (int k = 0; k < CHUNK; ++k) {
            uint8_t b = seen_as(p[start + k], p[start + k + 1]);
            lowest = b < lowest ? b : lowest;
        }
        if (lowest < FIRST_ORDINARY) break;
    }
    for (int i = start; i < n; ++i)
        if (seen_as(p[i], i + 1 < n ? p[i + 1] : 0) < FIRST_ORDINARY) return i;
    return n;
}

static void read_block() {
    int n = data_file == NO_FILE ? -1 : file_read(data_file, read_buffer, READ_BUFFER_SIZE);
    read_count = n > 0 ? n : 0;
    read_pos = 0;
    // The data ended, or the read failed, before the end byte.
    if (read_count == 0) reject_data_file();
    running_checksum = static_cast<uint16_t>(running_checksum + sum_of_bytes(read_buffer, read_count));
    first_unusual = find_first_unusual(read_buffer, read_count);
}

// A trailer byte: from the buffer while it lasts, then straight from the file.
static int trailer_byte() {
    if (read_pos < read_count) return read_buffer[read_pos++];
    uint8_t b;
    return file_read(data_file, &b, 1) == 1 ? b : -1;
}

static bool another_byte_follows() {
    if (read_pos < read_count) return true;
    uint8_t b;
    return file_read(data_file, &b, 1) == 1;
}

int next_file_byte() {
    if (read_count <= 0) return -1;
    if (read_pos >= read_count) read_block();
    int b = read_buffer[read_pos++];
    if (b != END_BYTE) return b;
    // The end byte and what follows it in the block are no data.
    int end_at = read_pos - 1;
    running_checksum = static_cast<uint16_t>(
        running_checksum - sum_of_bytes(read_buffer + end_at, read_count - end_at));
    int high = trailer_byte();
    int low = high < 0 ? -1 : trailer_byte();
    bool more = low >= 0 && another_byte_follows();
    if (trailer_verdict(high, low, more, running_checksum) != IMAGE_GOOD) reject_data_file();
    close_data_file();
    mark_read_only(data_file_path);
    return -1;
}

// ---- Lines -------------------------------------------------------------------
// Nearly every line lies within the block before its first unusual byte:
// ordinary characters, then a carriage return and a line feed. Such a line
// is found with memchr and copied with memcpy; any other line (across
// blocks, cut, or holding a control byte such as the end byte, a tab or a
// zero byte) goes byte by byte.

// The usual line into buffer (max characters and its zero byte): its
// length, or -1 when it is not a usual line and nothing was taken.
static int take_usual_line(char* buffer, int max) {
    const uint8_t* p = read_buffer + read_pos;
    // Past an unusual byte, the next one is looked for in the rest.
    if (read_pos > first_unusual) first_unusual = read_pos + find_first_unusual(p, read_count - read_pos);
    const size_t left = static_cast<size_t>(first_unusual - read_pos);
    const auto* line_feed = static_cast<const uint8_t*>(std::memchr(p, LINE_FEED, left));
    if (!line_feed) return -1;
    size_t length = static_cast<size_t>(line_feed - p);
    if (length > 0 && p[length - 1] == CARRIAGE_RETURN) --length;
    if (length > static_cast<size_t>(max)) return -1;
    std::memcpy(buffer, p, length);
    buffer[length] = '\0';
    read_pos = static_cast<int32_t>(line_feed + 1 - read_buffer);
    return static_cast<int>(length);
}

// Any line, byte by byte: carriage returns dropped, bytes beyond max
// dropped and told.
static int take_line_bytewise(char* buffer, int max, LineRead& line) {
    int length = 0;
    line = {false, false, false};
    for (;;) {
        int c = next_file_byte();
        if (c == -1) {
            line.data_ended = true;
            break;
        }
        if (c == LINE_FEED) break;
        if (c == CARRIAGE_RETURN) continue;
        if (length == max) {
            line.cut = true;
            continue;
        }
        line.zero_byte |= c == 0;
        buffer[length++] = static_cast<char>(c);
    }
    buffer[length] = '\0';
    return length;
}

int read_line_bytes(char* buffer, int max, LineRead& line) {
    if (max < 0) max = 0;
    if (read_pos < read_count) {
        int n = take_usual_line(buffer, max);
        if (n >= 0) {
            line = {false, false, false};
            return n;
        }
    }
    return take_line_bytewise(buffer, max, line);
}

}  // namespace kt
