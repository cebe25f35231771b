// Writing while files may not grow past a few hundred bytes: the writes
// fail part-way through (Linux only).
#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

namespace kt::test {

template <class Write>
void under_file_size_limit(Write write) {
    constexpr rlim_t SMALL_FILE = 600;
    struct rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit small = old_limit;
    small.rlim_cur = SMALL_FILE;
    auto old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    write();
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, old_handler);
}

}  // namespace kt::test
