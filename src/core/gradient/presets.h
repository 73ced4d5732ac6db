#pragma once

// Ready-made gradients to start from: each a kind, a pattern and the colours it takes (the
// slots the kind uses, or stops for the stops kind), and the background they read on. The window's
// list, --preset, --help and the error texts read the table.

#include "core/color/color.h"
#include "core/gradient/color_stops.h"
#include "core/gradient/gradient_settings.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace tintlex {

/// One ready-made gradient.
struct PresetRow {
    const char16_t* name; // --preset: ASCII, lower case
    const char* label;    // the window's list, translated there ("tintlex")
    GradientKind kind;
    std::int16_t pattern; // of the kind
    // The slots the kind uses (the middle only where it uses it); the others stay as they are.
    Color left{};
    Color right{};
    Color middle{};
    std::span<const ColorStop> stops{}; // the stops kind's, empty for the others
    // The background the preset is shown on, on which every character it colours stands out by
    // at least BodyTextContrast: black unless the colours want another.
    Color background = ColorOfNumber(0x000000);
};

namespace preset_stops {
inline constexpr std::array<ColorStop, 6> Rainbow = {{{ColorOfNumber(0xFF0000), 0.0},
                                                      {ColorOfNumber(0xFF8C00), 20.0},
                                                      {ColorOfNumber(0xFFE000), 40.0},
                                                      {ColorOfNumber(0x00C040), 60.0},
                                                      {ColorOfNumber(0x3D8BFF), 80.0},
                                                      {ColorOfNumber(0xA855FF), 100.0}}};
inline constexpr std::array<ColorStop, 5> Pastel = {{{ColorOfNumber(0xFFB3BA), 0.0},
                                                     {ColorOfNumber(0xFFDFBA), 25.0},
                                                     {ColorOfNumber(0xFFFFBA), 50.0},
                                                     {ColorOfNumber(0xBAFFC9), 75.0},
                                                     {ColorOfNumber(0xBAE1FF), 100.0}}};
} // namespace preset_stops

// The patterns by number: 0 red-green-blue, 1 the hue running down, 2 up (the three-colour
// kind's 0 both halves red-green-blue); the alternating kind's 0 left and right, 3 left, right
// and middle in turn.
inline constexpr std::array<PresetRow, 11> Presets = {{
    {.name = u"rainbow",
     .label = QT_TRANSLATE_NOOP("tintlex", "レインボー"),
     .kind = Stops,
     .pattern = 0,
     .stops = preset_stops::Rainbow},
    {.name = u"fire",
     .label = QT_TRANSLATE_NOOP("tintlex", "炎"),
     .kind = ThreeColor,
     .pattern = 0,
     .left = ColorOfNumber(0xFF2A00),
     .right = ColorOfNumber(0xFFE040),
     .middle = ColorOfNumber(0xFF6000)},
    {.name = u"ocean",
     .label = QT_TRANSLATE_NOOP("tintlex", "海"),
     .kind = TwoColor,
     .pattern = 0,
     .left = ColorOfNumber(0x2A7FD4),
     .right = ColorOfNumber(0x00D4C8)},
    {.name = u"sunset",
     .label = QT_TRANSLATE_NOOP("tintlex", "夕焼け"),
     .kind = ThreeColor,
     .pattern = 0,
     .left = ColorOfNumber(0x9B59D0),
     .right = ColorOfNumber(0xFFB347),
     .middle = ColorOfNumber(0xE8457A)},
    {.name = u"pastel",
     .label = QT_TRANSLATE_NOOP("tintlex", "パステル"),
     .kind = Stops,
     .pattern = 0,
     .stops = preset_stops::Pastel,
     .background = ColorOfNumber(0x2B2B2B)},
    {.name = u"forest",
     .label = QT_TRANSLATE_NOOP("tintlex", "森"),
     .kind = TwoColor,
     .pattern = 0,
     .left = ColorOfNumber(0x3C9A3C),
     .right = ColorOfNumber(0x9ACD32)},
    {.name = u"ice",
     .label = QT_TRANSLATE_NOOP("tintlex", "氷"),
     .kind = TwoColor,
     .pattern = 0,
     .left = ColorOfNumber(0xFFFFFF),
     .right = ColorOfNumber(0x6EC6FF)},
    {.name = u"neon",
     .label = QT_TRANSLATE_NOOP("tintlex", "ネオン"),
     .kind = Alternate,
     .pattern = 3,
     .left = ColorOfNumber(0xFF10F0),
     .right = ColorOfNumber(0x00FFFF),
     .middle = ColorOfNumber(0x39FF14),
     .background = ColorOfNumber(0x000000)},
    {.name = u"grayscale",
     .label = QT_TRANSLATE_NOOP("tintlex", "グレースケール"),
     .kind = TwoColor,
     .pattern = 0,
     .left = ColorOfNumber(0x777777),
     .right = ColorOfNumber(0xF0F0F0)},
    {.name = u"spectrum",
     .label = QT_TRANSLATE_NOOP("tintlex", "スペクトル"),
     .kind = TwoColor,
     .pattern = 2,
     .left = ColorOfNumber(0xFF6666),
     .right = ColorOfNumber(0xFF66FF)},
    {.name = u"candy",
     .label = QT_TRANSLATE_NOOP("tintlex", "キャンディ"),
     .kind = Alternate,
     .pattern = 0,
     .left = ColorOfNumber(0xFF0000),
     .right = ColorOfNumber(0xFFFFFF)},
}};

/// The preset named on the command line, if any (names are matched exactly).
const PresetRow* PresetNamed(QStringView name);
/// Every preset's name, for messages and --help: "rainbow, fire, ... or candy".
QString PresetNameList();
/// `settings` with the preset's kind, pattern, colours (or stops) and background.
GradientSettings WithPreset(GradientSettings settings, const PresetRow& preset);

} // namespace tintlex
