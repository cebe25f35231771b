// The console's sixteen colours as the console draws them, and the entries
// of the xterm 256-colour palette nearest to them, for terminals that can
// show more than their own sixteen.
#pragma once

namespace kt {

// 0xRRGGBB by color number (attribute-bit order).
inline constexpr int CONSOLE_RGB[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Entries 16..231 are a 6 x 6 x 6 cube, 232..255 a grey ramp; 0..15 are
// the terminal's own, which is what a 256-colour terminal does not get.
constexpr int XTERM_CUBE_FIRST = 16, XTERM_GREY_FIRST = 232, XTERM_COLORS = 256;

constexpr int xterm_256_rgb(int index) {
    constexpr int LEVELS[6] = {0, 95, 135, 175, 215, 255};
    if (index >= XTERM_GREY_FIRST) {
        const int v = 8 + 10 * (index - XTERM_GREY_FIRST);
        return v << 16 | v << 8 | v;
    }
    const int i = index - XTERM_CUBE_FIRST;
    return LEVELS[i / 36] << 16 | LEVELS[i / 6 % 6] << 8 | LEVELS[i % 6];
}

constexpr int rgb_distance(int a, int b) {
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = (a >> shift & 0xFF) - (b >> shift & 0xFF);
        sum += d * d;
    }
    return sum;
}

constexpr int nearest_xterm_256(int rgb) {
    int best = XTERM_CUBE_FIRST;
    for (int i = XTERM_CUBE_FIRST; i < XTERM_COLORS; ++i)
        if (rgb_distance(xterm_256_rgb(i), rgb) < rgb_distance(xterm_256_rgb(best), rgb)) best = i;
    return best;
}

// Brown, the help line's background, is 0xAF5F00 there.
static_assert(nearest_xterm_256(CONSOLE_RGB[6]) == 130);

}  // namespace kt
