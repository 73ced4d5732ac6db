// Writes the table of chroma limits that maps colours outside sRGB (see core/color/oklab.h),
// as the elements of a C++ array initialiser: row by lightness, column by hue.
//
// CSS Color 4 lowers a colour's chroma at its lightness and hue until the colour, clipped into
// sRGB, lies within the just-noticeable difference of it. The limit is that chroma: outward
// from the gamut's edge, the first at which the clipping error reaches the difference.

#include "core/color/oklab.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

using namespace tintlex;

namespace {

bool InsideSrgb(const OkLab& lab) {
    const LinearRgb rgb = LinearFromOkLab(lab);
    return std::min({rgb.red, rgb.green, rgb.blue}) >= 0.0 &&
           std::max({rgb.red, rgb.green, rgb.blue}) <= 1.0;
}

double ClippingError(const OkLab& lab) {
    const LinearRgb rgb = LinearFromOkLab(lab);
    return DeltaE(OkLabFromLinear(std::clamp(rgb.red, 0.0, 1.0), std::clamp(rgb.green, 0.0, 1.0),
                                  std::clamp(rgb.blue, 0.0, 1.0)),
                  lab);
}

double ChromaLimit(double lightness, double hueDegrees) {
    const double radians = hueDegrees * std::numbers::pi / 180.0;
    const auto at = [&](double chroma) {
        return OkLab{lightness, chroma * std::cos(radians), chroma * std::sin(radians)};
    };
    double inside = 0.0;
    double outside = 1.0;
    for (int i = 0; i < 60; ++i) {
        const double chroma = (inside + outside) / 2;
        (InsideSrgb(at(chroma)) ? inside : outside) = chroma;
    }
    // Outward in small steps to the first chroma past the difference, then halving.
    constexpr double step = 0.001;
    double below = inside;
    while (ClippingError(at(below + step)) < JustNoticeable) {
        below += step;
    }
    double above = below + step;
    for (int i = 0; i < 40; ++i) {
        const double chroma = (below + above) / 2;
        (ClippingError(at(chroma)) < JustNoticeable ? below : above) = chroma;
    }
    return below;
}

} // namespace

int main() {
    std::puts("// Made by tools/gamut_limits at build time. Do not edit.");
    int written = 0;
    for (int row = 0; row <= GamutLimitRows; ++row) {
        for (int column = 0; column < GamutLimitColumns; ++column) {
            const double lightness = static_cast<double>(row) / GamutLimitRows;
            const double hue = 360.0 * column / GamutLimitColumns;
            const long units = std::lround(ChromaLimit(lightness, hue) * GamutLimitUnitsPerChroma);
            if (units < 0 || units > 65535) {
                std::fprintf(stderr, "gamut_limits: %g at lightness %g, hue %g does not fit\n",
                             static_cast<double>(units) / GamutLimitUnitsPerChroma, lightness, hue);
                return 1;
            }
            std::printf("%ld,%c", units, ++written % 16 == 0 ? '\n' : ' ');
        }
    }
    return std::ferror(stdout) != 0 ? 1 : 0;
}
