// The language state: which language the user reads, which the texts of a
// load are taken in, and the user's text of a bilingual pair.
#include "console/console.h"

namespace kt {

int16_t ui_language = -1;
int16_t text_language = LANG_FI;

const char* tr(const TextPair& pair) { return pair[ui_language]; }

}  // namespace kt
