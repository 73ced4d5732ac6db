#pragma once

// The pattern thumbnails of the gallery: each a row of vertical bands drawn in the current
// left, right and middle colours.

#include "core/color/color.h"
#include "core/gradient/color_stops.h"
#include "core/gradient/gradient_settings.h"

#include <vector>

namespace tintlex {

/// Width and height of a thumbnail's drawing area in pixels.
inline constexpr int ThumbnailWidth = 64;
inline constexpr int ThumbnailHeight = 16;

/// How many thumbnails each kind shows: 3, 9 and 5.
int ThumbnailCount(GradientKind kind);

/// Pixels each band of the kind covers: 2 for the gradients (32 bands), 4 for the alternate
/// kind (16 bands).
int BandWidth(GradientKind kind);

/// The colours of the bands of thumbnail `t` of the kind, from the left; the stops kind's
/// drawn from `stops`, the others' from the slot colours.
std::vector<Color> ThumbnailBands(GradientKind kind, int t, Color left, Color right, Color middle,
                                  ColorSpace space = ColorSpace::Srgb,
                                  std::span<const ColorStop> stops = {});

} // namespace tintlex
