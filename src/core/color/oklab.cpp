#include "core/color/oklab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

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

OkLab OkLabFromXyz(double x, double y, double z) {
    const double l = std::cbrt(0.8189330101 * x + 0.3618667424 * y - 0.1288597137 * z);
    const double m = std::cbrt(0.0329845436 * x + 0.9293118715 * y + 0.0361456387 * z);
    const double s = std::cbrt(0.0482003018 * x + 0.2643662691 * y + 0.6338517070 * z);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

LinearRgb LinearFromOkLab(const OkLab& lab) {
    const double lRoot = lab.lightness + 0.3963377774 * lab.a + 0.2158037573 * lab.b;
    const double mRoot = lab.lightness - 0.1055613458 * lab.a - 0.0638541728 * lab.b;
    const double sRoot = lab.lightness - 0.0894841775 * lab.a - 1.2914855480 * lab.b;
    const double l = lRoot * lRoot * lRoot;
    const double m = mRoot * mRoot * mRoot;
    const double s = sRoot * sRoot * sRoot;
    return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
            -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
            -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

int ChannelFromLinear(double linear) {
    // The nearest of the 256 channel values, found in the table of their linear values, so
    // that a colour's trip through OKLab and back comes home exactly.
    const std::array<double, 256>& table = Linear();
    const auto above = std::lower_bound(table.begin(), table.end(), linear);
    if (above == table.begin()) {
        return 0;
    }
    if (above == table.end()) {
        return 255;
    }
    const auto below = above - 1;
    return static_cast<int>((linear - *below <= *above - linear ? below : above) - table.begin());
}

OkLch ToOkLch(const OkLab& lab) {
    double hue = std::atan2(lab.b, lab.a) * 180.0 / std::numbers::pi;
    if (hue < 0) {
        hue += 360.0;
    }
    return {lab.lightness, std::hypot(lab.a, lab.b), hue};
}

OkLab FromOkLch(const OkLch& lch) {
    const double radians = lch.hue * std::numbers::pi / 180.0;
    return {lch.lightness, lch.chroma * std::cos(radians), lch.chroma * std::sin(radians)};
}

namespace {

bool InGamut(const LinearRgb& rgb) {
    // The published matrices are inverse to about 1e-7 relative; a colour on the gamut's edge
    // may come back a hair outside it. Far less than half a channel step near 0 (1.5e-4).
    constexpr double Slack = 5e-5;
    return rgb.red >= -Slack && rgb.red <= 1 + Slack && rgb.green >= -Slack &&
           rgb.green <= 1 + Slack && rgb.blue >= -Slack && rgb.blue <= 1 + Slack;
}

ColorRef Clipped(const LinearRgb& rgb) {
    return RGB(ChannelFromLinear(rgb.red), ChannelFromLinear(rgb.green),
               ChannelFromLinear(rgb.blue));
}

} // namespace

ColorRef FromOkLab(const OkLab& lab) {
    if (lab.lightness >= 1.0) {
        return RGB(255, 255, 255);
    }
    if (lab.lightness <= 0.0) {
        return RGB(0, 0, 0);
    }
    const LinearRgb direct = LinearFromOkLab(lab);
    if (InGamut(direct)) {
        return Clipped(direct);
    }
    // CSS Color 4: halve the range of chroma at this lightness and hue; stop at a colour whose
    // clipped form is just not noticeably different from it. The hue's direction is fixed, so
    // a and b scale with the chroma.
    const OkLch lch = ToOkLch(lab);
    const double unitA = lch.chroma > 0 ? lab.a / lch.chroma : 0.0;
    const double unitB = lch.chroma > 0 ? lab.b / lch.chroma : 0.0;
    const auto at = [&](double chroma) {
        return OkLab{lab.lightness, chroma * unitA, chroma * unitB};
    };
    double low = 0.0;
    double high = lch.chroma;
    while (high - low > 2e-4) {
        const double chroma = (low + high) / 2;
        const OkLab current = at(chroma);
        const LinearRgb rgb = LinearFromOkLab(current);
        if (InGamut(rgb)) {
            low = chroma;
            continue;
        }
        const ColorRef clipped = Clipped(rgb);
        const double error = DeltaE(ToOkLab(clipped), current);
        if (error < JustNoticeable) {
            if (JustNoticeable - error < 1e-4) {
                return clipped;
            }
            low = chroma;
        } else {
            high = chroma;
        }
    }
    return Clipped(LinearFromOkLab(at(low)));
}

double DeltaE(const OkLab& first, const OkLab& second) {
    const double dl = first.lightness - second.lightness;
    const double da = first.a - second.a;
    const double db = first.b - second.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

} // namespace tintlex
