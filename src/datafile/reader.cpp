// The checksummed byte reader: one data file at a time, handed out byte by
// byte from a block buffer, its trailer tested at the end byte. A file that
// fails the test ends the program; a good one is marked read-only.
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "console/texts.h"
#include "datafile/datafile.h"
#include "datafile/words.h"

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

// Six places are searched: the message names the one the file came from.
void reject_data_file() {
    close_data_file();
    char shown[sizeof data_file_path];
    full_data_path(data_file_path, shown, sizeof shown);
    show_error(0, "\r\n%s '%s' %s\r\n%s\r\n%s\r\n\n", tr(T_FILE_WORD), data_file_name, tr(T_NOT_GENUINE),
               shown, tr(T_DATA_REMEDIES[data_remedy(data_file_path)]));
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
    if (read_pos >= read_count) {
        int n = data_file == NO_FILE ? -1 : file_read(data_file, read_buffer, READ_BUFFER_SIZE);
        read_count = n > 0 ? n : 0;
        read_pos = 0;
        // The data ended, or the read failed, before the end byte.
        if (read_count == 0) reject_data_file();
    }
    int b = read_buffer[read_pos++];
    if (b != END_BYTE) {
        running_checksum = static_cast<uint16_t>(running_checksum + b);
        return b;
    }
    int high = trailer_byte();
    int low = high < 0 ? -1 : trailer_byte();
    bool more = low >= 0 && another_byte_follows();
    if (trailer_verdict(high, low, more, running_checksum) != IMAGE_GOOD) reject_data_file();
    close_data_file();
    mark_read_only(data_file_path);
    return -1;
}

// ---- Lines a span at a time --------------------------------------------------
// A line is mostly ordinary characters, none below 0x20; they are copied and
// summed a word of eight bytes at a time (sixteen on processors with SSE2).
// Every control character (the line feed, the end byte, a carriage return,
// a tab, a zero byte) goes one by one, and so do the bytes near the block's
// end or the line's maximum. This is what the loading of a module spends
// its time on, so it is worth the bit tricks.

using words::FIRST_BYTES;
using words::WORD;
constexpr int LINE_FEED = 0x0A;
constexpr int CARRIAGE_RETURN = 0x0D;
constexpr uint64_t EVEN_BYTES = 0x00FF00FF00FF00FF;

// Each byte pair of a word added into one 16-bit lane of lanes.
static uint64_t add_lanes(uint64_t lanes, uint64_t w) {
    return lanes + (w & EVEN_BYTES) + ((w >> 8) & EVEN_BYTES);
}

// A run is cut at 256 bytes: its sum, at most 65280, then fits one lane,
// and so the multiplication gathers the four lanes in the top one without
// a carry.
constexpr ptrdiff_t RUN_MAX = 256;
static unsigned lane_total(uint64_t lanes) {
    return static_cast<unsigned>((lanes * 0x0001000100010001) >> 48);
}

#if defined(__SSE2__)
// Loaded from ONES_THEN_ZEROS + 16 - n: the first n bytes of sixteen kept.
static constexpr uint8_t ONES_THEN_ZEROS[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// The same as the word loop of copy_ordinary, sixteen bytes at a time where
// the processor has the instructions for it; the word loop then takes what
// is left of the room, less than sixteen bytes. stopped tells that a
// control byte ended the run.
static ptrdiff_t copy_ordinary_16(const uint8_t* p, char* out, ptrdiff_t room, unsigned& sum,
                                  bool& stopped) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top_three = _mm_set1_epi8(static_cast<char>(0xE0));
    __m128i sums = zero;
    ptrdiff_t done = 0;
    for (; room - done >= 16; done += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + done));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), v);
        int controls = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, top_three), zero));
        if (controls) {
            int n = std::countr_zero(static_cast<unsigned>(controls));
            __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ONES_THEN_ZEROS + 16 - n));
            sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(v, first), zero));
            done += n;
            stopped = true;
            break;
        }
        sums = _mm_add_epi64(sums, _mm_sad_epu8(v, zero));
    }
    sum += static_cast<unsigned>(_mm_cvtsi128_si32(sums) +
                                 _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
    return done;
}
#endif

// Copies the ordinary characters at p to out a word at a time: whole words
// within room, up to the first control byte. Returns how many were copied,
// their sum added to sum. A word is stored whole; what lies after the count
// is overwritten later or stands beyond the line's end.
static ptrdiff_t copy_ordinary(const uint8_t* p, char* out, ptrdiff_t room, unsigned& sum) {
    if (room > RUN_MAX) room = RUN_MAX;
    ptrdiff_t done = 0;
#if defined(__SSE2__)
    bool stopped = false;
    done = copy_ordinary_16(p, out, room, sum, stopped);
    if (stopped) return done;
#endif
    uint64_t lanes = 0;
    for (; room - done >= WORD; done += WORD) {
        uint64_t w = words::load(p + done);
        words::store(out + done, w);
        if (uint64_t controls = words::control_bytes(w)) {
            int n = words::bytes_before_first(controls);
            lanes = add_lanes(lanes, w & FIRST_BYTES[static_cast<size_t>(n)]);
            done += n;
            break;
        }
        lanes = add_lanes(lanes, w);
    }
    sum += lane_total(lanes);
    return done;
}

