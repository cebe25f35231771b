// The active backend. Until one is set, a silent one stands in: it shows
// nothing and waits for nothing. It has no keyboard: every key read is Esc,
// which every screen takes as "leave". A caller that goes on reading Escs
// long after that is stuck in a loop that ignores Esc, and it ends as an
// abnormal termination rather than hanging.
#include <ctime>

#include "platform/backend.h"
#include "platform/state.h"

namespace kt {

namespace {

constexpr int NULL_KEY = 27;
constexpr int NULL_KEYS_BEFORE_GIVING_UP = 4096;

class NullBackend : public Backend {
public:
    int keys_read = 0;
    int read_byte() override {
        if (++keys_read > NULL_KEYS_BEFORE_GIVING_UP) {
            keys_read = 0;
            abnormal_termination();
        }
        return NULL_KEY;
    }
    bool key_waiting() override { return false; }
    void flush() override {}
    void tone(int) override {}
    void tone_off() override {}
    void wait_ms(int ms) override { waited_ms += ms; }
    long now_seconds() override { return static_cast<long>(std::time(nullptr)); }
    long long now_ms() override { return waited_ms; }
    long long waited_ms = 0;
};

// The stand-in, an object as every backend is; its counters are its own.
NullBackend null_backend;

}  // namespace

void set_backend(Backend* b) {
    null_backend.keys_read = 0;
    platform.active = b;
    ask_at_next_kbhit();
}

Backend& backend() { return platform.active ? *platform.active : null_backend; }

}  // namespace kt
