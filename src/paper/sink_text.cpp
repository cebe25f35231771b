// The text sinks: the document's bytes as they are (code page 437, for
// devices and old printers), or in UTF-8 (a text file, for today's editors).
// The line ends and the form feed are the same in both.
#include "paper/paper.h"
#include "platform/cp437.h"

namespace kt {

namespace {

void no_title(const char*) {}
int nothing_to_end() { return 0; }

void put_cp437(unsigned char byte) {
    const char c = static_cast<char>(byte);
    out_raw(&c, 1);
}

void put_utf8(unsigned char byte) {
    if (byte < 0x80) {
        put_cp437(byte);
        return;
    }
    char utf8[4];
    out_raw(utf8, utf8_encode(CP437_TO_UNICODE[byte], utf8));
}

}  // namespace

const DocumentSink CP437_SINK{no_title, put_cp437, nothing_to_end, false};
const DocumentSink UTF8_SINK{no_title, put_utf8, nothing_to_end, false};

}  // namespace kt
