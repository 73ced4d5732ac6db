#pragma once

// The OKLab colour space: lightness and two opponent axes in which equal distances look about
// equally different. A distance of 0.02 is about the smallest difference the eye notices.

#include "core/color/color.h"

namespace tintlex {

struct OkLab {
    double lightness = 0.0; // 0 black .. 1 white
    double a = 0.0;         // green (-) .. red (+)
    double b = 0.0;         // blue (-) .. yellow (+)
};

/// The sRGB channel (0..255) as linear light (0..1).
double LinearFromChannel(int channel);

/// An sRGB colour in OKLab.
OkLab ToOkLab(ColorRef color);

/// Linear-light sRGB (0..1 each, not clamped) in OKLab.
OkLab OkLabFromLinear(double red, double green, double blue);

/// The Euclidean distance of two colours in OKLab (ΔEOK).
double DeltaE(const OkLab& first, const OkLab& second);

/// The difference the eye just notices, in ΔEOK.
inline constexpr double JustNoticeable = 0.02;

} // namespace tintlex
