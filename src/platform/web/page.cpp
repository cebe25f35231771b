// What the program asks of the page. The page gives the module its hooks
// (ktWrite, ktKeys, ...) before main() runs; see web/page.js.
#include <emscripten.h>

#include "platform/web/parts.h"

namespace {

EM_JS(void, js_write, (const char* text, int length), {
    Module.ktWrite(UTF8ToString(text, length));
});

EM_JS(int, js_key_count, (), { return Module.ktKeys.length; });

EM_JS(int, js_take_key, (), { return Module.ktKeys.length ? Module.ktKeys.shift() : -1; });

EM_ASYNC_JS(void, js_wait_for_key, (), { await Module.ktKeyTyped(); });

EM_JS(void, js_tone, (int hz), { Module.ktTone(hz); });

EM_JS(void, js_ended, (), { Module.ktEnded(); });

}  // namespace

namespace kt::web {

void page_write(const char* text, int length) { js_write(text, length); }
int page_key_count() { return js_key_count(); }
int page_take_key() { return js_take_key(); }
void page_wait_for_key() { js_wait_for_key(); }
void page_sleep(int ms) { emscripten_sleep(static_cast<unsigned>(ms)); }
void page_tone(int hz) { js_tone(hz); }
void page_ended() { js_ended(); }

}  // namespace kt::web
