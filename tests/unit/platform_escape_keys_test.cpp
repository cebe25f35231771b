// The terminal's characters as keys: one key per sequence, a lone Esc told
// by the pause after it, and a sequence that no key has dropped whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/escape_keys.h"
#include "platform/keys.h"

namespace kt {
namespace {

constexpr int PAUSE = -100;  // in an input: nothing more within the Esc delay
constexpr int DROPPED = -200;  // in what came out: a sequence dropped

// Feeds the characters (a PAUSE where the input pauses) and takes each key
// as soon as it is decoded, as a backend does; the end is a pause.
std::vector<int> decode(EscapeDecoder& d, const std::u32string& input) {
    std::vector<int> out;
    auto collect = [&] {
        int key = d.next_key();
        if (d.take_dropped()) out.push_back(DROPPED);
        if (key != NO_KEY) out.push_back(key);
    };
    for (char32_t ch : input) {
        if (ch == static_cast<char32_t>(PAUSE)) {
            EXPECT_TRUE(d.input_paused());
        } else {
            EXPECT_TRUE(d.feed(ch));
        }
        collect();
    }
    d.input_paused();
    collect();
    return out;
}

std::vector<int> decode(const std::u32string& input) {
    EscapeDecoder d;
    return decode(d, input);
}

const char32_t P = static_cast<char32_t>(PAUSE);

TEST(EscapeDecoder, SequencesBecomeOneKeyEach) {
    struct Case {
        const char* name;
        std::u32string input;
        std::vector<int> keys;
    } cases[] = {
        {"letter", U"a", {'a'}},
        {"a_umlaut_as_cp437", U"ä", {0x84}},
        {"euro_the_code_page_lacks_beeps", U"€x", {DROPPED, 'x'}},
        {"delete_byte_is_backspace", U"\x7f", {KEY_BS}},
        {"ctrl_d_stays_ctrl_d", U"\x04", {KEY_CTRL_D}},
        {"zero_is_ctrl_at", std::u32string(1, U'\0'), {EXT_CTRL_AT}},
        {"up_normal_mode", U"\033[A", {EXT_UP}},
        {"up_application_mode", U"\033OA", {EXT_UP}},
        {"left", U"\033[D", {EXT_LEFT}},
        {"end_both_forms", U"\033[F\033[4~", {EXT_END, EXT_END}},
        {"delete", U"\033[3~", {EXT_DEL}},
        {"f1_vt100", U"\033OP", {EXT_F1}},
        {"f1_linux_console", U"\033[[A", {EXT_F1}},
        {"f10", U"\033[21~", {EXT_F10}},
        {"shift_tab", U"\033[Z", {EXT_SHIFT_TAB}},
        {"keypad_enter", U"\033OM", {KEY_CR}},
        {"lone_esc_at_pause", U"\033", {KEY_ESC}},
        {"esc_then_letter_after_pause", U"\033" + std::u32string(1, P) + U"x", {KEY_ESC, 'x'}},
        {"esc_before_a_sequence", U"\033\033[A", {KEY_ESC, EXT_UP}},
        {"esc_esc_esc_f1", U"\033\033\033\033OP", {KEY_ESC, KEY_ESC, KEY_ESC, EXT_F1}},
        {"esc_x4_f1", U"\033\033\033\033\033OP", {KEY_ESC, KEY_ESC, KEY_ESC, KEY_ESC, EXT_F1}},
        {"esc_x5_pgdn", U"\033\033\033\033\033\033[6~",
         {KEY_ESC, KEY_ESC, KEY_ESC, KEY_ESC, KEY_ESC, EXT_PGDN}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.input), c.keys) << c.name;
}

TEST(EscapeDecoder, ASequenceNoKeyHasIsDroppedWhole) {
    struct Case {
        const char* name;
        std::u32string input;
        std::vector<int> keys;
    } cases[] = {
        {"alt_x", U"\033xa", {DROPPED, 'a'}},
        {"alt_shift_k", U"\033Ka", {DROPPED, 'a'}},
        {"ctrl_up", U"\033[1;5Aa", {DROPPED, 'a'}},
        {"shift_f5_unknown_here", U"\033[15;2~a", {DROPPED, 'a'}},
        {"ss3_with_modifier", U"\033O2Pa", {DROPPED, 'a'}},
        {"ss3_unknown_letter", U"\033Oza", {DROPPED, 'a'}},
        {"title_report_esc_backslash", U"\033]ltitle\033\\a", {DROPPED, 'a'}},
        {"title_report_bell", U"\033]0;pwned\aa", {DROPPED, 'a'}},
        {"bracketed_paste", U"\033[200~+-X\r\033[201~a", {DROPPED, 'a'}},
        {"cut_short_by_pause", U"\033[1;" + std::u32string(1, P) + U"a", {DROPPED, 'a'}},
        // What comes after the Esc delay is no longer part of the sequence.
        {"rest_after_the_pause_is_typed", U"\033[2" + std::u32string(1, P) + U"1~",
         {DROPPED, '1', '~'}},
        {"alt_umlaut", U"\033äa", {DROPPED, 'a'}},
        {"esc_inside_a_sequence_begins_anew", U"\033[1;\033[B", {DROPPED, EXT_DOWN}},
        {"very_long_parameters", U"\033[" + std::u32string(100, U'1') + U"~a", {DROPPED, 'a'}},
        // The old mouse report: button, column and row are three bytes
        // of any value, none of them a key (+ and # would be commands).
        {"mouse_report", U"\033[M +#a", {DROPPED, 'a'}},
        {"mouse_report_that_looks_like_x_and_esc", U"\033[M X\033a", {DROPPED, 'a'}},
        {"mouse_report_far_column", U"\033[M \u00e4!a", {DROPPED, 'a'}},
        {"sgr_mouse_report", U"\033[<0;12;5Ma", {DROPPED, 'a'}},
        {"mouse_report_cut_short", U"\033[M " + std::u32string(1, P) + U"a", {DROPPED, 'a'}},
    };
    for (const Case& c : cases) EXPECT_EQ(decode(c.input), c.keys) << c.name;
}

// A paste is one unit: typed where a line is asked for (its printable
// characters, so that a line end in it ends no line), dropped whole with
// one bell elsewhere.
TEST(EscapeDecoder, APasteIsOneUnit) {
    const std::u32string paste = U"\033[200~abc\r\033[Bd\033[201~x";
    struct Case {
        const char* name;
        bool line;
        std::u32string input;
        std::vector<int> keys;
    } cases[] = {
        {"dropped_at_a_key", false, paste, {DROPPED, 'x'}},
        {"typed_into_a_line", true, paste, {'a', 'b', 'c', 'd', 'x'}},
        {"end_mark_begun_but_not_finished", true, U"\033[200~a\033[20z\033[201~", {'a'}},
        {"code_page_letter_kept", true, U"\033[200~\u00e4\033[201~", {0x84}},
    };
    for (const Case& c : cases) {
        EscapeDecoder d;
        d.keep_pasted_text(c.line);
        EXPECT_EQ(decode(d, c.input), c.keys) << c.name;
    }
}

// A gap within a paste is shorter than the silence the decoder asks for
// there, so the backend does not call the pause.
TEST(EscapeDecoder, OnlyALongSilenceEndsAPaste) {
    EscapeDecoder d;
    EXPECT_EQ(d.pause_ms(), ESCAPE_DELAY_MS);
    EXPECT_GE(ESCAPE_DELAY_MS, 100);  // a cursor key split over a network stays one key
    for (char32_t ch : std::u32string(U"\033[200~")) d.feed(ch);
    EXPECT_GT(d.pause_ms(), ESCAPE_DELAY_MS);
    d.input_paused();  // a silence that long: the paste's end is lost
    EXPECT_TRUE(d.take_dropped());
    EXPECT_FALSE(d.in_sequence());
    EXPECT_EQ(d.pause_ms(), ESCAPE_DELAY_MS);
}

// Bytes as a terminal sends them: a character once its UTF-8 is whole, and
// a byte that is no UTF-8 dropped alone, not with what came beside it.
TEST(EscapeDecoder, Utf8BytesBecomeCharacters) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> keys;
    } cases[] = {
        {"ascii", "ab", {'a', 'b'}},
        {"a_umlaut", "\xc3\xa4", {0x84}},
        {"invalid_byte_in_a_burst", "a\xff" "b.txt", {'a', 'b', '.', 't', 'x', 't'}},
        {"lead_without_continuation", "c\xc3" "d.txt", {'c', 'd', '.', 't', 'x', 't'}},
        {"lone_continuation", "h\x80i", {'h', 'i'}},
        {"lead_before_a_lead", "\xc3\xc3\xa4", {0x84}},
        {"overlong_esc_is_no_esc", "\xc0\x9b" "a", {'a'}},
        {"overlong_three_bytes", "\xe0\x80\xa4" "a", {'a'}},
        {"surrogate", "\xed\xa0\x80" "a", {'a'}},
        {"beyond_unicode", "\xf4\x90\x80\x80" "a", {'a'}},
        {"lead_cut_by_a_pause", "\xc3", {}},
        {"euro_the_code_page_lacks_beeps", "\xe2\x82\xac" "a", {DROPPED, 'a'}},
        {"cursor_key", "\033[B", {EXT_DOWN}},
        // Inside a mouse report the column's byte is raw, whatever it is.
        {"mouse_report_raw_bytes", "\033[M \xc3\xa4" "a", {DROPPED, 'a'}},
    };
    for (const Case& c : cases) {
        EscapeDecoder d;
        std::vector<int> out;
        for (char b : c.bytes) {
            EXPECT_TRUE(d.feed_byte(static_cast<unsigned char>(b)));
            if (d.take_dropped()) out.push_back(DROPPED);
            if (int key = d.next_key(); key != NO_KEY) out.push_back(key);
        }
        EXPECT_EQ(d.in_sequence(), std::string(c.name) == "lead_cut_by_a_pause") << c.name;
        d.input_paused();
        EXPECT_FALSE(d.in_sequence()) << c.name;
        if (int key = d.next_key(); key != NO_KEY) out.push_back(key);
        EXPECT_EQ(out, c.keys) << c.name;
    }
}

