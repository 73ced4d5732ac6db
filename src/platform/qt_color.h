#pragma once

// Between the tool's colour numbers and the toolkit's colours.

#include "core/color/color.h"

#include <QColor>

namespace tintlex {

inline QColor ToQColor(ColorRef color) {
    const Rgb rgb = SplitRgb(color);
    return {rgb.red, rgb.green, rgb.blue};
}

inline ColorRef FromQColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace tintlex
