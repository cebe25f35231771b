// What the program asks of the page. The page gives the module its hooks
// (ktWrite, ktKeys, ...) before main() runs; see web/page.js.
#include <emscripten.h>

#include "platform/web/parts.h"

namespace {

EM_JS(void, js_write, (const char* text, int length), {
    Module.ktWrite(UTF8ToString(text, length));
});

EM_JS(int, js_key_count, (), { return Module.ktKeys.count(); });

EM_JS(int, js_take_key, (), { return Module.ktKeys.take(); });

EM_ASYNC_JS(void, js_wait_for_key, (), { await Module.ktKeyTyped(); });

EM_JS(void, js_tone, (int hz, int ms), { Module.ktTone(hz, ms); });

EM_JS(void, js_ended, (), { Module.ktEnded(); });

EM_JS(int, js_terminal_behind, (), { return Module.ktTerminalBehind() ? 1 : 0; });

EM_ASYNC_JS(void, js_catch_up, (), { await Module.ktCaughtUp(); });

EM_JS(void, js_offer_keys, (const char* text, int length), {
    Module.ktOfferKeys(UTF8ToString(text, length));
});

EM_JS(void, js_work_open, (int open), { Module.ktWorkOpen(open !== 0); });

}  // namespace

namespace kt::web {

void page_write(const char* text, int length) { js_write(text, length); }
int page_key_count() { return js_key_count(); }
int page_take_key() { return js_take_key(); }
void page_wait_for_key() { js_wait_for_key(); }
void page_sleep(int ms) { emscripten_sleep(static_cast<unsigned>(ms)); }
void page_tone(int hz, int ms) { js_tone(hz, ms); }
void page_ended() { js_ended(); }
bool page_terminal_behind() { return js_terminal_behind() != 0; }
void page_catch_up() { js_catch_up(); }
void page_offer_keys(const char* text, int length) { js_offer_keys(text, length); }
void page_work_open(bool open) { js_work_open(open ? 1 : 0); }

}  // namespace kt::web
