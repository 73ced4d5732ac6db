#pragma once

// The arithmetic of the colour editor: channel ranges, the values along a bar, the marker
// position, the caption colour of a slot, and the numbers read from and written to fields.

#include "core/color/color.h"

#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace tintlex {

/// Channels of the editor, in the order of their fields.
enum Channel : int { Red = 0, Green = 1, Blue = 2, Hue = 3, Saturation = 4, Value = 5 };
inline constexpr int ChannelCount = 6;

/// The largest value of a channel: 255 for red, green and blue, 359 for hue, 100 otherwise.
int ChannelMax(int channel);

/// The channel value at `position` pixels along a bar `width` pixels wide: the position's
/// share of the width times the maximum, raised to a whole number. It gives the colour of each
/// strip of a bar and the value a press or drag at that position sets.
double BarValueAt(int channel, double position, int width);

/// The bar column under which a field's number puts the marker's tip.
int MarkerPosition(int channel, double number, int width);

/// The text colour of a slot caption: the opposite hue with saturation and value moved half
/// their range, its RRGGBB text read as a colour number (so red and blue trade places).
Color CaptionColor(Color slotColor);

/// The number of a field: its text read as a decimal number, blanks ignored, stopping at the
/// first character that cannot continue it; nothing readable gives 0. An exponent is written
/// with E or D ("4e1" and "4D1" are 40). The settings file reads its numbers so too.
double FieldNumber(QStringView text);

/// The step of a channel field's arrow keys and step buttons: 10 while Shift, Ctrl or Alt is
/// held, else 1.
int ChannelStep(Qt::KeyboardModifiers modifiers);

/// The text the program writes into a field: the plain number, a fraction kept as it is.
QString DecimalText(double number);

/// The colour number of an external colour text, blue digits first: blanks, tabs and line feeds
/// are ignored, reading stops at the first non-hexadecimal character, no digit gives 0.
/// Nothing when the number is above 0xFFFFFF, which is no colour.
std::optional<Color> ExternalColor(QStringView text);

} // namespace tintlex
