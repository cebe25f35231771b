// Telling whether two paths name one folder, so that a folder reached by
// another spelling (a link, "..", a trailing slash) is still recognised.
#include "platform/platform.h"
#include "platform/system.h"

namespace kt {

int same_folder(const char* a, const char* b) {
    char host_a[PLATFORM_PATH_SIZE];
    char host_b[PLATFORM_PATH_SIZE];
    if (host_path(a, host_a, sizeof host_a) != 0 || host_path(b, host_b, sizeof host_b) != 0)
        return 0;
    return system_same_file(host_a, host_b) ? 1 : 0;
}

}  // namespace kt
