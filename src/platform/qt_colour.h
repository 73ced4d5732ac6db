#pragma once

// Between the tool's colour numbers and the toolkit's colours.

#include "core/color/color.h"

#include <QColor>

namespace tintlex {

inline QColor ToQColor(ColorRef colour) {
    const Rgb rgb = SplitRgb(colour);
    return {rgb.red, rgb.green, rgb.blue};
}

inline ColorRef FromQColor(const QColor& colour) {
    return RGB(colour.red(), colour.green(), colour.blue());
}

} // namespace tintlex
