// Keys from the characters a terminal sends: a plain character as its code
// page 437 byte, the escape sequence of a special key as its one key value.
// What follows an Esc is the rest of its sequence, and a sequence that no
// key has (Alt and a key, a modified key, a report, a paste) is dropped
// whole. Whether an Esc stands alone only the clock can tell: the caller
// says when nothing more came within its Esc delay.
#pragma once

namespace kt {

constexpr int NO_KEY = -1;

class EscapeDecoder {
public:
    // Takes one character as it came; false, the character not taken, while
    // a decoded key waits to be handed out.
    bool feed(char32_t ch);
    // Nothing came within the Esc delay: a lone Esc is the Esc key, a
    // sequence cut short is dropped. False while a decoded key waits.
    bool input_paused();
    // A sequence is begun: the next character, or the pause, decides it.
    bool in_sequence() const { return state_ != State::IDLE; }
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
    enum class State { IDLE, SEQUENCE, CONTROL, STRING, PASTE };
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
    Known added_[ADDED_MAX] = {};
    int added_count_ = 0;
};

}  // namespace kt
