// Keys typed into xterm.js turned into the keyboard's bytes: a plain key as
// its code page 437 byte, a special key as the zero byte and its scan code,
// by the escape decoder. xterm.js hands over each key's characters at once
// and the page marks where each handing ends, so a lone Esc is told from a
// sequence by that mark, not by a delay.
#include "platform/backend_support.h"
#include "platform/escape_keys.h"
#include "platform/web/parts.h"

namespace kt::web {

namespace {

EscapeDecoder decoder;
KeyQueue queue;

}  // namespace

bool key_queued() { return queue.count() > 0; }
int take_key_byte() { return queue.take(); }

void forget_keys() {
    queue.drop();
    decoder.reset();
}

void keep_pasted_text(bool keep) { decoder.keep_pasted_text(keep); }

namespace {

void beep_once() { page_tone(BEEP_HZ, BEEP_MS); }

}  // namespace

// Keys come only as fast as the terminal takes in what they draw: a paste
// of page keys would otherwise pile up screens faster than it draws them.
bool read_available_key() {
    if (page_terminal_behind()) page_catch_up();
    for (;;) {
        const int key = decoder.next_key();
        if (decoder.take_dropped()) beep_once();  // a sequence no key has: one beep for all of it
        if (key != NO_KEY) return queue.push_key(key);
        if (page_key_count() == 0) return false;
        const int ch = page_take_key();
        if (ch == PAGE_KEYS_DROPPED) {
            beep_once();  // typed beyond what the page keeps
        } else if (ch == PAGE_KEYS_END) {
            if (decoder.in_sequence()) decoder.input_paused();
        } else {
            decoder.feed(static_cast<char32_t>(ch));
        }
    }
}

}  // namespace kt::web
