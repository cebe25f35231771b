// The test backend: keys from a script, waits and tones only recorded.
#include "support/scripted.h"

#include "support/environment.h"

namespace kt {

namespace {

// No test keeps a record in the home of whoever runs it: one that wants a
// record names its own folder and turns it on.
const bool RECORD_KEPT_OUT_OF_HOME = [] {
    test::set_variable("KTENTTI_RECORD", "off");
    return true;
}();

}  // namespace

void ScriptedBackend::push(int byte, bool waiting) {
    queue_.push_back(static_cast<char>(byte));
    waiting_.push_back(waiting ? 1 : 0);
}

void ScriptedBackend::keys(std::string_view bytes) {
    for (char c : bytes) push(static_cast<unsigned char>(c), false);
}

void ScriptedBackend::key(int byte) { push(byte, false); }

void ScriptedBackend::extended(int scan) {
    push(0, false);
    push(scan, true);
}

void ScriptedBackend::typed_ahead(std::string_view bytes) {
    for (char c : bytes) push(static_cast<unsigned char>(c), true);
}

int ScriptedBackend::keys_left() const { return static_cast<int>(queue_.size() - next_); }

int ScriptedBackend::read_byte() {
    if (next_ >= queue_.size()) throw ScriptExhausted();
    return static_cast<unsigned char>(queue_[next_++]);
}

bool ScriptedBackend::key_waiting() { return next_ < queue_.size() && waiting_[next_] != 0; }

void ScriptedBackend::tone(int hz) { tones.push_back(hz); }
void ScriptedBackend::tone_off() {}
void ScriptedBackend::wait_ms(int ms) { waits.push_back(ms); }

long long ScriptedBackend::now_ms() {
    long long total = 0;
    for (int ms : waits) total += ms;
    return total;
}

int ScriptedBackend::beeps() const {
    int n = 0;
    for (int hz : tones) n += hz == BEEP_HZ;
    return n;
}

}  // namespace kt
