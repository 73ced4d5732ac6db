#pragma once

// The arrow keys' walk among a family of focusable widgets (the slot swatches, the thumbnails).

#include <QWidget>
#include <cstddef>
#include <iterator>

namespace tintlex {

/// Moves the focus `step` places along `widgets` from place `from`, over the hidden ones;
/// false, the focus left where it is, when none is shown that way.
template <typename Widgets> bool MoveFocusAlong(const Widgets& widgets, int from, int step) {
    for (int i = from + step; i >= 0 && i < static_cast<int>(std::size(widgets)); i += step) {
        QWidget* widget = widgets[static_cast<std::size_t>(i)];
        if (widget->isVisibleTo(widget->window())) {
            widget->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

} // namespace tintlex
