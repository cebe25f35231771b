// Raw files, whatever the system: what is built on opening and writing.
#include <errno.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/state.h"
#include "platform/system.h"

namespace kt {


int write_all(int fd, const void* data, size_t n) {
    const char* p = static_cast<const char*>(data);
    while (n > 0) {
        auto w = write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w == 0) errno = EIO;  // a write that takes nothing has no errno of its own
        if (w <= 0) return -1;
        p += w;
        n -= static_cast<size_t>(w);
    }
    return 0;
}

}  // namespace kt
