#pragma once

// Everything one undo step gives back: the colours of the four slots, the kind, the pattern
// chosen for each kind, the stops kind's stops, and the palette window's 64 colours (a colour
// stored in a cell is a step as a colour taken from one is). The text, the decorations and the
// output choices are not part of it: they have undo of their own (the text box) or none.

#include "core/color/color.h"
#include "core/files/palette_file.h"
#include "core/gradient/color_stops.h"
#include "core/gradient/gradient_settings.h"

#include <array>
#include <cstdint>
#include <vector>

namespace tintlex {

struct GradientState {
    std::array<Color, SlotCount> colors{};
    GradientKind kind = TwoColor;
    std::array<std::int16_t, KindCount> patternByKind{};
    std::vector<ColorStop> stops;
    // The stops are the user's own, not yet the ends the window starts the kind from.
    bool stopsUsed = false;
    PaletteColors palette{};
    // What the colour controls edit, given back with the colours as it was when they were: the
    // selected stop, or the current slot. Choosing another changes no colour and is no step.
    int selectedStop = 0;
    std::int16_t currentSlot = SlotBackground;
    bool stopIsCurrent = false;

    friend bool operator==(const GradientState&, const GradientState&) = default;
};

/// Whether `a` and `b` draw the same gradient and hold the same palette: equal but for what the
/// colour controls edit.
bool SameGradient(const GradientState& a, const GradientState& b);

} // namespace tintlex
