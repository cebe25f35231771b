// Text bound for a terminal: its control bytes shown, never obeyed, since a
// data file may hold any byte and a terminal acts on many of them.
#include "tool.h"

namespace kt {

std::string visible_controls(const std::string& text) {
    constexpr unsigned char DEL = 0x7F, CARET_OFFSET = 0x40;
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && c != '\t' && c != '\n') || b == DEL) {
            shown += '^';
            shown += static_cast<char>(b == DEL ? '?' : b + CARET_OFFSET);
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace kt
