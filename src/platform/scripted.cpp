// The test backend: keys from a script, waits and tones only recorded.
#include "platform/scripted.h"

namespace kt {

void ScriptedBackend::keys(std::string_view bytes) { queue_.append(bytes); }
void ScriptedBackend::key(int byte) { queue_.push_back(static_cast<char>(byte)); }

void ScriptedBackend::extended(int scan) {
    key(0);
    key(scan);
}

int ScriptedBackend::keys_left() const { return static_cast<int>(queue_.size() - next_); }

int ScriptedBackend::read_byte() {
    if (next_ >= queue_.size()) throw ScriptExhausted();
    return static_cast<unsigned char>(queue_[next_++]);
}

bool ScriptedBackend::key_waiting() { return next_ < queue_.size(); }

void ScriptedBackend::tone(int hz) { tones.push_back(hz); }
void ScriptedBackend::tone_off() {}
void ScriptedBackend::wait_ms(int ms) { waits.push_back(ms); }

int ScriptedBackend::beeps() const {
    int n = 0;
    for (int hz : tones) n += hz == 667;
    return n;
}

}  // namespace kt
