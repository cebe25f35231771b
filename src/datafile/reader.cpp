// The checksummed byte reader: one data file at a time, handed out byte by
// byte from a block buffer, its trailer tested at the end byte. A file that
// fails the test is rejected; a good one is marked read-only.
#include <cstring>

#include "console/texts.h"
#include "datafile/datafile.h"

namespace kt {

constinit DataFileState datafile;

// The reader's block, apart from its state so that it stays in the zeroed
// data rather than in the program file; read_count says how much of it holds.
static uint8_t read_buffer[READ_BUFFER_SIZE];

void close_data_file() {
    if (datafile.data_file != NO_FILE) file_close(datafile.data_file);
    datafile.data_file = NO_FILE;
    datafile.read_count = 0;
}

void reject_data_file() {
    close_data_file();
    datafile.rejected = true;
}

// Six places are searched: the message names the one the file came from.
void report_rejected_file() {
    char shown[sizeof datafile.data_file_path];
    full_data_path(datafile.data_file_path, shown, sizeof shown);
    show_error(0, "\r\n%s '%s' %s\r\n%s\r\n%s\r\n\n", tr(T_FILE_WORD), datafile.data_file_name, tr(T_NOT_GENUINE),
               shown, tr(T_DATA_REMEDIES[data_remedy(datafile.data_file_path)]));
}

void mark_read_only(const char* path) {
    int attributes = file_attributes(path);
    if (attributes < 0 || (attributes & FILE_ATTR_READONLY)) return;
    if (in_installed_folder(path)) return;
    file_set_readonly(path);
}

// ---- Blocks ------------------------------------------------------------------
// Each block is looked at once when it is read, as the floor of a load
// reads a file: its bytes are summed into the checksum (at the end byte the
// bytes from there on are taken out again), and in the same pass, chunk by
// chunk, the first byte is found that a line cannot simply be copied over.
// Loops over whole chunks have a fixed length, which compilers vectorise.

constexpr int LINE_FEED = 0x0A;
constexpr int CARRIAGE_RETURN = 0x0D;
constexpr int CHUNK = 64;

// A byte that the reading of a line must see on its own: a zero byte (a
// string ends there), the end byte, and a carriage return that is not
// followed by a line feed, which is dropped. 0xFF for such a byte, 0 for
// any other: as a mask the compiler vectorises it.
static uint8_t unusual_mask(uint8_t b, uint8_t next) {
    return static_cast<uint8_t>(-(b == 0) | -(b == END_BYTE) |
                                (-(b == CARRIAGE_RETURN) & -(next != LINE_FEED)));
}

// The sum of p[0..n), and in unusual_from the start of the first chunk
// that holds an unusual byte, or of the rest after the whole chunks.
static uint16_t sum_and_find_chunk(const uint8_t* p, int n, int& unusual_from) {
    uint16_t sum = 0;  // the checksum is taken modulo 65536
    unusual_from = -1;
    int start = 0;
    for (; start + CHUNK < n; start += CHUNK) {  // p[start + CHUNK] is there to look at
        uint8_t unusual = 0;
        for (int k = 0; k < CHUNK; ++k) sum = static_cast<uint16_t>(sum + p[start + k]);
        for (int k = 0; k < CHUNK; ++k) unusual |= unusual_mask(p[start + k], p[start + k + 1]);
        if (unusual && unusual_from < 0) unusual_from = start;
    }
    if (unusual_from < 0) unusual_from = start;
    for (int i = start; i < n; ++i) sum = static_cast<uint16_t>(sum + p[i]);
    return sum;
}

static uint16_t sum_of_bytes(const uint8_t* p, int n) {
    uint16_t sum = 0;
    for (int i = 0; i < n; ++i) sum = static_cast<uint16_t>(sum + p[i]);
    return sum;
}

// Where the first unusual byte of p[from..n) stands, n when there is none.
// A carriage return last in n, whose line feed is not known yet, is one.
static int32_t find_first_unusual(const uint8_t* p, int from, int n) {
    for (int i = from; i < n; ++i)
        if (unusual_mask(p[i], i + 1 < n ? p[i + 1] : 0)) return i;
    return n;
}

static void read_block() {
    int n = datafile.data_file == NO_FILE ? -1 : file_read(datafile.data_file, read_buffer, READ_BUFFER_SIZE);
    datafile.read_count = n > 0 ? n : 0;
    datafile.read_pos = 0;
    // The data ended, or the read failed, before the end byte.
    if (datafile.read_count == 0) {
        reject_data_file();
        return;
    }
    int unusual_from;
    const uint16_t sum = sum_and_find_chunk(read_buffer, datafile.read_count, unusual_from);
    datafile.running_checksum = static_cast<uint16_t>(datafile.running_checksum + sum);
    datafile.first_unusual = find_first_unusual(read_buffer, unusual_from, datafile.read_count);
}

// A trailer byte: from the buffer while it lasts, then straight from the file.
static int trailer_byte() {
    if (datafile.read_pos < datafile.read_count) return read_buffer[datafile.read_pos++];
    uint8_t b;
    return file_read(datafile.data_file, &b, 1) == 1 ? b : -1;
}

static bool another_byte_follows() {
    if (datafile.read_pos < datafile.read_count) return true;
    uint8_t b;
    return file_read(datafile.data_file, &b, 1) == 1;
}

int next_file_byte() {
    if (datafile.read_count <= 0) return -1;
    if (datafile.read_pos >= datafile.read_count) read_block();
    if (datafile.rejected) return -1;
    int b = read_buffer[datafile.read_pos++];
    if (b != END_BYTE) return b;
    // The end byte and what follows it in the block are no data.
    int end_at = datafile.read_pos - 1;
    datafile.running_checksum = static_cast<uint16_t>(
        datafile.running_checksum - sum_of_bytes(read_buffer + end_at, datafile.read_count - end_at));
    int high = trailer_byte();
    int low = high < 0 ? -1 : trailer_byte();
    bool more = low >= 0 && another_byte_follows();
    if (trailer_verdict(high, low, more, datafile.running_checksum) != IMAGE_GOOD) {
        reject_data_file();
        return -1;
    }
    close_data_file();
    mark_read_only(datafile.data_file_path);
    return -1;
}

// ---- Lines -------------------------------------------------------------------
// Nearly every line lies within the block before its first unusual byte.
// Such a line is found with memchr and taken where it stands; any other
// line (across blocks, cut, or holding the end byte, a zero byte or a
// carriage return of its own) goes byte by byte.

int take_usual_line(const char*& start, int max) {
    if (datafile.read_pos >= datafile.read_count) return -1;
    const uint8_t* p = read_buffer + datafile.read_pos;
    // Past an unusual byte, the next one is looked for in the rest.
    if (datafile.read_pos > datafile.first_unusual)
        datafile.first_unusual = find_first_unusual(read_buffer, datafile.read_pos, datafile.read_count);
    const size_t left = static_cast<size_t>(datafile.first_unusual - datafile.read_pos);
    const auto* line_feed = static_cast<const uint8_t*>(std::memchr(p, LINE_FEED, left));
    if (!line_feed) return -1;
    size_t length = static_cast<size_t>(line_feed - p);
    if (length > 0 && p[length - 1] == CARRIAGE_RETURN) --length;
    if (length > static_cast<size_t>(max)) return -1;
    start = reinterpret_cast<const char*>(p);
    datafile.read_pos = static_cast<int32_t>(line_feed + 1 - read_buffer);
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
    const char* start;
    int n = take_usual_line(start, max);
    if (n < 0) return take_line_bytewise(buffer, max, line);
    std::memcpy(buffer, start, static_cast<size_t>(n));
    buffer[n] = '\0';
    line = {false, false, false};
    return n;
}

}  // namespace kt
