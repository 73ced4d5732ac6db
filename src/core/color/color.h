#pragma once

// Colour values: the 0x00BBGGRR number, its channels, its RRGGBB text, and the conversions
// between red-green-blue and hue-saturation-value.

#include "core/color/rounding.h"

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace tintlex {

/// A colour of three 8-bit channels. Its number is laid out 0x00BBGGRR (red + 256 * green +
/// 65536 * blue), the layout the settings, scheme and palette files store; a number read from
/// a file is kept whole, so writing it back gives the same text.
class Color {
public:
    /// Black.
    constexpr Color() = default;

    /// The colour of channels within 0..255.
    static constexpr Color fromRgb(int red, int green, int blue) {
        return Color(static_cast<std::uint32_t>(red) + 256u * static_cast<std::uint32_t>(green) +
                     65536u * static_cast<std::uint32_t>(blue));
    }

    /// The colour a file or the system gives as a 0x00BBGGRR number.
    static constexpr Color fromBgrNumber(std::uint32_t number) { return Color(number); }

    /// The 0x00BBGGRR number, as files store it.
    constexpr std::uint32_t bgrNumber() const { return number_; }

    /// The three channels alone, without what a file may keep above them.
    constexpr Color channelsOnly() const { return Color(number_ & 0xFFFFFFu); }

    friend constexpr bool operator==(Color, Color) = default;

private:
    constexpr explicit Color(std::uint32_t number) : number_(number) {}

    std::uint32_t number_ = 0;
};

/// A colour written as the number 0xRRGGBB (as colour tables and hexadecimal text give it).
constexpr Color ColorOfNumber(std::uint32_t rrggbb) {
    return Color::fromRgb(static_cast<int>(rrggbb >> 16 & 0xFFu),
                          static_cast<int>(rrggbb >> 8 & 0xFFu), static_cast<int>(rrggbb & 0xFFu));
}

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Hsv {
    std::int16_t hue = 0;        // 0..359
    std::int16_t saturation = 0; // 0..100
    std::int16_t value = 0;      // 0..100
    friend bool operator==(const Hsv&, const Hsv&) = default;
};

/// Channel `index` (0 red, 1 green, 2 blue) of a colour within 0..0xFFFFFF. The same as reading
/// two digits of the colour's zero-padded BBGGRR text, as the tool has always defined it.
constexpr std::int16_t ChannelOf(Color color, int index) {
    return static_cast<std::int16_t>((color.bgrNumber() >> (8 * index)) & 0xFFu);
}

/// The three channels of a colour.
constexpr Rgb SplitRgb(Color color) {
    return {ChannelOf(color, 0), ChannelOf(color, 1), ChannelOf(color, 2)};
}

/// Six upper-case hexadecimal digits RRGGBB for channels within 0..255.
QString HexRgb(int red, int green, int blue);

/// "#RRGGBB" for a colour: how tooltips and screen readers name it.
QString HashHexRgb(Color color);

namespace color_detail {

// The two upper-case hexadecimal digits of every byte.
constexpr std::array<std::array<char16_t, 2>, 256> HexPairs() {
    constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::array<std::array<char16_t, 2>, 256> pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        pairs[i] = {digits[i >> 4], digits[i & 0xF]};
    }
    return pairs;
}
inline constexpr auto HexPair = HexPairs();

} // namespace color_detail

/// The same six digits written to out[0..5], for callers assembling a longer text.
inline void WriteHexRgb(int red, int green, int blue, char16_t* out) {
    const auto put = [&out](int channel) {
        const auto& pair = color_detail::HexPair[static_cast<std::size_t>(channel) & 0xFFu];
        *out++ = pair[0];
        *out++ = pair[1];
    };
    put(red);
    put(green);
    put(blue);
}

/// The value of a hexadecimal digit in either case, or -1 for any other character.
constexpr int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return 10 + (c - u'a');
    }
    if (c >= u'A' && c <= u'F') {
        return 10 + (c - u'A');
    }
    return -1;
}

/// Whether `c` is a hexadecimal digit in either case.
constexpr bool IsHexDigit(QChar c) {
    return HexDigitValue(c.unicode()) >= 0;
}

