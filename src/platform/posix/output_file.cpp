// Files and device nodes as output destinations. A regular file is written
// to a temporary file in its folder and renamed over the name only when the
// whole document is in it: a full disk or a signal never costs the old file.
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/posix/output_host.h"

namespace kt {

namespace {

constexpr char TEMPORARY_NAME[] = "/.ktentti-XXXXXX";
constexpr mode_t NEW_FILE_MODE = 0666;
constexpr mode_t PERMISSION_BITS = 07777;

// The name as the user typed it is code page 437; the file system's names
// are UTF-8.
int host_name(const char* name, char* buf, int size) {
    char path[PLATFORM_PATH_SIZE];
    if (name[0] == '\0') {
        fail_output_errno(ENOENT);
        return -1;
    }
    if (host_path(name, path, sizeof path) != 0) {
        fail_output(FAIL_NO_FOLDER);
        return -1;
    }
    int n = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(path); *p; ++p) {
        char utf8[4];
        const int len = *p < 0x80 ? (utf8[0] = static_cast<char>(*p), 1)
                                   : utf8_encode(CP437_TO_UNICODE[*p], utf8);
        if (n + len >= size) {
            fail_output_errno(ENAMETOOLONG);
            return -1;
        }
        std::memcpy(buf + n, utf8, static_cast<size_t>(len));
        n += len;
    }
    buf[n] = '\0';
    return 0;
}

// What stat says of a name; TARGET_NEW when nothing is there.
int target_of(const char* host, struct stat* st) {
    if (stat(host, st) != 0) {
        if (errno == ENOENT) return TARGET_NEW;
        fail_output_errno(errno);
        return TARGET_REFUSED;
    }
    if (S_ISREG(st->st_mode)) return TARGET_FILE;
    if (S_ISCHR(st->st_mode) && own_terminal(st->st_rdev)) {
        fail_output(FAIL_OWN_TERMINAL);
        return TARGET_REFUSED;
    }
    if (S_ISCHR(st->st_mode)) return TARGET_DEVICE;
    fail_output(S_ISDIR(st->st_mode) ? FAIL_IS_FOLDER : FAIL_NOT_A_FILE);
    return TARGET_REFUSED;
}

// The temporary file beside the final name, with the old file's permissions
// or those of a newly created file.
int open_temporary(Output* o, const struct stat* old) {
    const char* slash = std::strrchr(o->final_path, '/');
    const size_t folder = slash ? static_cast<size_t>(slash - o->final_path) : 1;
    if (folder + sizeof TEMPORARY_NAME > sizeof o->temporary) {
        fail_output_errno(ENAMETOOLONG);
        return -1;
    }
    std::memcpy(o->temporary, slash ? o->final_path : ".", folder);
    std::memcpy(o->temporary + folder, TEMPORARY_NAME, sizeof TEMPORARY_NAME);
    o->fd = mkostemp(o->temporary, O_CLOEXEC);
    if (o->fd < 0) return -1;
    o->in_temporary = true;
    mode_t mask = umask(0);
    umask(mask);
    fchmod(o->fd, old ? old->st_mode & PERMISSION_BITS : NEW_FILE_MODE & ~mask);
    return 0;
}

// The folder that holds a host path, "." when it names none.
void folder_of(const char* path, char* buf, size_t size) {
    const char* slash = std::strrchr(path, '/');
    const size_t n = slash ? (slash == path ? 1 : static_cast<size_t>(slash - path)) : 0;
    if (n == 0 || n >= size) {
        std::strcpy(buf, ".");
        return;
    }
    std::memcpy(buf, path, n);
    buf[n] = '\0';
}

// What the kernel shows as files (its own state, processes' memory) takes
// no document, however writable it looks.
bool pseudo_file(const char* host) {
    struct statfs fs;
    return statfs(host, &fs) == 0 && (fs.f_type == PROC_SUPER_MAGIC || fs.f_type == SYSFS_MAGIC);
}

// Whether an existing file may take a document, decided before anything is
// asked or opened: one the user may not write stays as it is, although the
// folder would let it be replaced (the data files are kept read-only so);
// and one with content in a folder that takes no copy beside it would have
// to be emptied before the new text is complete, so it is not written.
int check_replaceable(const char* host, const struct stat* st) {
    if (pseudo_file(host)) {
        fail_output(FAIL_NOT_A_FILE);
        return -1;
    }
    if (access(host, W_OK) != 0) {
        fail_output_errno(errno);
        return -1;
    }
    char folder[PLATFORM_PATH_SIZE];
    folder_of(host, folder, sizeof folder);
    if (st->st_size > 0 && access(folder, W_OK | X_OK) != 0) {
        fail_output(FAIL_NO_COPY_BESIDE, static_cast<unsigned long>(errno));
        return -1;
    }
    return 0;
}

// An empty file in a folder that takes no copy: written where it is, and
// nothing of it is lost, for it held nothing.
int open_in_place(Output* o) {
    o->fd = open(o->final_path, O_WRONLY | O_CLOEXEC);
    if (o->fd < 0) {
        fail_output_errno(errno);
        return -1;
    }
    struct stat st;
    if (fstat(o->fd, &st) != 0 || st.st_size > 0) {  // it has grown since
        close(o->fd);
        fail_output(FAIL_NO_COPY_BESIDE);
        return -1;
    }
    o->in_place = true;
    return 0;
}

int open_regular(Output* o, const struct stat* old) {
    if (old && check_replaceable(o->final_path, old) != 0) return -1;
    if (old) {
        char resolved[PATH_MAX];
        // Through a link the file it points to is replaced, the link stays.
        if (realpath(o->final_path, resolved) && std::strlen(resolved) < sizeof o->final_path)
            std::strcpy(o->final_path, resolved);
    }
    if (open_temporary(o, old) == 0) return 0;
    const int error = errno;
    if (old && (error == EACCES || error == EPERM || error == EROFS)) return open_in_place(o);
    fail_output_errno(error);
    return -1;
}

int remove_temporary(Output* o) {
    const int result = unlink(o->temporary);
    o->in_temporary = false;
    set_output_outcome(o->replaces ? OUTCOME_OLD_KEPT : OUTCOME_REMOVED);
    return result;
}

}  // namespace

