// The record in the browser: a folder of the in-memory file system kept in
// the page's own storage (IndexedDB), fetched once before the first read
// and sent back after every write, so that it outlives a reload and a
// closed tab.
#include <emscripten.h>

#include <cstdio>

#include "platform/system.h"

namespace {

EM_ASYNC_JS(int, js_mount_state, (const char* folder), {
    const path = UTF8ToString(folder);
    try {
        if (!FS.analyzePath(path).exists) FS.mkdir(path);
        FS.mount(IDBFS, {}, path);
        await new Promise((done, failed) => FS.syncfs(true, (e) => (e ? failed(e) : done())));
        return 1;
    } catch (e) {
        console.warn("ktentti: the record's storage is not available:", e);
        return 0;
    }
});

EM_JS(void, js_store_state, (), {
    FS.syncfs(false, (e) => { if (e) console.warn("ktentti: the record was not stored:", e); });
});

constexpr char STATE_MOUNT[] = "/state";
constexpr char STATE_FOLDER[] = "/state/ktentti";

}  // namespace

namespace kt {

bool state_folder_host(char* buf, int size) {
    // Asked once: the fetch waits for the browser.
    static int mounted = -1;
    if (mounted < 0) mounted = js_mount_state(STATE_MOUNT);
    if (mounted == 0) return false;
    int n = std::snprintf(buf, static_cast<size_t>(size), "%s", STATE_FOLDER);
    return n > 0 && n < size;
}

void state_stored() { js_store_state(); }

}  // namespace kt
