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

/// The least contrast that written colours keep against a background (--min-contrast).
struct ContrastFloor {
    Color background;
    double minimum = 1.0;
    /// Whether `color` stands out from the background by the minimum or more.
    bool keptBy(Color color) const { return ContrastRatio(color, background) >= minimum; }
};

/// What the guidelines ask of body text.
inline constexpr double BodyTextContrast = 4.5;

} // namespace tintlex