int output_target(const char* name) {
    if (!name) return TARGET_REFUSED;
    if (destination_named(name) != DEST_FILE) return TARGET_DEVICE;
    char host[PLATFORM_PATH_SIZE];
    if (host_name(name, host, sizeof host) != 0) return TARGET_REFUSED;
    struct stat st;
    const int target = target_of(host, &st);
    if (target == TARGET_FILE && check_replaceable(host, &st) != 0) return TARGET_REFUSED;
    return target;
}

int open_file_output(const char* name, Output* o) {
    if (host_name(name, o->final_path, sizeof o->final_path) != 0) return -1;
    struct stat st;
    switch (target_of(o->final_path, &st)) {
    case TARGET_NEW: return open_regular(o, nullptr);
    case TARGET_FILE: o->replaces = true; return open_regular(o, &st);
    case TARGET_DEVICE: return open_device(o->final_path, o);
    default: return -1;
    }
}

int close_file_output(Output* o) {
    int error = 0;
    if (o->in_temporary && fsync(o->fd) != 0 && errno != EINVAL) error = errno;
    if (close(o->fd) != 0 && error == 0 && errno != EINTR) error = errno;
    if (error == 0 && o->in_temporary && std::rename(o->temporary, o->final_path) != 0) error = errno;
    if (error == 0) {
        o->in_temporary = false;
        return 0;
    }
    struct stat st;
    // Someone removed what was written: that is no missing folder.
    if (error == ENOENT && o->in_temporary && lstat(o->temporary, &st) != 0)
        fail_output(FAIL_VANISHED, static_cast<unsigned long>(error));
    else
        fail_output_errno(error);
    if (o->in_temporary) remove_temporary(o);
    return -1;
}

int discard_file_output(Output* o) {
    int result = close(o->fd);
    if (o->in_temporary) {
        if (remove_temporary(o) != 0) result = -1;
    } else if (o->in_place) {
        // Back to the nothing it held.
        if (truncate(o->final_path, 0) != 0) result = -1;
        set_output_outcome(result == 0 ? OUTCOME_OLD_KEPT : OUTCOME_NOTHING);
    } else {
        set_output_outcome(OUTCOME_NOTHING);
    }
    return result == 0 ? 0 : -1;
}

}  // namespace kt
