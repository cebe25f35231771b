// The header of a line as the line reader takes it, for a text at hand.
#pragma once

#include <cstring>
#include <string>

#include "datafile/datafile.h"

namespace kt::test {

// The marker of text's header (MARKER_NONE without one); text loses it.
inline char parse_line_header(char* text) {
    char marker;
    strip_line_header(text, static_cast<int>(std::strlen(text)), marker);
    return marker;
}

// The text the source line holds, where it stands.
inline std::string source_text() {
    const SourceLine& s = datafile.source_line;
    return s.length > 0 ? std::string(s.start, static_cast<size_t>(s.length)) : std::string();
}

}  // namespace kt::test
