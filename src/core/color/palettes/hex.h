#pragma once

// The colours of the palettes' tables, written as the numbers 0xRRGGBB their sources give.

#include "core/color/color.h"

#include <cstdint>

namespace tintlex::palette_colors {

constexpr Color Hex(std::uint32_t rgb) {
    return Color::fromRgb(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 0xFF),
                          static_cast<int>(rgb & 0xFF));
}

} // namespace tintlex::palette_colors
