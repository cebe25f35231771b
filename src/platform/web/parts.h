// The browser backend's parts, one file each: the page's side of things
// (page.cpp), drawing on xterm.js (draw.cpp), keys (keys.cpp), the key
// bar's keys (offers.cpp), and the backend that joins them (backend.cpp).
#pragma once

#include "platform/platform.h"

namespace kt::web {

// ---- The page (page.cpp) ----------------------------------------------
void page_write(const char* text, int length);  // to the terminal, as it stands
int page_key_count();                            // characters typed, not yet taken
int page_take_key();                             // the next one as a code point, or:
constexpr int PAGE_KEYS_END = -2;                // the end of what the page handed over at once
constexpr int PAGE_KEYS_DROPPED = -3;            // the page's queue was full: keys were dropped
void page_wait_for_key();                        // until one is typed; the page runs meanwhile
void page_sleep(int ms);                         // the page runs meanwhile
// A tone of hz that ends by itself after ms (0: until the next call);
// hz 0: silence. The program runs on meanwhile.
void page_tone(int hz, int ms = 0);
void page_ended();                               // the program gives the page back
// The terminal has much written that it has not yet taken in; the catch-up
// waits (the page runs meanwhile) until it has taken in most of it.
bool page_terminal_behind();
void page_catch_up();
void page_offer_keys(const char* text, int length);  // the key bar's keys (offers.cpp)
void page_work_open(bool open);                      // leaving the page would lose work

// ---- The key bar's keys (offers.cpp) ---------------------------------------
void set_offer(int offer, const OfferedKey* keys, int count);
void forget_offers();
void show_offers();  // to the page, when they have changed

// ---- Drawing (draw.cpp) ------------------------------------------------
void prepare_drawing(int monochrome_hint);
void flush_screen();

// ---- Keys (keys.cpp) -----------------------------------------------------
bool key_queued();
int take_key_byte();
void forget_keys();
bool read_available_key();  // false when none is there
void keep_pasted_text(bool keep);

}  // namespace kt::web
