#include "core/color/oklab.h"

#include <array>
#include <cmath>

namespace tintlex {
namespace {

std::array<double, 256> LinearTable() {
    std::array<double, 256> table{};
    for (int i = 0; i < 256; ++i) {
        const double encoded = i / 255.0;
        table[static_cast<std::size_t>(i)] =
            encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
    }
    return table;
}

const std::array<double, 256>& Linear() {
    static const std::array<double, 256> table = LinearTable();
    return table;
}

} // namespace

double LinearFromChannel(int channel) {
    return Linear()[static_cast<std::size_t>(channel & 0xFF)];
}

OkLab OkLabFromLinear(double red, double green, double blue) {
    // The matrices published with the space (linear sRGB to LMS, cube roots, LMS to Lab).
    const double l = 0.4122214708 * red + 0.5363325363 * green + 0.0514459929 * blue;
    const double m = 0.2119034982 * red + 0.6806995451 * green + 0.1073969566 * blue;
    const double s = 0.0883024619 * red + 0.2817188376 * green + 0.6299787005 * blue;
    const double lRoot = std::cbrt(l);
    const double mRoot = std::cbrt(m);
    const double sRoot = std::cbrt(s);
    return {0.2104542553 * lRoot + 0.7936177850 * mRoot - 0.0040720468 * sRoot,
            1.9779984951 * lRoot - 2.4285922050 * mRoot + 0.4505937099 * sRoot,
            0.0259040371 * lRoot + 0.7827717662 * mRoot - 0.8086757660 * sRoot};
}

OkLab ToOkLab(ColorRef color) {
    const Rgb rgb = SplitRgb(color);
    return OkLabFromLinear(LinearFromChannel(rgb.red), LinearFromChannel(rgb.green),
                           LinearFromChannel(rgb.blue));
}

double DeltaE(const OkLab& first, const OkLab& second) {
    const double dl = first.lightness - second.lightness;
    const double da = first.a - second.a;
    const double db = first.b - second.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

} // namespace tintlex
