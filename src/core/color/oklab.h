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

/// XYZ (D65, Y of white 1) in OKLab, as the space was published.
OkLab OkLabFromXyz(double x, double y, double z);

/// OKLab as linear-light sRGB (not clamped: a colour outside sRGB has a channel outside 0..1).
struct LinearRgb {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};
LinearRgb LinearFromOkLab(const OkLab& lab);

/// Linear light (0..1) as the sRGB channel, rounded to 0..255.
int ChannelFromLinear(double linear);

/// OKLab in polar form: lightness, chroma and hue in degrees (0..360).
struct OkLch {
    double lightness = 0.0;
    double chroma = 0.0;
    double hue = 0.0;
};
OkLch ToOkLch(const OkLab& lab);
OkLab FromOkLch(const OkLch& lch);

/// The sRGB colour of an OKLab colour. One outside sRGB loses chroma at its lightness and hue
/// until it fits (CSS Color 4's gamut mapping: the chroma is searched by halving, and a colour
/// whose clipped channels lie within the just-noticeable difference of it is taken clipped),
/// never clipped channel by channel from afar.
ColorRef FromOkLab(const OkLab& lab);

/// The Euclidean distance of two colours in OKLab (ΔEOK).
double DeltaE(const OkLab& first, const OkLab& second);

/// The difference the eye just notices, in ΔEOK.
inline constexpr double JustNoticeable = 0.02;

} // namespace tintlex
