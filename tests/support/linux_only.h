// Cases that assert what only Linux does skip themselves on Windows: POSIX
// permission bits (Windows knows only the read-only attribute), removing a
// read-only file (Windows refuses), and drive letters that no test has
// mapped (on Windows they are the system's own drives).
#pragma once

#include <gtest/gtest.h>

namespace kt::test {

#if defined(_WIN32)
inline constexpr bool ON_WINDOWS = true;
#else
inline constexpr bool ON_WINDOWS = false;
#endif

}  // namespace kt::test

// The first statement of such a case.
#define KT_LINUX_ONLY(why) \
    if (::kt::test::ON_WINDOWS) GTEST_SKIP() << (why)
