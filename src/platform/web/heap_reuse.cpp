// The browser's memory only grows: freed blocks stay with the program for
// the next allocation by themselves.
#include "platform/system.h"

namespace kt {

void keep_freed_memory() {}

}  // namespace kt