/// Passes over nothing: every character either is a digit or ends the number.
constexpr bool NothingSkipped(QChar) {
    return false;
}

/// The one reader of hexadecimal numbers. The fields and files that hold one differ only in
/// what they pass over and how large a number they take, so those are the parameters: the
/// digits at the start of `text` read as one number, stopping at the first character that is
/// neither a digit nor `skipped` (no digit at all reads as 0). Nothing when the number grows
/// past `most`; a double with an infinite `most` takes any length, as a number of the settings
/// file does.
template <class Number, class Skipped = bool (*)(QChar)>
constexpr std::optional<Number> LeadingHexNumber(QStringView text, Number most,
                                                 Skipped skipped = NothingSkipped) {
    Number number = 0;
    for (const QChar c : text) {
        if (skipped(c)) {
            continue;
        }
        const int digit = HexDigitValue(c.unicode());
        if (digit < 0) {
            break;
        }
        number = number * 16 + static_cast<Number>(digit);
        if (number > most) {
            return std::nullopt;
        }
    }
    return number;
}

/// Exactly six hexadecimal digits read as RRGGBB (no sign, prefix or space); else nothing.
constexpr std::optional<Color> ColorFromSixHexDigits(QStringView text) {
    if (text.size() != 6) {
        return std::nullopt;
    }
    for (const QChar c : text) {
        if (!IsHexDigit(c)) {
            return std::nullopt;
        }
    }
    return ColorOfNumber(*LeadingHexNumber(text, std::uint32_t{0xFFFFFFu}));
}

/// Hue 0..359, saturation and value 0..100, each rounded half to even.
Hsv RgbToHsv(int red, int green, int blue);

namespace color_detail {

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

inline constexpr auto Per255 = Quotients<256, 255>();
inline constexpr auto Per100 = Quotients<101, 100>();
inline constexpr auto Per60 = Quotients<360, 60>();

template <std::size_t Count, int Divisor>
double Divide(const std::array<double, Count>& table, int numerator) {
    return numerator >= 0 && std::cmp_less(numerator, Count)
               ? table[static_cast<std::size_t>(numerator)]
               : static_cast<double>(numerator) / Divisor;
}

} // namespace color_detail

/// Channels of a hue, saturation and value outside the ranges below: what the conversion
/// gives for any numbers (a hue outside 0..359 gives black).
Rgb HsvToRgbAnyRange(std::int16_t hue, std::int16_t saturation, std::int16_t value);

/// Channels of a hue, saturation and value; a hue outside 0..359 gives black. Inline, with the
/// usual ranges taken straight: a gradient runs it once per character.
[[gnu::always_inline]] inline Rgb HsvToRgb(std::int16_t hue, std::int16_t saturation,
                                           std::int16_t value) {
    if (hue < 0 || hue >= 360 || saturation < 0 || saturation > 100 || value < 0 || value > 100) {
        return HsvToRgbAnyRange(hue, saturation, value);
    }
    // hue / 60 in double never reaches the next whole number, so its floor is the integer
    // quotient.
    const int sector = hue / 60;
    const double f = color_detail::Per60[static_cast<std::size_t>(hue)] - sector;
    const double s = color_detail::Per100[static_cast<std::size_t>(saturation)];
    const double v = color_detail::Per100[static_cast<std::size_t>(value)];
    const double p = v * (1.0 - s);
    const double q = v * (1.0 - s * f);
    const double t = v * (1.0 - s * (1.0 - f));
    const auto channel = [](double level) { // level within 0..1
        return static_cast<int>(RoundHalfEvenSmall(level * 255.0));
    };
    switch (sector) {
    case 0:
        return {channel(v), channel(t), channel(p)};
    case 1:
        return {channel(q), channel(v), channel(p)};
    case 2:
        return {channel(p), channel(v), channel(t)};
    case 3:
        return {channel(p), channel(q), channel(v)};
    case 4:
        return {channel(t), channel(p), channel(v)};
    default:
        return {channel(v), channel(p), channel(q)};
    }
}

} // namespace tintlex

Q_DECLARE_METATYPE(tintlex::Color)
