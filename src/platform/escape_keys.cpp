// The escape sequences of special keys: see escape_keys.h.
#include "platform/escape_keys.h"

#include <cstring>

#include "platform/cp437.h"
#include "platform/keys.h"

namespace kt {

namespace {

constexpr char32_t ESC = KEY_ESC, BELL = 7, DEL_BYTE = 127;  // DEL: Backspace on most terminals
constexpr char32_t CSI_INTRODUCER = '[', SS3_INTRODUCER = 'O';
constexpr char32_t STRING_TERMINATOR_END = '\\';
constexpr char32_t CSI_FINAL_FIRST = 0x40, CSI_FINAL_LAST = 0x7E;
constexpr char NOT_IN_ANY_SEQUENCE = 0x01;  // stands for a character beyond ASCII
constexpr char PASTE_START[] = "\033[200~";
constexpr char PASTE_END[] = "\033[201~";
// The old mouse report: its button, column and row follow as three bytes
// of any value, the column and row raw even past ASCII.
constexpr char MOUSE_START[] = "\033[M";
constexpr int MOUSE_REPORT_BYTES = 3;
// The bytes of UTF-8: ASCII, the continuation bytes, the leads of two, three
// and four bytes. 0xC0, 0xC1 and 0xF5 on would only encode what is shorter
// or beyond Unicode.
constexpr unsigned char UTF8_CONTINUATION_MASK = 0xC0, UTF8_CONTINUATION = 0x80, UTF8_BITS = 0x3F;
constexpr int UTF8_BITS_PER_BYTE = 6;
struct Utf8Lead {
    unsigned char first, last, bits;
    int continuations;
    char32_t least;
};
constexpr Utf8Lead UTF8_LEADS[] = {
    {0xC2, 0xDF, 0x1F, 1, 0x80},
    {0xE0, 0xEF, 0x0F, 2, 0x800},
    {0xF0, 0xF4, 0x07, 3, 0x10000},
};
constexpr char32_t UNICODE_LAST = 0x10FFFF, SURROGATE_FIRST = 0xD800, SURROGATE_LAST = 0xDFFF;

struct KeyString {
    const char* text;
    int key;
};
// What terminals send whatever their terminfo entry says: the cursor keys
// in both modes, the VT220 editing keys, the Linux console's F1..F5, the
// numeric keypad's Enter.
constexpr KeyString COMMON_SEQUENCES[] = {
    {"\033[A", EXT_UP},      {"\033[B", EXT_DOWN},    {"\033[C", EXT_RIGHT},
    {"\033[D", EXT_LEFT},    {"\033OA", EXT_UP},      {"\033OB", EXT_DOWN},
    {"\033OC", EXT_RIGHT},   {"\033OD", EXT_LEFT},    {"\033[H", EXT_HOME},
    {"\033[F", EXT_END},     {"\033OH", EXT_HOME},    {"\033OF", EXT_END},
    {"\033[E", EXT_CENTER},  {"\033OE", EXT_CENTER},  {"\033[G", EXT_CENTER},
    {"\033[1~", EXT_HOME},   {"\033[4~", EXT_END},    {"\033[7~", EXT_HOME},
    {"\033[8~", EXT_END},    {"\033[2~", EXT_INS},    {"\033[3~", EXT_DEL},
    {"\033[5~", EXT_PGUP},   {"\033[6~", EXT_PGDN},   {"\033[Z", EXT_SHIFT_TAB},
    {"\033OP", EXT_F1},      {"\033OQ", EXT_F2},      {"\033OR", EXT_F3},
    {"\033OS", EXT_F4},      {"\033[11~", EXT_F1},    {"\033[12~", EXT_F2},
    {"\033[13~", EXT_F3},    {"\033[14~", EXT_F4},    {"\033[15~", EXT_F5},
    {"\033[[A", EXT_F1},     {"\033[[B", EXT_F2},     {"\033[[C", EXT_F3},
    {"\033[[D", EXT_F4},     {"\033[[E", EXT_F5},     {"\033[17~", EXT_F6},
    {"\033[18~", EXT_F7},    {"\033[19~", EXT_F8},    {"\033[20~", EXT_F9},
    {"\033[21~", EXT_F10},   {"\033[23~", EXT_F11},   {"\033[24~", EXT_F12},
    {"\033OM", KEY_CR},
};

bool same(const char* known, const char* text, int length) {
    return static_cast<int>(std::strlen(known)) == length && std::memcmp(known, text, static_cast<size_t>(length)) == 0;
}

bool begins(const char* known, const char* text, int length) {
    return static_cast<int>(std::strlen(known)) > length && std::memcmp(known, text, static_cast<size_t>(length)) == 0;
}

// A character outside a sequence; NO_KEY for one the code page lacks.
int plain_key(char32_t ch) {
    if (ch == DEL_BYTE) return KEY_BS;
    if (ch == 0) return EXT_CTRL_AT;  // Ctrl-@ is a special key; a zero byte would be half of one
    return unicode_to_cp437(ch) < 0 ? NO_KEY : unicode_to_cp437(ch);
}

bool control_final(char32_t ch) { return ch >= CSI_FINAL_FIRST && ch <= CSI_FINAL_LAST; }

// The strings a terminal sends in reply (OSC, DCS); the other string
// introducers are more likely Alt and a capital letter.
bool begins_string(char32_t ch) { return ch == ']' || ch == 'P'; }

bool parameter(char32_t ch) { return (ch >= '0' && ch <= '9') || ch == ';'; }

}  // namespace

bool EscapeDecoder::feed(char32_t ch) {
    if (key_ != NO_KEY) return false;
    switch (state_) {
    case State::IDLE:
        if (ch == ESC) begin();
        else if ((key_ = plain_key(ch)) == NO_KEY) dropped_ = true;  // beeped, as any key refused
        break;
    case State::SEQUENCE: sequence_char(ch); break;
    case State::CONTROL: control_char(ch); break;
    case State::STRING: string_char(ch); break;
    case State::PASTE: paste_char(ch); break;
    case State::MOUSE: mouse_char(); break;
    }
    return true;
}

// Inside a mouse report a byte is one of its three whatever its value; a
// character's bytes are otherwise gathered before it is decoded.
bool EscapeDecoder::feed_byte(unsigned char byte) {
    if (key_ != NO_KEY) return false;
    if (state_ == State::MOUSE && utf8_left_ == 0) return feed(byte);
    if (utf8_left_ > 0) {
        if ((byte & UTF8_CONTINUATION_MASK) == UTF8_CONTINUATION) {
            utf8_ = (utf8_ << UTF8_BITS_PER_BYTE) | (byte & UTF8_BITS);
            if (--utf8_left_ > 0) return true;
            const bool valid = utf8_ >= utf8_least_ && utf8_ <= UNICODE_LAST &&
                               (utf8_ < SURROGATE_FIRST || utf8_ > SURROGATE_LAST);
            return valid ? feed(utf8_) : true;
        }
        utf8_left_ = 0;  // the beginning is dropped; this byte begins anew
    }
    if (byte < UTF8_CONTINUATION) return feed(byte);
    for (const Utf8Lead& lead : UTF8_LEADS) {
        if (byte < lead.first || byte > lead.last) continue;
        utf8_ = byte & lead.bits;
        utf8_left_ = lead.continuations;
        utf8_least_ = lead.least;
    }
    return true;
}

bool EscapeDecoder::input_paused() {
    if (key_ != NO_KEY) return false;
    utf8_left_ = 0;
    if (state_ == State::SEQUENCE && length_ == 1) {
        key_ = KEY_ESC;
        state_ = State::IDLE;
    } else if (state_ != State::IDLE) {
        drop();
    }
    return true;
}

int EscapeDecoder::next_key() {
    int key = key_;
    key_ = NO_KEY;
    return key;
}

bool EscapeDecoder::take_dropped() {
    bool dropped = dropped_;
    dropped_ = false;
    return dropped;
}

bool EscapeDecoder::add_sequence(const char* text, int key) {
    size_t length = std::strlen(text);
    if (length < 2 || length > SEQUENCE_MAX || text[0] != '\033' || added_count_ == ADDED_MAX) return false;
    for (int i = 0; i < added_count_; ++i)
        if (std::strcmp(added_[i].text, text) == 0) return true;  // the first meaning stays
    Known& k = added_[added_count_++];
    std::memcpy(k.text, text, length + 1);
    k.key = key;
    return true;
}

void EscapeDecoder::reset() {
    state_ = State::IDLE;
    length_ = 0;
    key_ = NO_KEY;
    dropped_ = false;
    mouse_left_ = 0;
    utf8_left_ = 0;
}

void EscapeDecoder::begin() {
    state_ = State::SEQUENCE;
    text_[0] = '\033';
    length_ = 1;
}

void EscapeDecoder::drop() {
    state_ = State::IDLE;
    length_ = 0;
    dropped_ = true;
}

// Past SEQUENCE_MAX nothing is kept: no key's sequence is that long, and a
// sequence is dropped by its end, not by its length.
void EscapeDecoder::append(char32_t ch) {
    if (length_ < SEQUENCE_MAX) text_[length_] = ch < 0x80 ? static_cast<char>(ch) : NOT_IN_ANY_SEQUENCE;
    if (length_ <= SEQUENCE_MAX) ++length_;
}

int EscapeDecoder::known_key() const {
    if (length_ > SEQUENCE_MAX) return NO_KEY;
    for (int i = 0; i < added_count_; ++i)
        if (same(added_[i].text, text_, length_)) return added_[i].key;
    for (const KeyString& k : COMMON_SEQUENCES)
        if (same(k.text, text_, length_)) return k.key;
    return NO_KEY;
}

bool EscapeDecoder::begins_known() const {
    if (length_ > SEQUENCE_MAX) return false;
    for (int i = 0; i < added_count_; ++i)
        if (begins(added_[i].text, text_, length_)) return true;
    for (const KeyString& k : COMMON_SEQUENCES)
        if (begins(k.text, text_, length_)) return true;
    return false;
}

// An Esc that begins another sequence ends this one: typed ahead, Esc and
// a key's sequence come in one read.
void EscapeDecoder::sequence_char(char32_t ch) {
    if (ch == ESC) {
        if (length_ == 1) key_ = KEY_ESC;
        else drop();
        begin();
        return;
    }
    append(ch);
    int key = known_key();
    if (key != NO_KEY) {
        key_ = key;
        state_ = State::IDLE;
        length_ = 0;
    } else if (!begins_known()) {
        unknown_sequence(ch);
    }
}

// No key has what came so far: the rest is skipped by the kind of sequence.
void EscapeDecoder::unknown_sequence(char32_t ch) {
    const char32_t introducer = static_cast<unsigned char>(text_[1]);
    if (same(MOUSE_START, text_, length_)) {
        state_ = State::MOUSE;
        mouse_left_ = MOUSE_REPORT_BYTES;
    } else if (length_ == 2 && begins_string(introducer)) {
        state_ = State::STRING;
        before_ = 0;
    } else if (introducer == CSI_INTRODUCER && length_ > 2) {
        state_ = State::CONTROL;
        if (control_final(ch)) control_ended();
    } else if (introducer == SS3_INTRODUCER && length_ > 2 && parameter(ch)) {
        state_ = State::CONTROL;  // a modified key: parameters, then its letter
    } else {
        drop();  // Alt and a key, or a single character after SS3
    }
}

void EscapeDecoder::control_char(char32_t ch) {
    if (ch == ESC) {
        drop();
        begin();
        return;
    }
    append(ch);
    if (control_final(ch)) control_ended();
}

void EscapeDecoder::control_ended() {
    if (same(PASTE_START, text_, length_)) {
        state_ = State::PASTE;
        length_ = 0;
        return;
    }
    drop();
}

// An operating system command or a device control string: up to the bell
// or to Esc and a backslash.
void EscapeDecoder::string_char(char32_t ch) {
    if (ch == BELL || (before_ == ESC && ch == STRING_TERMINATOR_END)) drop();
    before_ = ch;
}

// A paste ends at its end mark; an Esc in it may begin that mark, and is
// held with what follows it until that is told. An escape sequence inside
// the text is no text and is not typed.
void EscapeDecoder::paste_char(char32_t ch) {
    if (ch == ESC) length_ = 0;
    if (length_ > 0 || ch == ESC) {
        append(ch);
        if (same(PASTE_END, text_, length_)) paste_ended();
        else if (!begins(PASTE_END, text_, length_)) length_ = 0;
        return;
    }
    const int key = plain_key(ch);
    if (keep_paste_ && key >= KEY_FIRST_PRINTABLE) key_ = key;
}

// Typed into a line, a paste is no unknown key and rings no bell.
void EscapeDecoder::paste_ended() {
    if (!keep_paste_) {
        drop();
        return;
    }
    state_ = State::IDLE;
    length_ = 0;
}

void EscapeDecoder::mouse_char() {
    if (--mouse_left_ == 0) drop();
}

}  // namespace kt
