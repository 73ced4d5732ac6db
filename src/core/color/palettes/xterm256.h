#pragma once

// xterm's 256 colours, as xterm itself defines them: the 16 system colours of its default
// colour resources (color0 to color15 of the XTerm-col application defaults), then the
// 6 x 6 x 6 cube from 16 and the 24 greys from 232 of its 256colres definition (256colres.pl,
// the script that writes 256colres.h).

#include "core/color/color.h"

#include <array>
#include <cstddef>

namespace tintlex::palette_colors {

inline constexpr std::array<Color, 256> Xterm256 = [] {
    std::array<Color, 256> colors{};
    // color0 to color15: black, red3, green3, yellow3, blue2, magenta3, cyan3, gray90, gray50,
    // red, green, yellow, rgb:5c/5c/ff, magenta, cyan and white.
    constexpr std::array<std::array<int, 3>, 16> system = {{
        {0, 0, 0},
        {205, 0, 0},
        {0, 205, 0},
        {205, 205, 0},
        {0, 0, 238},
        {205, 0, 205},
        {0, 205, 205},
        {229, 229, 229},
        {127, 127, 127},
        {255, 0, 0},
        {0, 255, 0},
        {255, 255, 0},
        {92, 92, 255},
        {255, 0, 255},
        {0, 255, 255},
        {255, 255, 255},
    }};
    for (std::size_t i = 0; i < system.size(); ++i) {
        colors[i] = Color::fromRgb(system[i][0], system[i][1], system[i][2]);
    }
    // The cube: red, green and blue each at one of six levels, 0 then 55 + 40 * n.
    constexpr std::array<int, 6> levels = {0, 95, 135, 175, 215, 255};
    for (std::size_t i = 0; i < 216; ++i) {
        colors[16 + i] = Color::fromRgb(levels[i / 36], levels[i / 6 % 6], levels[i % 6]);
    }
    // The greys: 8 + 10 * n, between the cube's black and white.
    for (std::size_t i = 0; i < 24; ++i) {
        const int grey = 8 + 10 * static_cast<int>(i);
        colors[232 + i] = Color::fromRgb(grey, grey, grey);
    }
    return colors;
}();

} // namespace tintlex::palette_colors
