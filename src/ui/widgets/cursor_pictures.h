#pragma once

// The two cursors of the palette window, drawn here: a dropper for taking a colour and a
// pouring bucket for storing one.

#include <QCursor>

namespace tintlex {

/// A dropper, its tip (the hot spot) at 4, 26 of a 32 x 32 cursor.
QCursor DropperCursor();

/// A pouring bucket, its lip (the hot spot) at 7, 22 of a 32 x 32 cursor.
QCursor BucketCursor();

} // namespace tintlex
