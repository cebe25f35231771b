// The console's state, and the user's text of a bilingual pair.
#include "console/console.h"

namespace kt {

constinit ConsoleState console;

const char* tr(const TextPair& pair) { return pair[console.ui_language]; }

}  // namespace kt
