#pragma once

// What the main window's handlers share while the program runs: the slot being edited, the
// pattern chosen for each kind, and the one random generator that the random colours and the
// about box's embossing both draw from. Each handler keeps the rest of its state itself.

#include "core/gradient/gradient_settings.h"

#include <QRandomGenerator>
#include <array>
#include <cstdint>

namespace tintlex {

struct Session {
    std::array<std::int16_t, KindCount> patternByKind{};
    std::int16_t currentSlot = SlotBackground;
    // The stop bar's selected stop is the colour being edited, not the current slot.
    bool stopIsCurrent = false;
    // The stops kind has been chosen (or was kept): the settings file keeps its section.
    bool stopsUsed = false;
    // The designed kind chosen last: the settings file's own kind key while stops are chosen.
    GradientKind designedKind = TwoColor;

    /// What the files that hold designed kinds only keep for `kind`: itself, or the designed kind
    /// chosen last.
    GradientKind keptKind(GradientKind kind) const {
        return KindOf(kind).designed ? kind : designedKind;
    }

    QRandomGenerator random;
};

} // namespace tintlex
