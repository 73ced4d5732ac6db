#include "core/color/color.h"

#include "core/color/rounding.h"

#include <array>
#include <utility>

namespace tintlex {
namespace {

// Quotients of whole numbers, each exactly the double the division gives (both the compiler and
// the processor round a division correctly), looked up because the conversions run per
// character and per bar strip and a division costs more than everything else they do.
template <int Count, int Divisor> constexpr std::array<double, Count> Quotients() {
    std::array<double, Count> table{};
    for (int i = 0; i < Count; ++i) {
        table[static_cast<std::size_t>(i)] = static_cast<double>(i) / Divisor;
    }
    return table;
}

constexpr auto Per255 = Quotients<256, 255>();
constexpr auto Per100 = Quotients<101, 100>();
constexpr auto Per60 = Quotients<360, 60>();

template <std::size_t Count, int Divisor>
double Divide(const std::array<double, Count>& table, int numerator) {
    return numerator >= 0 && std::cmp_less(numerator, Count)
               ? table[static_cast<std::size_t>(numerator)]
               : static_cast<double>(numerator) / Divisor;
}

} // namespace

void WriteHexRgb(int red, int green, int blue, char16_t* out) {
    static constexpr std::array<char16_t, 16> digits = {u'0', u'1', u'2', u'3', u'4', u'5',
                                                        u'6', u'7', u'8', u'9', u'A', u'B',
                                                        u'C', u'D', u'E', u'F'};
    const std::uint32_t number = static_cast<std::uint32_t>(red) * 65536u +
                                 static_cast<std::uint32_t>(green) * 256u +
                                 static_cast<std::uint32_t>(blue);
    constexpr int HexDigits = 6;
    for (int i = 0; i < HexDigits; ++i) {
        out[HexDigits - 1 - i] = digits[(number >> (4 * i)) & 0xFu];
    }
}

QString HexRgb(int red, int green, int blue) {
    QString text(6, Qt::Uninitialized); // RRGGBB
    WriteHexRgb(red, green, blue, reinterpret_cast<char16_t*>(text.data()));
    return text;
}

Hsv RgbToHsv(int red, int green, int blue) {
    const double r = Divide<256, 255>(Per255, red);
    const double g = Divide<256, 255>(Per255, green);
    const double b = Divide<256, 255>(Per255, blue);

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

Rgb HsvToRgb(std::int16_t hue, std::int16_t saturation, std::int16_t value) {
    const double h6 = Divide<360, 60>(Per60, hue);
    const double s = Divide<101, 100>(Per100, saturation);
    const double v = Divide<101, 100>(Per100, value);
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
    const double rr = levels[pick[row][0]];
    const double gg = levels[pick[row][1]];
    const double bb = levels[pick[row][2]];
    return {static_cast<int>(RoundHalfEven(rr * 255.0)),
            static_cast<int>(RoundHalfEven(gg * 255.0)),
            static_cast<int>(RoundHalfEven(bb * 255.0))};
}

} // namespace tintlex
