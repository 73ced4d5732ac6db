#pragma once

// The inputs of one build of the markup, as plain values. The main window reads them afresh
// from its controls for every rebuild; nothing here keeps a copy between builds.

#include "core/color/color.h"
#include "core/gradient/segment.h"
#include "core/text/sample_text.h"

#include <QString>
#include <array>
#include <cstdint>

namespace tintlex {

enum GradientKind : std::int16_t { TwoColor = 0, ThreeColor = 1, Alternate = 2 };
inline constexpr int KindCount = 3;

enum ColorSlot : std::int16_t { SlotBackground = 0, SlotLeft = 1, SlotRight = 2, SlotMiddle = 3 };
inline constexpr int SlotCount = 4;

/// The highest pattern number of each kind.
inline constexpr std::array<int, KindCount> MaxPatternOfKind = {2, 8, 4};
/// The most patterns a kind has: one thumbnail each in the gallery.
inline constexpr int MostPatterns = 9;

struct GradientSettings {
    QString text;
    GradientKind kind = TwoColor;
    std::array<std::int16_t, KindCount> patternByKind = {0, 0, 0};
    std::array<ColorRef, SlotCount> colors = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255),
                                              RGB(127, 127, 127)};
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool lineBreaks = false;
    ColorSpace space = ColorSpace::AsDesigned;

    /// The pattern in force for the selected kind.
    std::int16_t pattern() const { return patternByKind[kind]; }
};

/// The fewest characters a kind can be built from: 5 for three colours, 3 otherwise.
int MinimumLength(GradientKind kind);

/// Whether the whole text (not only its first hundred units) has enough characters for the kind.
bool TextLongEnough(const QString& text, GradientKind kind);

} // namespace tintlex
