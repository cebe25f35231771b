// What the terminal probe asks of the system it runs on.
#pragma once

#include <string>

namespace kt {

// True once a key can be read from standard input within the time, without
// reading it.
bool wait_until_input_readable(int timeout_ms);
// The user's console buffer made far taller than its window, as Windows
// makes it, before the program starts.
void lengthen_user_buffer();
// "buffer COLSxROWS window COLSxROWS" of the buffer the program draws in,
// or of the user's own.
std::string console_size_report(bool user);

}  // namespace kt
