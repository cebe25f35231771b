// File names as a Windows user types them: nothing is expanded yet.
#include "platform/platform.h"

namespace kt {

bool expand_typed_name(char*, int) { return true; }

}  // namespace kt
