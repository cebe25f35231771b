// The header of a line as the line reader takes it, for a text at hand.
#pragma once

#include <cstring>

#include "datafile/datafile.h"

namespace kt::test {

// The marker of text's header (MARKER_NONE without one); text loses it.
inline char parse_line_header(char* text) {
    char marker;
    strip_line_header(text, static_cast<int>(std::strlen(text)), marker);
    return marker;
}

}  // namespace kt::test
