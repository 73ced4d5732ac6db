#include "core/color/contrast.h"

#include "core/color/oklab.h"

#include <algorithm>
#include <cmath>

namespace tintlex {
namespace {

// Relative luminance from the channels' linear light, as OKLab takes it (one table for both).
double Luminance(Color color) {
    return 0.2126 * LinearFromChannel(ChannelOf(color, 0)) +
           0.7152 * LinearFromChannel(ChannelOf(color, 1)) +
           0.0722 * LinearFromChannel(ChannelOf(color, 2));
}

// The colour moved `t` (0..1) of the way towards `target`.
Color Toward(Color color, int target, double t) {
    const auto channel = [&](int index) {
        const int c = ChannelOf(color, index);
        return static_cast<int>(std::lround(c + (target - c) * t));
    };
    return Color::fromRgb(channel(0), channel(1), channel(2));
}

} // namespace

double ContrastRatio(Color a, Color b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool DarkenAgainst(Color background) {
    return ContrastRatio(Color::fromRgb(0, 0, 0), background) >=
           ContrastRatio(Color::fromRgb(255, 255, 255), background);
}

Color WithContrast(Color text, Color background, double minimum) {
    if (ContrastRatio(text, background) >= minimum) {
        return text;
    }
    // Towards black on a light background, towards white on a dark one.
    const int target = DarkenAgainst(background) ? 0 : 255;
    constexpr int steps = 64;
    for (int step = 1; step <= steps; ++step) {
        const Color moved = Toward(text, target, static_cast<double>(step) / steps);
        if (ContrastRatio(moved, background) >= minimum) {
            return moved;
        }
    }
    return Color::fromRgb(target, target, target);
}

} // namespace tintlex
