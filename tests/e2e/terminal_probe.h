// What the terminal probe asks of the system it runs on.
#pragma once

namespace kt {

// Returns once a key can be read from standard input, without reading it.
void wait_until_input_readable();

}  // namespace kt
