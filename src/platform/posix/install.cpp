// How the program came to this system: a package, make install or a build
// tree; a terminal window always belongs to the shell that started it.
#include "platform/platform.h"

namespace kt {

bool program_unpacked_from_archive() { return false; }
bool data_files_chosen_by_user() { return false; }

void hold_own_window() {}

}  // namespace kt
