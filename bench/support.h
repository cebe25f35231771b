// Small pieces the benchmarks share: the clock, whole writes, and the read
// floor of a load.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace kt::bench {

long long now_ns();  // monotonic

// Writes all of it unless the descriptor fails.
void write_all(int fd, const char* p, size_t n);

// The program (a copy of the real ktentti, or the paint floor) started
// with its one argument in folder, on a pseudo-terminal of 80 x 25
// (xterm-256color) whose other end goes to master. Returns its pid; -1
// when no terminal could be had.
pid_t start_in_terminal(const std::string& folder, const std::string& program, const std::string& argument,
                        int& master);

// Gives the child up to limit_ms to end, then kills it; it is reaped.
void end_child(pid_t pid, int limit_ms);

// The floor of any load: the statement files of one language read in
// 64 KiB blocks, every byte summed as the reader sums it and the sum tested
// against the trailer. Returns the bytes read; -1 when a file cannot be
// opened, -2 when a checksum is wrong.
constexpr size_t FLOOR_BLOCK_SIZE = 64 * 1024;
long floor_read(const std::string& folder);

}  // namespace kt::bench