TEST(EscapeDecoder, AWaitingKeyRefusesTheNextCharacter) {
    EscapeDecoder d;
    ASSERT_TRUE(d.feed(U'a'));
    EXPECT_FALSE(d.feed(U'b'));
    EXPECT_FALSE(d.input_paused());
    EXPECT_EQ(d.next_key(), 'a');
    EXPECT_EQ(d.next_key(), NO_KEY);
    ASSERT_TRUE(d.feed(U'b'));
    EXPECT_EQ(d.next_key(), 'b');
}

TEST(EscapeDecoder, AnEscBeforeAnotherIsHandedOutBeforeTheSecondIsDecided) {
    EscapeDecoder d;
    d.feed(U'\033');
    EXPECT_TRUE(d.in_sequence());
    EXPECT_EQ(d.next_key(), NO_KEY);
    d.feed(U'\033');
    EXPECT_EQ(d.next_key(), KEY_ESC);
    EXPECT_TRUE(d.in_sequence());  // the second Esc waits for what follows it
    d.feed(U'[');
    d.feed(U'B');
    EXPECT_EQ(d.next_key(), EXT_DOWN);
    EXPECT_FALSE(d.in_sequence());
}

TEST(EscapeDecoder, ATerminalsOwnStringComesBeforeTheCommonOnes) {
    EscapeDecoder d;
    ASSERT_TRUE(d.add_sequence("\033[15;2~", EXT_SHIFT_F1 + 4));
    ASSERT_TRUE(d.add_sequence("\033[A", EXT_DOWN));  // a terminal that means otherwise
    EXPECT_EQ(decode(d, U"\033[15;2~\033[A\033[B"), (std::vector<int>{EXT_SHIFT_F1 + 4, EXT_DOWN, EXT_DOWN}));
    EXPECT_FALSE(d.add_sequence("\x7f", KEY_BS));
    EXPECT_FALSE(d.add_sequence("\033[123456789012345678~", EXT_F1));
}

TEST(EscapeDecoder, ResetForgetsABegunSequence) {
    EscapeDecoder d;
    d.feed(U'\033');
    d.feed(U'[');
    d.reset();
    EXPECT_FALSE(d.in_sequence());
    EXPECT_EQ(decode(d, U"A"), std::vector<int>{'A'});
}

}  // namespace
}  // namespace kt
