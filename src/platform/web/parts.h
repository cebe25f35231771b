// The browser backend's parts, one file each: the page's side of things
// (page.cpp), drawing on xterm.js (draw.cpp), keys (keys.cpp), and the
// backend that joins them (backend.cpp).
#pragma once

namespace kt::web {

// ---- The page (page.cpp) ----------------------------------------------
void page_write(const char* text, int length);  // to the terminal, as it stands
int page_key_count();                            // characters typed, not yet taken
int page_take_key();                             // the next one as a code point, or:
constexpr int PAGE_KEYS_END = -2;                // the end of what the page handed over at once
void page_wait_for_key();                        // until one is typed; the page runs meanwhile
void page_sleep(int ms);                         // the page runs meanwhile
void page_tone(int hz);                          // 0: silence
void page_ended();                               // the program gives the page back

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
