#pragma once

// Between the tool's colour numbers and the toolkit's colours.

#include "core/color/color.h"

#include <QColor>

namespace tintlex {

inline QColor ToQColor(Color color) {
    const Rgb rgb = SplitRgb(color);
    return {rgb.red, rgb.green, rgb.blue};
}

inline Color FromQColor(const QColor& color) {
    return Color::fromRgb(color.red(), color.green(), color.blue());
}

} // namespace tintlex
