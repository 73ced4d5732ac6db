#pragma once

// The arithmetic of the palette window: which cell lies under the pointer, whether a press
// takes or stores a colour, and the hexadecimal colour field.

#include "core/color/color.h"

#include <QPointF>
#include <QString>
#include <optional>

namespace tintlex {

/// The cell under a position of the grid's drawing area: 16 pixels to a column and a row,
/// eight of each, the position rounded to whole pixels in single precision. Nothing for a
/// position outside the grid.
std::optional<int> PaletteCellAt(QPointF position);

/// Whether a press takes a colour into the current slot (true) or stores the slot's colour
/// (false): the left button takes and the others store, Shift alone among Shift, Ctrl and Alt
/// turning it over.
bool PressTakes(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

/// A channel value in the readout.
QString ReadoutText(int value);

/// The readout where the pointer names no colour.
inline constexpr QStringView NoReadout = u"---";

/// Whether the hexadecimal field lets a typed character in: hexadecimal digits while fewer
/// than six characters remain besides the selection, and backspace always.
bool HexKeyAccepted(QChar character, qsizetype textLength, qsizetype selectionLength);

/// The colour the hexadecimal field names, RRGGBB, short texts filled with zeros.
Color HexFieldColor(const QString& text);

} // namespace tintlex
