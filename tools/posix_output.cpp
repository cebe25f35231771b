// The tool's output: a data file replaced whole or not at all. The new
// content goes to a temporary file beside the old one and is renamed over
// it at the end; a signal on the way takes the temporary file with it.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "tool.h"

namespace kt {

namespace {

constexpr int LINK_HOPS_MAX = 40;  // as the system allows
constexpr int CLEANUP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary file a signal must remove; set and cleared with the
// signals blocked, so that the handler never sees half of it.
char pending_temp[PATH_MAX + 16] = "";
volatile sig_atomic_t temp_pending = 0;

extern "C" void remove_temp_and_end(int sig) {
    if (temp_pending) unlink(pending_temp);
    signal(sig, SIG_DFL);
    raise(sig);
}

void block_cleanup_signals(bool block, sigset_t& saved) {
    sigset_t set;
    sigemptyset(&set);
    for (int sig : CLEANUP_SIGNALS) sigaddset(&set, sig);
    if (block) sigprocmask(SIG_BLOCK, &set, &saved);
    else sigprocmask(SIG_SETMASK, &saved, nullptr);
}

void catch_cleanup_signals() {
    struct sigaction action {};
    action.sa_handler = remove_temp_and_end;
    sigemptyset(&action.sa_mask);
    for (int sig : CLEANUP_SIGNALS) sigaction(sig, &action, nullptr);
}

std::string folder_of(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

const char* kind_word(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "a device";
}

// The file that out stands for: out itself, or the file at the end of its
// chain of symbolic links (which need not exist yet). Anything but a
// regular file there is refused.
bool output_target(const std::string& out, std::string& target, std::string& why) {
    target = out;
    for (int hop = 0; hop <= LINK_HOPS_MAX; ++hop) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0) {
            if (errno == ENOENT) return true;
            why = std::strerror(errno);
            return false;
        }
        if (S_ISREG(st.st_mode)) return true;
        if (!S_ISLNK(st.st_mode)) {
            why = std::string("not a regular file (") + kind_word(st.st_mode) + "); not replaced";
            return false;
        }
        char link[PATH_MAX];
        ssize_t n = readlink(target.c_str(), link, sizeof link - 1);
        if (n < 0) {
            why = std::strerror(errno);
            return false;
        }
        link[n] = '\0';
        target = link[0] == '/' ? std::string(link) : folder_of(target) + link;
    }
    why = std::strerror(ELOOP);
    return false;
}

// A temporary file beside target, known to the signal handler at once.
int create_temp(const std::string& target, std::string& temp) {
    temp = target + ".tmpXXXXXX";
    if (temp.size() >= sizeof pending_temp) {
        errno = ENAMETOOLONG;
        return -1;
    }
    sigset_t saved;
    block_cleanup_signals(true, saved);
    int fd = mkstemp(temp.data());
    if (fd >= 0) {
        std::memcpy(pending_temp, temp.c_str(), temp.size() + 1);
        temp_pending = 1;
    }
    int error = errno;
    block_cleanup_signals(false, saved);
    errno = error;
    return fd;
}

// The mode a new file would get, the whole content, and on the disk.
bool write_content(int fd, const std::string& bytes) {
    mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0) return false;
    return kt::write_all(fd, bytes.data(), bytes.size()) == 0 && fsync(fd) == 0;
}

// Renames temp over target, or removes it; either way the handler has no
// more to do.
bool finish_temp(const std::string& temp, const std::string& target, bool ok) {
    sigset_t saved;
    block_cleanup_signals(true, saved);
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) ok = false;
    int error = errno;
    if (!ok) unlink(temp.c_str());
    temp_pending = 0;
    block_cleanup_signals(false, saved);
    errno = error;
    return ok;
}

}  // namespace

bool write_replacing(const std::string& out, const std::string& bytes, std::string& why) {
    std::string target, temp;
    if (!output_target(out, target, why)) return false;
    catch_cleanup_signals();
    int fd = create_temp(target, temp);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = write_content(fd, bytes);
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    errno = error;
    if (finish_temp(temp, target, ok)) return true;
    why = std::strerror(errno);
    return false;
}

bool same_file(const char* a, const char* b) {
    struct stat sa, sb;
    return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool standard_output_is(const char* path) {
    struct stat out, file;
    return fstat(STDOUT_FILENO, &out) == 0 && stat(path, &file) == 0 && out.st_dev == file.st_dev &&
           out.st_ino == file.st_ino;
}

}  // namespace kt
