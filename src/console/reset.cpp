// Back to the state of a fresh start, for tests and a new run.
#include "console/console.h"

namespace kt {

void reset_console() {
    ui_language = -1;
    text_language = LANG_FI;
    monochrome = 0;
    current_foreground = -1;
    current_background = -1;
    help_depth = 0;
    for (auto& entry : help_stack) entry = 0;
}

}  // namespace kt
