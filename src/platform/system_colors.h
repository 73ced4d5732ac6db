#pragma once

// The desktop's own colours for window frames, button faces and 3-D edges, taken from the
// running style's palette.

#include <QColor>
#include <QPalette>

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

/// A dark palette of the program's own, for a desktop that offers none: light text on dark
/// surfaces, every group and role set, so every drawn part keeps its contrast.
QPalette DarkPalette();

/// Gives the whole program the dark palette, or the desktop's own back (the palette it had
/// before the first call). Every window gets a palette change event.
void UseDarkPalette(bool dark);

/// Whether the program shows a dark palette: its own, or the desktop's where its window
/// colour is dark.
bool PaletteIsDark();

/// The colour of the small marks drawn on the windows (triangles, arrows, the channel marker):
/// black, as designed, on a light palette; the text colour on a dark one.
QColor InkColor();

/// A warning text's red: `designed` on a light palette; on a dark one, the same hue lightened
/// until it reads on the window's background.
QColor WarningColor(const QColor& designed);

} // namespace tintlex
