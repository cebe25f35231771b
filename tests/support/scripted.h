// The scripted backend of the tests: a key script, no real waits (each is recorded), a record
// of tones. Running out of keys throws ScriptExhausted, so a test fails at
// once instead of hanging.
//
// A scripted key is pressed when the program blocks for it, as a user
// answers a prompt: kbhit() does not see it before. Only the second byte of
// an extended key, and keys given to typed_ahead(), are already waiting.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace kt {

struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("key script ran out of keys") {}
};

class ScriptedBackend : public Backend {
public:
    // Plain bytes are taken as CP437 (pass "..."_cp for text with ä ö å).
    void keys(std::string_view bytes);
    void key(int byte);
    void extended(int scan);   // 0, then the scan code
    void typed_ahead(std::string_view bytes);  // waiting before the program asks
    int keys_left() const;

    int read_byte() override;
    bool key_waiting() override;
    void flush() override {}
    void tone(int hz) override;
    void tone_off() override;
    void wait_ms(int ms) override;
    long now_seconds() override { return clock; }
    long long now_ms() override;  // the waits so far
    int asks_per_look() const override { return asks_per_look_value; }

    // 1: every kbhit asks; a real backend lets most asks of a loop pass.
    int asks_per_look_value = 1;

    std::vector<int> tones;     // every frequency sounded, in order
    std::vector<int> waits;     // every wait, in ms
    long clock = 0;
    int beeps() const;          // tones of BEEP_HZ

private:
    void push(int byte, bool waiting);

    std::string queue_;
    // Per byte: seen by kbhit before it is read. Bytes, not bits: a load
    // asks once a line.
    std::vector<unsigned char> waiting_;
    size_t next_ = 0;
};

}  // namespace kt
