// The browser backend: the virtual screen drawn on xterm.js, keys read
// from it, the speaker as a tone of the page. Every wait gives the page
// its thread back, so that it draws, plays and takes keys meanwhile.
#include "platform/backend.h"
#include "platform/backend_support.h"
#include "platform/real_console.h"
#include "platform/web/parts.h"

namespace kt {

namespace {

using namespace web;

bool active = false;

class WebBackend : public RealBackend {
public:
    // Every tone of the program is its short beep: the page plays it for
    // its length and stops it, and the program goes on meanwhile.
    void tone(int hz) override {
        if (!active) return;
        flush();
        page_tone(hz, BEEP_MS);
    }

    void tone_off() override {}
    bool tone_needs_wait() const override { return false; }

    void keep_pasted_text(bool keep) override { web::keep_pasted_text(keep); }

    void wait_ms(int ms) override {
        if (!active) return;
        key_look.restart();
        flush();
        page_sleep(ms);
    }

    void restore() override {
        if (!active) return;
        flush();
        page_tone(0);
        active = false;
        forget_keys();
        page_work_open(false);
        page_ended();
    }

    void offer_keys(int offer, const OfferedKey* keys, int count) override {
        if (active) set_offer(offer, keys, count);
    }

    void work_open(bool open) override {
        if (active) page_work_open(open);
    }

private:
    bool is_active() const override { return active; }
    bool key_queued() const override { return web::key_queued(); }
    int take_key_byte() override { return web::take_key_byte(); }
    bool read_available_key() override { return web::read_available_key(); }
    void wait_for_input() override { page_wait_for_key(); }
    void draw_screen() override {
        flush_screen();
        show_offers();
    }
};

WebBackend web_backend;

}  // namespace

int terminal_start(int monochrome_hint) {
    if (active) return 0;
    prepare_drawing(monochrome_hint);
    forget_keys();
    forget_offers();
    mark_screen_dirty();
    active = true;
    set_backend(&web_backend);
    return 0;
}

void terminal_stop() {
    web_backend.restore();
    if (&backend() == &web_backend) set_backend(nullptr);
}

}  // namespace kt
