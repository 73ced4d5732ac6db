#pragma once

// The small pictures on the picture buttons, drawn here rather than shipped as images, and
// the one-pixel separator lines of the windows; both follow the palette.

#include "platform/system_colors.h"

#include <QPixmap>
#include <functional>

class QPushButton;
class QWidget;

namespace tintlex {

enum class Pointing { Left, Right };

/// A solid triangle of the given size pointing left or right, on a transparent ground, in the
/// ink colour (black on a light palette).
QPixmap TrianglePicture(QSize size, Pointing pointing);

/// Two thin arrows one above the other, the upper pointing right, the lower left, in the ink
/// colour.
QPixmap SwapArrowsPicture();

/// A small push button showing the picture `draw` makes (again whenever the palette changes),
/// taking the focus by Tab only and showing it by a frame in the highlight colour.
QPushButton* PictureButton(QWidget* parent, std::function<QPixmap()> draw);

/// A horizontal line one pixel high, `length` pixels long from (x, y), in the desktop's
/// `color` as the palette has it when it is painted.
QWidget* SeparatorLine(QWidget* parent, int x, int y, int length, SystemColor color);

} // namespace tintlex
