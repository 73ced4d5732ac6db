#pragma once

// The thumbnail bands worked out again from the documented rules, independently of the
// gallery's own code, for the tests to compare against.

#include "core/color/color.h"

#include <QList>
#include <cmath>

namespace tintlex::reference {

inline Rgb Channels(Color c) {
    return {int(c.bgrNumber() & 0xFF), int((c.bgrNumber() >> 8) & 0xFF), int((c.bgrNumber() >> 16) & 0xFF)};
}

inline Color Compose(int r, int g, int b) {
    return Color::fromBgrNumber(static_cast<std::uint32_t>(r + 256 * g + 65536 * b));
}

inline Color FromHsv(long h, long s, long v) {
    // Overshoot held: hue wrapped into 0..359, saturation and value within 0..100.
    h = ((h % 360) + 360) % 360;
    s = std::clamp(s, 0L, 100L);
    v = std::clamp(v, 0L, 100L);
    const Rgb rgb = HsvToRgb(std::int16_t(h), std::int16_t(s), std::int16_t(v));
    return Compose(rgb.red, rgb.green, rgb.blue);
}

inline Color Trip(Color c) {
    const Rgb rgb = Channels(c);
    const Hsv hsv = RgbToHsv(rgb.red, rgb.green, rgb.blue);
    return FromHsv(hsv.hue, hsv.saturation, hsv.value);
}

// Step i of a run in mode 0 (RGB), 1 (hue down) or 2 (hue up).
inline Color Step(int mode, bool rounding, Color from, Color to, int divisor, int i) {
    const double half = rounding ? 0.5 : 0.0;
    const auto at = [&](int start, int end) {
        const float step = float(double(end - start) / divisor);
        return long(std::floor(double(i) * double(step) + double(start) + half));
    };
    const Rgb a = Channels(from);
    const Rgb b = Channels(to);
    if (mode == 0) {
        return Compose(int(at(a.red, b.red)), int(at(a.green, b.green)), int(at(a.blue, b.blue)));
    }
    const Hsv s = RgbToHsv(a.red, a.green, a.blue);
    const Hsv e = RgbToHsv(b.red, b.green, b.blue);
    int hs = s.hue;
    int he = e.hue;
    if (mode == 1 && hs < he) {
        hs += 360;
    }
    if (mode == 2 && he < hs) {
        he += 360;
    }
    return FromHsv(at(hs, he), at(s.saturation, e.saturation), at(s.value, e.value));
}

// Band colours of thumbnail t of a kind (0 two colours, 1 three colours, 2 alternate).
inline QList<Color> Bands(int kind, int t, Color left, Color right, Color middle) {
    QList<Color> bands;
    if (kind == 0) {
        bands << (t == 0 ? left : Trip(left));
        for (int i = 1; i <= 30; ++i) {
            bands << Step(t, t == 0, left, right, 31, i);
        }
        bands << (t == 0 ? right : Trip(right));
    } else if (kind == 1) {
        const int first = t / 3;
        const int second = t % 3;
        bands << (first == 0 ? left : Trip(left));
        for (int i = 1; i <= 15; ++i) {
            bands << Step(first, true, left, middle, 15, i);
        }
        for (int i = 1; i <= 15; ++i) {
            bands << Step(second, second == 0, middle, right, 15, i);
        }
        bands << (second == 0 ? right : Trip(right));
    } else {
        for (int k = 0; k < 16; ++k) {
            const Color c[3][3] = {
                {left, right, middle}, {left, middle, middle}, {right, middle, middle}};
            const Color* set = c[t == 1 ? 1 : t == 2 ? 2 : 0];
            const int pick = t == 3 ? k % 3 : t == 4 ? (k % 4 == 3 ? 1 : k % 4) : k % 2;
            bands << set[pick];
        }
    }
    return bands;
}

} // namespace tintlex::reference
