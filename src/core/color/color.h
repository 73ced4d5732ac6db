#pragma once

// Colour values: the 0x00BBGGRR number, its channels, its RRGGBB text, and the conversions
// between red-green-blue and hue-saturation-value.

#include <QString>
#include <cstdint>

namespace tintlex {

/// A colour laid out 0x00BBGGRR: red + 256 * green + 65536 * blue.
using ColorRef = std::uint32_t;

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

/// Composes a colour from channels within 0..255.
constexpr ColorRef RGB(int red, int green, int blue) {
    return static_cast<ColorRef>(red) + 256u * static_cast<ColorRef>(green) +
           65536u * static_cast<ColorRef>(blue);
}

/// Channel `index` (0 red, 1 green, 2 blue) of a colour within 0..0xFFFFFF. The same as reading
/// two digits of the colour's zero-padded BBGGRR text, as the tool has always defined it.
constexpr std::int16_t ChannelOf(ColorRef color, int index) {
    return static_cast<std::int16_t>((color >> (8 * index)) & 0xFFu);
}

/// The three channels of a colour.
constexpr Rgb SplitRgb(ColorRef color) {
    return {ChannelOf(color, 0), ChannelOf(color, 1), ChannelOf(color, 2)};
}

/// Six upper-case hexadecimal digits RRGGBB for channels within 0..255.
QString HexRgb(int red, int green, int blue);

/// The same six digits written to out[0..5], for callers assembling a longer text.
void WriteHexRgb(int red, int green, int blue, char16_t* out);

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

/// Hue 0..359, saturation and value 0..100, each rounded half to even.
Hsv RgbToHsv(int red, int green, int blue);

/// Channels of a hue, saturation and value; a hue outside 0..359 gives black.
Rgb HsvToRgb(std::int16_t hue, std::int16_t saturation, std::int16_t value);

} // namespace tintlex
