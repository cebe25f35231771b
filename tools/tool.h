// The ktentti-data tool's dealings with files: inputs read whole within a
// limit, outputs replaced without ever leaving half a file behind.
#pragma once

#include <string>

namespace kt {

// Reads the regular file path whole; more than limit bytes is refused.
// false with why set when it cannot be had.
bool read_input(const char* path, long limit, std::string& bytes, std::string& why);

// Writes bytes to out through a temporary file beside it, renamed over out
// only when all is written. A symbolic link out keeps pointing where it
// did, to the new content; out that is a device, FIFO or folder is refused.
// A SIGINT, SIGTERM or SIGHUP on the way removes the temporary file.
bool write_replacing(const std::string& out, const std::string& bytes, std::string& why);

// Whether two names are one file, however each is written (links, "./").
bool same_file(const char* a, const char* b);
// Whether standard output is the file at path.
bool standard_output_is(const char* path);
// text as it may go to a terminal: control bytes other than tab and line
// feed in caret form (ESC as ^[, DEL as ^?), so that none acts on it.
std::string visible_controls(const std::string& text);

}  // namespace kt
