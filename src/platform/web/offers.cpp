// The keys the screen takes, for the page's key bar: every offer's keys
// together, handed over when the screen is shown and only when they have
// changed, as lines of "key TAB key label TAB action label" in UTF-8.
#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/web/parts.h"

namespace kt::web {

namespace {

struct Offer {
    OfferedKey keys[OFFERED_KEYS_MAX];
    int count = 0;
};
Offer offers[KEY_OFFERS];
bool changed = false;

constexpr int LABEL_MOST = 4 * (sizeof(OfferedKey::key_label) + sizeof(OfferedKey::action_label));
constexpr int LINE_MOST = 16 + LABEL_MOST;
constexpr int TEXT_SIZE = KEY_OFFERS * OFFERED_KEYS_MAX * LINE_MOST + 1;
char text[TEXT_SIZE];
char sent[TEXT_SIZE];  // what the page shows

int put_label(char* out, const char* label) {
    int n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(label); *p; ++p)
        n += *p < 0x80 ? (out[n] = static_cast<char>(*p), 1) : utf8_encode(CP437_TO_UNICODE[*p], out + n);
    return n;
}

int put_key(char* out, const OfferedKey& key) {
    int n = std::snprintf(out, 16, "%d\t", key.key);
    n += put_label(out + n, key.key_label);
    out[n++] = '\t';
    n += put_label(out + n, key.action_label);
    out[n++] = '\n';
    return n;
}

}  // namespace

void set_offer(int offer, const OfferedKey* keys, int count) {
    Offer& o = offers[offer];
    if (o.count == 0 && count == 0) return;
    o.count = count;
    for (int i = 0; i < count; ++i) o.keys[i] = keys[i];
    changed = true;
}

void forget_offers() {
    for (Offer& o : offers) o.count = 0;
    sent[0] = '\0';
    changed = true;
}

void show_offers() {
    if (!changed) return;
    changed = false;
    int n = 0;
    for (const Offer& o : offers)
        for (int i = 0; i < o.count; ++i) n += put_key(text + n, o.keys[i]);
    text[n] = '\0';
    if (std::strcmp(text, sent) == 0) return;
    std::memcpy(sent, text, static_cast<size_t>(n) + 1);
    page_offer_keys(text, n);
}

}  // namespace kt::web
