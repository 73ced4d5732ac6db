#pragma once

// Whether a gradient stays readable on its background slot, and the gradient's lightness
// moved until it does.

#include "core/color/palettes.h"
#include "core/gradient/gradient_settings.h"

#include <optional>
#include <span>

namespace tintlex {

struct ContrastReport {
    double lowest = 21.0; // the lowest contrast ratio of any character with the background
    int worst = -1;       // that character; -1 when there is none
};

/// The character of `colors` that stands out least from `background`.
ContrastReport LowestContrast(std::span<const Color> colors, Color background);

/// The settings with the left, right and middle colours (the stops kind: every stop) moved in OKLCH
/// lightness away from the background's (darker on a light background, lighter on a dark one),
/// chroma and hue kept, by the least amount in steps of 0.01 that gives every character of the text
/// at least `minimum` against the background. Nothing when no lightness gets there. With a
/// `palette`, the colours are judged as the palette shows them: each character's nearest colour
/// of it, or dithered along the text with `dither`.
std::optional<GradientSettings> WithReadableColors(const GradientSettings& settings, double minimum,
                                                   std::optional<Palette> palette = std::nullopt,
                                                   bool dither = false);

} // namespace tintlex
