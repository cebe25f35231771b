// The monotonic clock on Linux.
#include <time.h>

#include "platform/system.h"

namespace kt {

long long monotonic_ns() {
    constexpr long long NS_PER_S = 1'000'000'000;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * NS_PER_S + now.tv_nsec;
}

}  // namespace kt
