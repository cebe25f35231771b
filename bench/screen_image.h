// Two screens the real program showed (its menu and a load screen), kept
// in a file so that the paint floor can draw exactly those cells.
#pragma once

#include <string>

#include "vt_screen.h"

namespace kt::bench {

struct ScreenImage {
    VtCell cells[VT_ROWS][VT_COLS];
};

// The menu first, then the load screen; false when the file fails.
bool write_screen_images(const std::string& path, const VtState& menu, const VtState& load);
bool read_screen_images(const std::string& path, ScreenImage& menu, ScreenImage& load);

}  // namespace kt::bench
