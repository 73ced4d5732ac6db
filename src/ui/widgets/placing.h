#pragma once

// Small helpers for laying controls out in pixels, shared by the windows and the widgets that
// hold groups of controls.

#include <QString>

namespace tintlex {

/// Names a control as the design does: "channelFields_3" for element 3 of the array
/// channelFields, or `name` alone without an index.
template <typename Control> Control* Named(Control* control, const QString& name, int index = -1) {
    control->setObjectName(index < 0 ? name : name + u'_' + QString::number(index));
    return control;
}

/// Gives a control its place and size in its parent's pixels.
template <typename Control> Control* Placed(Control* control, int x, int y, int w, int h) {
    control->setGeometry(x, y, w, h);
    return control;
}

} // namespace tintlex
