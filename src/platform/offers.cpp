// The keys the screen takes, for the backend, which may show them beside
// the screen (the web page's key bar) or not at all.
#include <cstdio>

#include "platform/backend.h"

namespace kt {

namespace {

void label_key(int key, char* label, int size) {
    if (key == KEY_ESC)
        std::snprintf(label, static_cast<size_t>(size), "Esc");
    else if (key == KEY_CR)
        std::snprintf(label, static_cast<size_t>(size), "Enter");
    else if (key < KEY_FIRST_PRINTABLE)
        std::snprintf(label, static_cast<size_t>(size), "Ctrl-%c", key + '@');
    else if (key == ' ')
        std::snprintf(label, static_cast<size_t>(size), "Space");
    else
        std::snprintf(label, static_cast<size_t>(size), "%c", key);
}

}  // namespace

void offer_keys(int offer, const OfferedKey* keys, int count) {
    backend().offer_keys(offer, keys, count < OFFERED_KEYS_MAX ? count : OFFERED_KEYS_MAX);
}

void withdraw_keys(int offer) { backend().offer_keys(offer, nullptr, 0); }

void offer_key_string(int offer, const char* keys, const char* const* actions) {
    OfferedKey offered[OFFERED_KEYS_MAX];
    int n = 0;
    for (const char* k = keys; *k && n < OFFERED_KEYS_MAX; ++k, ++n) {
        offered[n] = OfferedKey{static_cast<unsigned char>(*k), "", ""};
        label_key(offered[n].key, offered[n].key_label, sizeof offered[n].key_label);
        if (actions)
            std::snprintf(offered[n].action_label, sizeof offered[n].action_label, "%s", actions[n]);
    }
    offer_keys(offer, offered, n);
}

void mark_work_open(bool open) { backend().work_open(open); }

}  // namespace kt
