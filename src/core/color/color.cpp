#include "core/color/color.h"

#include "core/color/rounding.h"

#include <array>

namespace tintlex {

QString HexRgb(int red, int green, int blue) {
    QString text(6, Qt::Uninitialized); // RRGGBB
    WriteHexRgb(red, green, blue, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

QString HashHexRgb(Color color) {
    const Rgb rgb = SplitRgb(color);
    return u'#' + HexRgb(rgb.red, rgb.green, rgb.blue);
}

Hsv RgbToHsv(int red, int green, int blue) {
    const double r = color_detail::Divide<256, 255>(color_detail::Per255, red);
    const double g = color_detail::Divide<256, 255>(color_detail::Per255, green);
    const double b = color_detail::Divide<256, 255>(color_detail::Per255, blue);

    double max = r >= g ? r : g;
    if (b > max) {
        max = b;
    }
    double min = r <= g ? r : g;
    if (b < min) {
        min = b;
    }
    const double delta = max - min;
    const double s = max == 0.0 ? 0.0 : delta / max;
    const auto value = static_cast<std::int16_t>(RoundHalfEven(max * 100.0));
    if (s == 0.0) {
        return {0, 0, value};
    }

    double h = 0.0;
    if (r == max) {
        h = (g - b) / delta;
    } else if (g == max) {
        h = 2.0 + (b - r) / delta;
    } else {
        h = 4.0 + (r - g) / delta;
    }
    auto hue = static_cast<std::int16_t>(RoundHalfEven(h * 60.0));
    if (hue < 0) {
        hue = static_cast<std::int16_t>(hue + 360);
    }
    return {hue, static_cast<std::int16_t>(RoundHalfEven(s * 100.0)), value};
}

Rgb HsvToRgbAnyRange(std::int16_t hue, std::int16_t saturation, std::int16_t value) {
    using color_detail::Divide;
    const double h6 = Divide<360, 60>(color_detail::Per60, hue);
    const double s = Divide<101, 100>(color_detail::Per100, saturation);
    const double v = Divide<101, 100>(color_detail::Per100, value);
    const double sector = Floor(h6);
    const double f = h6 - sector;
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));

    // Which of v, q, t, p (and 0 for black) each sector takes for red, green and blue.
    static constexpr std::array<std::array<std::uint8_t, 3>, 7> pick = {{
        {0, 2, 3}, // 0: v t p
        {1, 0, 3}, // 1: q v p
        {3, 0, 2}, // 2: p v t
        {3, 1, 0}, // 3: p q v
        {2, 3, 0}, // 4: t p v
        {0, 3, 1}, // 5: v p q
        {4, 4, 4}, // a hue outside 0..359 gives black
    }};
    const std::array<double, 5> levels = {v, q, t, p, 0.0};
    const auto row = sector >= 0.0 && sector <= 5.0 ? static_cast<std::size_t>(sector) : 6u;
    return {static_cast<int>(RoundHalfEven(levels[pick[row][0]] * 255.0)),
            static_cast<int>(RoundHalfEven(levels[pick[row][1]] * 255.0)),
            static_cast<int>(RoundHalfEven(levels[pick[row][2]] * 255.0))};
}

} // namespace tintlex
