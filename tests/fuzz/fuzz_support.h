// What the three fuzz targets share: one scratch folder per process, data
// files written into it per input, and the abnormal termination turned into
// an exception, so that a damaged file ends one input and not the fuzzer.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "datafile/datafile.h"
#include "support/platform_testing.h"

namespace kt::fuzz {

// The program would have ended here with status 3: a normal outcome of a
// damaged file, not a finding.
struct Abnormal {};

[[noreturn]] inline void throw_abnormal() { throw Abnormal{}; }

// Where the shell would end the program after the reader rejected a file.
inline void end_if_rejected() {
    if (datafile.rejected) throw Abnormal{};
}

// A broken expectation is a finding: say which, and crash so that the
// fuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                         \
    do {                                                                         \
        if (!(cond)) {                                                           \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, \
                         #cond);                                                 \
            std::abort();                                                        \
        }                                                                        \
    } while (0)

// The folder, on tmpfs when the system has one; removed when the process
// ends. A plain array, so that it outlives every other static at exit.
inline const char* scratch_dir() {
    static char dir[256] = "";
    if (dir[0]) return dir;
    std::error_code ec;
    std::string base = std::filesystem::is_directory("/dev/shm", ec)
                           ? std::string("/dev/shm")
                           : std::filesystem::temp_directory_path().string();
    std::snprintf(dir, sizeof dir, "%s/kt-fuzz-XXXXXX", base.c_str());
    if (!mkdtemp(dir)) {
        std::perror("mkdtemp");
        std::abort();
    }
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    });
    return dir;
}

inline std::string scratch_path(const char* name) { return std::string(scratch_dir()) + "/" + name; }

// A good read leaves a file without write permission, so the old one is
// removed rather than overwritten.
inline void write_file(const char* name, std::string_view bytes) {
    std::string path = scratch_path(name);
    unlink(path.c_str());
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    FUZZ_CHECK(fd >= 0);
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        FUZZ_CHECK(n > 0);
        done += static_cast<size_t>(n);
    }
    close(fd);
}

inline void remove_file(const char* name) { unlink(scratch_path(name).c_str()); }

// The data bytes closed with END_BYTE and their checksum, so that the
// reading gets past the integrity test to the parsers behind it. An
// END_BYTE inside the data would end them early; it becomes an Esc byte.
inline std::string pack_bytes(std::string_view data) {
    std::string image(data);
    for (char& c : image)
        if (static_cast<unsigned char>(c) == END_BYTE) c = 0x1B;
    uint16_t sum = data_checksum(reinterpret_cast<const uint8_t*>(image.data()),
                                 static_cast<long>(image.size()));
    image += static_cast<char>(END_BYTE);
    image += static_cast<char>(sum >> 8);
    image += static_cast<char>(sum & 0xFF);
    return image;
}

// Makes the scratch folder the only place where data files are looked for.
inline void search_scratch_only() {
    for (int place = 0; place < 2; ++place) {
        std::snprintf(datafile.search_dir[place], sizeof datafile.search_dir[place], "%s/", scratch_dir());
    }
    datafile.program_in_current_dir = 0;
}

}  // namespace kt::fuzz

// Every target: its scratch folder made before the first input, and the
// abnormal termination caught instead of ending the run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kt::fuzz::scratch_dir();
    kt::set_abnormal_hook(kt::fuzz::throw_abnormal);
    return 0;
}
