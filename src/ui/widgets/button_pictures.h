#pragma once

// The small black pictures on the picture buttons, drawn here rather than shipped as images,
// and the one-pixel separator lines of the windows.

#include <QPixmap>

class QPushButton;
class QWidget;

namespace tintlex {

enum class Pointing { Left, Right };

/// A solid black triangle of the given size pointing left or right, on a transparent ground.
QPixmap TrianglePicture(QSize size, Pointing pointing);

/// Two thin black arrows one above the other, the upper pointing right, the lower left.
QPixmap SwapArrowsPicture();

/// A small push button showing `picture`, taking the focus by Tab only and showing it by a
/// frame in the highlight colour.
QPushButton* PictureButton(QWidget* parent, const QPixmap& picture);

/// A horizontal line one pixel high, `length` pixels long from (x, y), in `colour`.
QWidget* SeparatorLine(QWidget* parent, int x, int y, int length, const QColor& color);

} // namespace tintlex
