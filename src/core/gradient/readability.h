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

/// The settings with the gradient's colours (the slots the kind uses; the stops kind: every stop)
/// moved in OKLCH lightness away from the background's (darker on a light background, lighter on
/// a dark one) until every character of the text has at least `minimum` against the background.
/// Hue and chroma are kept as far as sRGB holds them at the new lightness. The colours move to
/// the least level, in steps of 0.01 of lightness, that does it: a colour already past the level
/// stays exactly as it is, and so does one that reads by itself while moving the others is
/// enough. A colour without hue that moves takes the hue of the nearest colour along the
/// gradient that has one, with the chroma of the straight run to it at its new lightness (black
/// to orange becomes dark orange to orange), or stays grey where that run never gets so light
/// (or dark). Nothing when no lightness gets there. With a `palette`, the colours are judged as
/// the palette shows them: each character's nearest colour of it, or dithered along the text
/// with `dither`.
std::optional<GradientSettings> WithReadableColors(const GradientSettings& settings, double minimum,
                                                   std::optional<Palette> palette = std::nullopt,
                                                   bool dither = false);

} // namespace tintlex
