#pragma once

// The small black pictures on the picture buttons, drawn here rather than shipped as images.

#include <QPixmap>

namespace tintlex {

enum class Pointing { Left, Right };

/// A solid black triangle of the given size pointing left or right, on a transparent ground.
QPixmap TrianglePicture(QSize size, Pointing pointing);

/// Two thin black arrows one above the other, the upper pointing right, the lower left.
QPixmap SwapArrowsPicture();

} // namespace tintlex
