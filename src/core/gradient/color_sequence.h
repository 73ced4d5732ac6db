#pragma once

// The colour of every character for each gradient kind and pattern.

#include "core/color/color.h"
#include "core/gradient/gradient_settings.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace tintlex {

/// The colours of characters 0 .. n - 1 for the kind and pattern, from the left, right and
/// middle colours. A character the pattern gives no colour (a pattern outside its kind's range)
/// is std::nullopt: its label keeps the colour it had.
/// `space` chooses the interpolation of the runs (the alternating patterns have none).
std::vector<std::optional<Color>> ColorSequence(int n, GradientKind kind, int pattern, Color left,
                                                Color right, Color middle,
                                                ColorSpace space = ColorSpace::Srgb);

/// The colours of characters 0 .. n - 1 of the settings' gradient: its kind's from the slots
/// (as ColorSequence gives them), or the stops kind's from its stops.
std::vector<std::optional<Color>> GradientColors(const GradientSettings& settings, int n);

/// The alternating patterns 0..4: the colour of character (or thumbnail band) i. Patterns 0,
/// 1 and 2 alternate two colours (left and right, left and middle, right and middle), 3 runs
/// through left, right, middle, and 4 goes left, right, middle, right and back.
inline Color AlternateColor(int pattern, std::size_t i, Color left, Color right, Color middle) {
    static constexpr std::array<std::size_t, 4> zigzag = {0, 1, 2, 1};
    const std::array<Color, 3> table = pattern == 1   ? std::array{left, middle, middle}
                                       : pattern == 2 ? std::array{right, middle, middle}
                                                      : std::array{left, right, middle};
    std::size_t k = i % 2;
    if (pattern == 3) {
        k = i % 3;
    } else if (pattern == 4) {
        k = zigzag[i % zigzag.size()];
    }
    return table[k];
}

} // namespace tintlex
