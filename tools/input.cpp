// The tool's inputs: regular files only, read whole within a limit, so that
// neither a device that never ends nor a FIFO without a writer holds it up.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "datafile/datafile.h"
#include "tool.h"

namespace kt {

static std::string open_failure_text(int failure, int error) {
    switch (failure) {
    case OPEN_DIRECTORY: return "not a regular file (a directory)";
    case OPEN_DEVICE: return "not a regular file (a device)";
    case OPEN_FIFO: return "not a regular file (a FIFO)";
    case OPEN_SOCKET: return "not a regular file (a socket)";
    default: return std::strerror(error);
    }
}

static std::string too_large_text(long limit) {
    char text[80];
    std::snprintf(text, sizeof text, "larger than %ld MiB, the most this command reads",
                  limit / (1024 * 1024));
    return text;
}

bool read_input(const char* path, long limit, std::string& bytes, std::string& why) {
    FileHandle f = file_open_host(path);
    if (f == NO_FILE) {
        why = open_failure_text(file_open_failure(), errno);
        return false;
    }
    bytes.clear();
    // The length said beforehand spares reading a huge file; the count read
    // catches a file that grows, or one that tells no length (as in /proc).
    bool too_large = file_length(f) > limit;
    char block[8192];
    int n = 0;
    while (!too_large && (n = file_read(f, block, sizeof block)) > 0) {
        bytes.append(block, static_cast<size_t>(n));
        too_large = static_cast<long>(bytes.size()) > limit;
    }
    int saved = errno;
    file_close(f);
    if (too_large) why = too_large_text(limit);
    else if (n < 0) why = std::strerror(saved);
    return !too_large && n >= 0;
}

}  // namespace kt
