// The record as text: a version line, then one line per module, statement
// and examination, each a keyword and fields parted by blanks. A person can
// read it; the README describes every field.
#include <cstdio>
#include <cstring>

#include "record/record.h"

namespace kt {

namespace {

constexpr char HEADER[] = "ktentti-record";
constexpr char RIGHT_MARK = '+', WRONG_MARK = '-';
constexpr char NONE_MARK[] = "-";         // no digest
constexpr char NO_ANSWERS_MARK[] = ".";   // a lone "-" is one wrong answer
constexpr int REFERENCE_DIGITS = 5;  // group number and number in the group, as the popup shows
constexpr int TOKEN_SIZE = 4 * (PART_IDENTIFIER_MAX + 1);  // an identifier, each byte escaped

// ---- Writing ------------------------------------------------------------------------------
// Fields appended by hand: a formatted print per field costs more than
// the rest of the record's writing together.
struct Out {
    char* buf;
    int size;
    int used;
    bool full;

    void put(char c) {
        if (used < size) buf[used++] = c;
        else full = true;
    }
    void put(const char* text) {
        while (*text) put(*text++);
    }
    void put_number(unsigned long long n, int min_digits = 1) {
        char digits[24];
        int k = 0;
        do {
            digits[k++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0 || k < min_digits);
        while (k > 0) put(digits[--k]);
    }
    void put_hex(uint32_t n) {
        constexpr char HEX[] = "0123456789abcdef";
        for (int shift = 28; shift >= 0; shift -= 4) put(HEX[(n >> shift) & 0xf]);
    }
};

// Bytes outside printable ASCII, the blank and the backslash as \xHH, so
// that an identifier is one field; an empty one is \x00.
void put_escaped(Out& out, const char* text) {
    constexpr char HEX[] = "0123456789abcdef";
    // A module whose identification line is empty still needs a field.
    if (*text == '\0') out.put("\\x00");
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
        if (*p > ' ' && *p < 0x7f && *p != '\\') {
            out.put(static_cast<char>(*p));
            continue;
        }
        out.put("\\x");
        out.put(HEX[*p >> 4]);
        out.put(HEX[*p & 0xf]);
    }
}

void put_recent(Out& out, const RecordEntry& e) {
    out.put(' ');
    if (e.recent_count == 0) out.put(NO_ANSWERS_MARK);
    for (int bit = e.recent_count - 1; bit >= 0; --bit) out.put((e.recent >> bit) & 1 ? RIGHT_MARK : WRONG_MARK);
}

void put_digest(Out& out, uint32_t digest) {
    out.put(' ');
    if (digest == 0) out.put(NONE_MARK);
    else out.put_hex(digest);
}

// ---- Reading ------------------------------------------------------------------------------
struct In {
    const char* p;
    const char* end;

