// The monotonic clock on Windows.
#include <chrono>

#include "platform/system.h"

namespace kt {

long long monotonic_ns() {
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace kt
