// Keys from the characters a terminal sends: a plain character as its code
// page 437 byte, the escape sequence of a special key as its one key value.
// What follows an Esc is the rest of its sequence, and a sequence that no
// key has (Alt and a key, a modified key, a report, a paste) is dropped
// whole. Whether an Esc stands alone only the clock can tell: the caller
// says when nothing more came within the pause the decoder asks for.
#pragma once

namespace kt {

constexpr int NO_KEY = -1;
// Long enough for a key's sequence split on its way over a network; a lone
// Esc is seen that much later.
constexpr int ESCAPE_DELAY_MS = 150;
// A paste is one unit however it arrives; only this much silence ends one
// whose end never comes.
constexpr int PASTE_SILENCE_MS = 1000;

class EscapeDecoder {
public:
    // Takes one character as it came; false, the character not taken, while
    // a decoded key waits to be handed out.
    bool feed(char32_t ch);
    // Takes one byte of UTF-8 as it came: a character once its bytes are
    // all there. A byte that begins and continues no character is dropped
    // alone, and so is a character's beginning cut short.
    bool feed_byte(unsigned char byte);
    // Nothing came within pause_ms(): a lone Esc is the Esc key, a
    // sequence cut short is dropped. False while a decoded key waits.
    bool input_paused();
    // A sequence is begun: the next character, or the pause, decides it.
    bool in_sequence() const { return state_ != State::IDLE || utf8_left_ > 0; }
    // How long the silence that decides a begun sequence lasts.
    int pause_ms() const { return state_ == State::PASTE ? PASTE_SILENCE_MS : ESCAPE_DELAY_MS; }
    // While a line is asked for, a paste's printable characters are typed
    // into it; otherwise the paste is dropped whole.
    void keep_pasted_text(bool keep) { keep_paste_ = keep; }
    // The decoded key, or NO_KEY; each is handed out once.
    int next_key();
    // True once after a sequence, or a character the code page lacks, was
    // dropped, so the caller may ring the bell.
    bool take_dropped();
    // A terminal's own string for a key (from its terminfo entry), known
    // before the common ones; false when it is no escape sequence, is too
    // long, or there is no room left.
    bool add_sequence(const char* text, int key);
    void reset();  // a begun sequence and a waiting key forgotten

    static constexpr int SEQUENCE_MAX = 16;  // longer sequences match no key

private:
    enum class State { IDLE, SEQUENCE, CONTROL, STRING, PASTE, MOUSE };
    struct Known {
        char text[SEQUENCE_MAX + 1];
        int key;
    };
    static constexpr int ADDED_MAX = 48;

    void begin();
    void drop();
    void append(char32_t ch);
    void sequence_char(char32_t ch);
    void control_char(char32_t ch);
    void string_char(char32_t ch);
    void paste_char(char32_t ch);
    void paste_ended();
    void mouse_char();
    void unknown_sequence(char32_t ch);
    void control_ended();
    int known_key() const;
    bool begins_known() const;

    State state_ = State::IDLE;
    char text_[SEQUENCE_MAX] = {};
    int length_ = 0;
    char32_t before_ = 0;
    int key_ = NO_KEY;
    bool dropped_ = false;
    bool keep_paste_ = false;
    int mouse_left_ = 0;   // bytes of a mouse report still to come
    char32_t utf8_ = 0;    // a character's bits so far
    int utf8_left_ = 0;    // its bytes still to come
    char32_t utf8_least_ = 0;  // the least character its length may encode
    Known added_[ADDED_MAX] = {};
    int added_count_ = 0;
};

}  // namespace kt
