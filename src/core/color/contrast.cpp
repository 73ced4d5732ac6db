#include "core/color/contrast.h"

#include "core/color/oklab.h"

#include <algorithm>
#include <cmath>

namespace tintlex {
namespace {

// Relative luminance from the channels' linear light, as OKLab takes it (one table for both).
double Luminance(ColorRef color) {
    return 0.2126 * LinearFromChannel(ChannelOf(color, 0)) +
           0.7152 * LinearFromChannel(ChannelOf(color, 1)) +
           0.0722 * LinearFromChannel(ChannelOf(color, 2));
}

// The colour moved `t` (0..1) of the way towards `target`.
ColorRef Toward(ColorRef color, int target, double t) {
    const auto channel = [&](int index) {
        const int c = ChannelOf(color, index);
        return static_cast<int>(std::lround(c + (target - c) * t));
    };
    return RGB(channel(0), channel(1), channel(2));
}

} // namespace

double ContrastRatio(ColorRef a, ColorRef b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool DarkenAgainst(ColorRef background) {
    return ContrastRatio(RGB(0, 0, 0), background) >= ContrastRatio(RGB(255, 255, 255), background);
}

ColorRef WithContrast(ColorRef text, ColorRef background, double minimum) {
    if (ContrastRatio(text, background) >= minimum) {
        return text;
    }
    // Towards black on a light background, towards white on a dark one.
    const int target = DarkenAgainst(background) ? 0 : 255;
    constexpr int Steps = 64;
    for (int step = 1; step <= Steps; ++step) {
        const ColorRef moved = Toward(text, target, static_cast<double>(step) / Steps);
        if (ContrastRatio(moved, background) >= minimum) {
            return moved;
        }
    }
    return RGB(target, target, target);
}

} // namespace tintlex
