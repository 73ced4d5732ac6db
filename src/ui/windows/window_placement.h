#pragma once

// Keeping a window where it can be seen: on the screen that holds most of it, whatever the
// stored position or the scale factor.

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;

namespace tintlex {

/// Where a window of `frame` goes so that it lies on the screen (of `screens`, their available
/// areas) that holds most of it, or the first screen when none holds any: moved only as far as
/// needed, its top left corner kept on the screen when it is larger than the screen.
QPoint KeptOnScreen(const QRect& frame, const QList<QRect>& screens);

/// Moves the window onto the screens the desktop has now, as above.
void KeepOnScreen(QWidget& window);

} // namespace tintlex
