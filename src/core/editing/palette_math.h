#pragma once

// The arithmetic of the palette window: which cell lies under the pointer, whether a press
// takes or stores a colour, and the hexadecimal colour field.

#include "core/color/color.h"

#include <QString>
#include <optional>

namespace tintlex {

/// The cell under a position of the grid's drawing area: 16 pixels to a column and a row,
/// eight of each. Nothing for a position outside the grid.
std::optional<int> PaletteCellAt(float x, float y);

/// Whether a press takes a colour into the current slot (true) or stores the slot's colour
/// (false): the left button takes and the others store, the Shift key alone turning it over.
bool PressTakes(int button, int shift);

/// A channel value in the readout.
QString ReadoutText(int value);

/// The readout where the pointer names no colour.
inline constexpr QStringView NoReadout = u"---";

/// Whether the hexadecimal field lets a typed character in: hexadecimal digits while fewer
/// than six characters remain besides the selection, and backspace always.
bool HexKeyAccepted(QChar character, qsizetype textLength, qsizetype selectionLength);

/// The colour the hexadecimal field names, RRGGBB, short texts filled with zeros.
ColorRef HexFieldColor(const QString& text);

} // namespace tintlex