    bool at_line_end() const { return p == end || *p == '\n' || *p == '\r'; }
    void skip_blanks() {
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
    }
    // The next field into token; false at the end of the line.
    bool field(char* token) {
        skip_blanks();
        int n = 0;
        while (!at_line_end() && *p != ' ' && *p != '\t') {
            if (n == TOKEN_SIZE - 1) return false;
            token[n++] = *p++;
        }
        token[n] = '\0';
        return n > 0;
    }
    void next_line() {
        while (p < end && *p != '\n') ++p;
        if (p < end) ++p;
    }
};

bool number_in(const char* token, long long low, long long high, long long& value) {
    if (*token == '\0') return false;
    value = 0;
    for (const char* t = token; *t; ++t) {
        if (*t < '0' || *t > '9' || value > high) return false;
        value = value * 10 + (*t - '0');
    }
    return value >= low && value <= high;
}

bool unescaped(const char* token, char* out, int size) {
    int n = 0;
    for (const char* t = token; *t; ++t) {
        if (n == size - 1) return false;
        char c = *t;
        if (c == '\\') {
            unsigned byte = 0;
            if (t[1] != 'x' || std::sscanf(t + 2, "%2x", &byte) != 1 || !t[2] || !t[3]) return false;
            c = static_cast<char>(byte);
            t += 3;
        }
        out[n++] = c;
    }
    out[n] = '\0';
    return true;
}

bool recent_of(const char* token, RecordEntry& e) {
    e.recent = 0;
    e.recent_count = 0;
    if (std::strcmp(token, NO_ANSWERS_MARK) == 0) return true;
    for (const char* t = token; *t; ++t) {
        if ((*t != RIGHT_MARK && *t != WRONG_MARK) || e.recent_count == RECORD_RECENT_ANSWERS) return false;
        e.recent = static_cast<uint8_t>(e.recent << 1 | (*t == RIGHT_MARK));
        ++e.recent_count;
    }
    return true;
}

bool digest_of(const char* token, uint32_t& digest) {
    digest = 0;
    if (std::strcmp(token, NONE_MARK) == 0) return true;
    if (std::strlen(token) != 8) return false;
    for (const char* t = token; *t; ++t) {
        int v = *t >= '0' && *t <= '9' ? *t - '0' : *t >= 'a' && *t <= 'f' ? *t - 'a' + 10 : -1;
        if (v < 0) return false;
        digest = digest << 4 | static_cast<uint32_t>(v);
    }
    return digest != 0;
}

bool read_module(In& in, RecordState& state) {
    char token[TOKEN_SIZE];
    long long index;
    if (!in.field(token) || !number_in(token, 0, RECORD_MAX_MODULES - 1, index) || index != state.module_count ||
        !in.field(token) || !unescaped(token, state.modules[index], PART_IDENTIFIER_MAX + 1))
        return false;
    ++state.module_count;
    return true;
}

bool field_number(In& in, long long high, long long& value) {
    char token[TOKEN_SIZE];
    return in.field(token) && number_in(token, 0, high, value);
}

constexpr long long LATEST_TIME = 1LL << 40;  // far past any clock

// statement MODULE PART NUMBER ANSWERED RECENT LAST_SEEN DIGEST_FI DIGEST_SV
bool read_statement(In& in, RecordState& state) {
    if (state.entry_count == RECORD_MAX_ENTRIES) return false;
    RecordEntry e{};
    char token[TOKEN_SIZE];
    long long module, part, number, answered, seen;
    if (!field_number(in, state.module_count - 1, module) || !field_number(in, 1, part) ||
        !field_number(in, 99999, number) || !field_number(in, 65535, answered) || !in.field(token) ||
        !recent_of(token, e) || !field_number(in, LATEST_TIME, seen))
        return false;
    e.module = static_cast<int16_t>(module);
    e.part = static_cast<int8_t>(part);
    e.number = static_cast<int32_t>(number);
    e.answered = static_cast<uint16_t>(answered);
    e.last_seen = seen;
    for (uint32_t& digest : e.digest)
        if (!in.field(token) || !digest_of(token, digest)) return false;
    state.entries[state.entry_count++] = e;
    return true;
}

bool date_part(const char* token, const char* shape) {
    if (std::strlen(token) != std::strlen(shape)) return false;
    for (; *shape; ++shape, ++token)
        if (*shape == '9' ? *token < '0' || *token > '9' : *token != *shape) return false;
    return true;
}

bool read_exam(In& in, RecordState& state) {
    ExamRecord x{};
    char day[TOKEN_SIZE], time[TOKEN_SIZE], token[TOKEN_SIZE];
    if (!in.field(day) || !date_part(day, "9999-99-99") || !in.field(time) || !date_part(time, "99:99"))
        return false;
    std::snprintf(x.date, sizeof x.date, "%.10s %.5s", day, time);
    for (int s = 0; s < RECORD_SECTIONS; ++s) {
        int correct = -1, size = -1, used = 0;
        if (!in.field(token) || std::sscanf(token, "%d/%d%n", &correct, &size, &used) != 2 ||
            token[used] != '\0' || correct < 0 || size < correct || size > MAX_STATEMENTS)
            return false;
        x.correct[s] = static_cast<int16_t>(correct);
        x.size[s] = static_cast<int16_t>(size);
    }
    if (!in.field(token)) return false;
    x.passed = std::strcmp(token, "passed") == 0;
    if (!x.passed && std::strcmp(token, "failed") != 0) return false;
    if (state.exam_count == RECORD_MAX_EXAMS) {
        std::memmove(state.exams, state.exams + 1, sizeof state.exams[0] * (RECORD_MAX_EXAMS - 1));
        --state.exam_count;
    }
    state.exams[state.exam_count++] = x;
    return true;
}

bool read_line(In& in, RecordState& state) {
    char keyword[TOKEN_SIZE];
    if (!in.field(keyword) || keyword[0] == '#') return true;  // empty, or a comment
    bool read = false;
    if (std::strcmp(keyword, "module") == 0) read = read_module(in, state);
    else if (std::strcmp(keyword, "statement") == 0) read = read_statement(in, state);
    else if (std::strcmp(keyword, "exam") == 0) read = read_exam(in, state);
    in.skip_blanks();
    return read && in.at_line_end();
}

}  // namespace

int format_record(const RecordState& state, char* buf, int size) {
    Out out{buf, size, 0, false};
    out.put(HEADER);
    out.put(' ');
    out.put_number(RECORD_FORMAT_VERSION);
    out.put("\n# The record of ktentti: statements met and examinations sat. See the README.\n");
    for (int m = 0; m < state.module_count; ++m) {
        out.put("module ");
        out.put_number(static_cast<unsigned>(m));
        out.put(' ');
        put_escaped(out, state.modules[m]);
        out.put('\n');
    }
    for (int i = 0; i < state.entry_count; ++i) {
        const RecordEntry& e = state.entries[i];
        out.put("statement ");
        out.put_number(static_cast<unsigned>(e.module));
        out.put(' ');
        out.put_number(static_cast<unsigned>(e.part));
        out.put(' ');
        out.put_number(static_cast<unsigned>(e.number), REFERENCE_DIGITS);
        out.put(' ');
        out.put_number(e.answered);
        put_recent(out, e);
        out.put(' ');
        out.put_number(static_cast<unsigned long long>(e.last_seen));
        for (uint32_t digest : e.digest) put_digest(out, digest);
        out.put('\n');
    }
    for (int i = 0; i < state.exam_count; ++i) {
        const ExamRecord& x = state.exams[i];
        out.put("exam ");
        out.put(x.date);
        for (int s = 0; s < RECORD_SECTIONS; ++s) {
            out.put(' ');
            out.put_number(static_cast<unsigned>(x.correct[s]));
            out.put('/');
            out.put_number(static_cast<unsigned>(x.size[s]));
        }
        out.put(x.passed ? " passed\n" : " failed\n");
    }
    return out.full ? -1 : out.used;
}

bool parse_record(const char* text, int length, RecordState& state) {
    state.module_count = 0;
    state.entry_count = 0;
    state.exam_count = 0;
    In in{text, text + length};
    char word[TOKEN_SIZE], version[TOKEN_SIZE];
    long long v;
    if (!in.field(word) || std::strcmp(word, HEADER) != 0 || !in.field(version) ||
        !number_in(version, RECORD_FORMAT_VERSION, RECORD_FORMAT_VERSION, v))
        return false;
    in.skip_blanks();
    if (!in.at_line_end()) return false;
    for (in.next_line(); in.p < in.end; in.next_line())
        if (!read_line(in, state)) return false;
    return true;
}

}  // namespace kt
