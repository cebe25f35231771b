// What the terminal probe asks of the system it runs on.
#pragma once

namespace kt {

// True once a key can be read from standard input within the time, without
// reading it.
bool wait_until_input_readable(int timeout_ms);

}  // namespace kt
