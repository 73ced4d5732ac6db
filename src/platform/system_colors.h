#pragma once

// The desktop's own colours for window frames, button faces and 3-D edges, taken from the
// running style's palette.

#include <QColor>

namespace tintlex {

enum class SystemColor {
    WindowFrame,   // the rim of the current choice
    ButtonFace,    // the window's own surface
    ButtonShadow,  // the darker edge of a sunken border or separator
    HighlightText, // the lighter line of a separator
    Highlight3D,   // the lit edge of a sunken border
    DarkShadow3D,  // the darkest edge of a sunken border
};

/// The colour of the running style for one of the desktop's own colours.
QColor SystemColorOf(SystemColor which);

} // namespace tintlex
