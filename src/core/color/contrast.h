#pragma once

// Contrast between two colours as the Web Content Accessibility Guidelines measure it, for
// texts that must stay readable on the colours around them.

#include "core/color/color.h"

namespace tintlex {

/// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
double ContrastRatio(Color a, Color b);

/// Whether text on `background` stands out more when darkened than when lightened: black
/// contrasts with it at least as much as white does. Every colour moved to be read on a
/// background moves this way.
bool DarkenAgainst(Color background);

/// `text` itself when it stands out from `background` by `minimum` or more; otherwise the
/// nearest colour of the same hue darkened (or, on a dark background, lightened) until it
/// does, or black or white when nothing short of them does.
Color WithContrast(Color text, Color background, double minimum);

/// What the guidelines ask of body text.
inline constexpr double BodyTextContrast = 4.5;

} // namespace tintlex
