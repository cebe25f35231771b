// The Windows heap keeps freed blocks for the next allocation by itself.
#include "platform/system.h"

namespace kt {

void keep_freed_memory() {}

}  // namespace kt