namespace {

// Where a line's bytes go, and what has become of them.
struct LineOut {
    char* at;
    char* end;
    bool cut = false;        // bytes beyond the room were dropped
    bool zero_byte = false;  // a zero byte was stored
};

}  // namespace

// A byte taken one by one: a carriage return goes, the rest is kept while
// there is room.
static void keep_byte(LineOut& out, int b) {
    if (b == CARRIAGE_RETURN) return;
    if (out.at == out.end) {
        out.cut = true;
        return;
    }
    out.zero_byte |= b == 0;
    *out.at++ = static_cast<char>(b);
}

// Takes the block's bytes up to the line's line feed (then true), or up to
// an end byte or the block's end, which are left to next_file_byte.
static bool take_span(LineOut& out) {
    const uint8_t* p = read_buffer + read_pos;
    const uint8_t* const end = read_buffer + read_count;
    unsigned sum = 0;
    bool line_feed = false;
    while (p < end) {
        ptrdiff_t room = out.end - out.at < end - p ? out.end - out.at : end - p;
        ptrdiff_t n = copy_ordinary(p, out.at, room, sum);
        p += n;
        out.at += n;
        if (p == end) break;
        // One byte: a control character, or one near the block's end or
        // past the room.
        int b = *p;
        if (b == END_BYTE) break;
        ++p;
        sum += static_cast<unsigned>(b);
        if (b == CARRIAGE_RETURN && p < end && *p == LINE_FEED) {
            b = *p++;  // the usual line end, in one step
            sum += static_cast<unsigned>(b);
        }
        if (b == LINE_FEED) {
            line_feed = true;
            break;
        }
        keep_byte(out, b);
    }
    running_checksum = static_cast<uint16_t>(running_checksum + sum);
    read_pos = static_cast<int32_t>(p - read_buffer);
    return line_feed;
}

// The line is taken from the block a span at a time: all of it up to its
// line feed, or up to an end byte or the block's end. So each byte is
// summed once as it is taken, the trailer is tested in one place, and a
// line may cross blocks anywhere.
// Kept out of line, so that the usual line pays nothing for its registers.
[[gnu::noinline]] static int read_line_in_spans(char* buffer, int max, LineRead& line) {
    LineOut out{buffer, buffer + (max > 0 ? max : 0)};
    bool data_ended = false;
    for (;;) {
        if (read_pos < read_count && take_span(out)) break;
        // The block is used up, or an end byte stands next: one byte the
        // ordinary way, which reads the next block or tests the trailer.
        int c = next_file_byte();
        if (c == -1 || c == LINE_FEED) {
            data_ended = c == -1;
            break;
        }
        keep_byte(out, c);
    }
    *out.at = '\0';
    line = {data_ended, out.cut, out.zero_byte};
    return static_cast<int>(out.at - buffer);
}

#if defined(__SSE2__)
// The usual line: ordinary characters, then a line feed or a carriage return
// and a line feed, all of it within the block and in sixteen-byte steps
// within the room. It is taken in one scan; anything else is left untouched
// to the spans. Returns the length, or -1.
static int take_plain_line(char* buffer, int max) {
    const uint8_t* p = read_buffer + read_pos;
    const ptrdiff_t left = read_count - read_pos;
    const ptrdiff_t room = max < left ? max : left;
    const __m128i zero = _mm_setzero_si128();
    const __m128i top_three = _mm_set1_epi8(static_cast<char>(0xE0));
    __m128i sums = zero;
    for (ptrdiff_t done = 0; done + 16 <= room; done += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + done));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(buffer + done), v);
        int controls = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, top_three), zero));
        if (!controls) {
            sums = _mm_add_epi64(sums, _mm_sad_epu8(v, zero));
            continue;
        }
        int n = std::countr_zero(static_cast<unsigned>(controls));
        ptrdiff_t at = done + n;
        unsigned ending = 0;
        if (p[at] == LINE_FEED)
            ending = LINE_FEED;
        else if (p[at] == CARRIAGE_RETURN && at + 1 < left && p[at + 1] == LINE_FEED)
            ending = CARRIAGE_RETURN + LINE_FEED;
        if (ending == 0) return -1;
        __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ONES_THEN_ZEROS + 16 - n));
        sums = _mm_add_epi64(sums, _mm_sad_epu8(_mm_and_si128(v, first), zero));
        unsigned sum = static_cast<unsigned>(_mm_cvtsi128_si32(sums) +
                                             _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
        running_checksum = static_cast<uint16_t>(running_checksum + sum + ending);
        read_pos += static_cast<int32_t>(at + (ending == LINE_FEED ? 1 : 2));
        buffer[at] = '\0';
        return static_cast<int>(at);
    }
    return -1;
}
#endif

int read_line_bytes(char* buffer, int max, LineRead& line) {
#if defined(__SSE2__)
    if (read_pos < read_count) {
        int n = take_plain_line(buffer, max);
        if (n >= 0) {
            line = {false, false, false};
            return n;
        }
    }
#endif
    return read_line_in_spans(buffer, max, line);
}

}  // namespace kt
