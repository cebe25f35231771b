// Runs a check as an ordinary user even when the tests run as root, whom
// no file permission stops: in a child process that gives up root first.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

namespace kt::test {

constexpr uid_t NOBODY = 65534;

// check runs in a child; the result is what it returned, false when it
// could not run or died.
template <class Check>
bool as_ordinary_user(Check check) {
    if (geteuid() != 0) return check();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        bool dropped = setgid(NOBODY) == 0 && setuid(NOBODY) == 0;
        _exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace kt::test
