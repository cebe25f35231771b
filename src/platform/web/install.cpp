// The page puts the data files beside the program on each start: the
// bundled sample or the files the user chose; the tab is the page's own.
#include "platform/platform.h"

namespace kt {

bool program_unpacked_from_archive() { return false; }
bool data_files_chosen_by_user() { return true; }

void hold_own_window() {}

}  // namespace kt
