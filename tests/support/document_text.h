// A paper document written to a file is UTF-8; the program's texts, and
// the expectations built from them, are code page 437.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"

namespace kt::test {

// The file's text in code page 437. Bytes that are not UTF-8, or a
// character the code page lacks, fail the test: the file was not written
// as UTF-8.
inline std::string cp437_from_utf8(const std::string& utf8) {
    std::string out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const size_t at = pos;
        const long cp = utf8_decode(utf8.data(), utf8.size(), pos);
        const int b = cp < 0 ? -1 : unicode_to_cp437(static_cast<char32_t>(cp));
        if (b < 0) {
            ADD_FAILURE() << "no UTF-8 character of code page 437 at byte " << at;
            return out;
        }
        out += static_cast<char>(b);
    }
    return out;
}

}  // namespace kt::test
