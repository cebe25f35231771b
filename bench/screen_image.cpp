#include "screen_image.h"

#include <cstdio>
#include <cstring>

namespace kt::bench {

namespace {

bool write_cells(std::FILE* f, const VtCell (&cells)[VT_ROWS][VT_COLS]) {
    return std::fwrite(cells, sizeof cells, 1, f) == 1;
}

}  // namespace

// The cells as they are in memory: the file is written and read by the same
// build of the bench, a moment apart.
bool write_screen_images(const std::string& path, const VtState& menu, const VtState& load) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = write_cells(f, menu.cells) && write_cells(f, load.cells);
    return std::fclose(f) == 0 && ok;
}

bool read_screen_images(const std::string& path, ScreenImage& menu, ScreenImage& load) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    bool ok = std::fread(menu.cells, sizeof menu.cells, 1, f) == 1 &&
              std::fread(load.cells, sizeof load.cells, 1, f) == 1;
    std::fclose(f);
    return ok;
}

}  // namespace kt::bench
