#pragma once

// The game servers' gradient tag, <gradient:#rrggbb:#rrggbb:...>, which colours the text inside
// it itself: the colour it gives each code point, and the tags that give a text's characters
// their own colours, near enough, in the fewest characters of markup.

#include "core/color/color.h"

#include <QStringView>
#include <cstddef>
#include <span>
#include <vector>

namespace tintlex {

/// The colour the gradient tag with `stops` (two or more) gives code point `index` of `size`.
/// The server spreads the stops evenly over the code points, the first on code point 0 and the
/// last on code point size - 1, and blends the two stops around each code point channel by
/// channel in single precision, an exact half rounding up.
Color GradientTagColor(std::span<const Color> stops, int index, int size);

/// A run of characters written under one tag.
struct GradientTagPart {
    std::size_t first = 0; // the characters first .. end - 1
    std::size_t end = 0;
    std::vector<Color> stops; // two or more: one <gradient:...> tag; one: a colour tag <#RRGGBB>
    friend bool operator==(const GradientTagPart&, const GradientTagPart&) = default;
};

/// The parts whose tags are shortest in total, such that every code point of every character,
/// coloured as the tag's reader colours it, lies within `tolerance` (Euclidean distance in OKLab,
/// `DeltaE` of core/color/oklab.h) of its character's own colour. A character (a grapheme, given
/// as a QStringView) may hold several code points; all of them take positions in the tag.
/// `colors` holds one colour per character; a tolerance below 0 counts as 0. Never longer than
/// one colour tag per run of equal colours, and a gradient the tag can draw comes back as one
/// part; colours that change on every character can come back as one gradient tag with a stop
/// per code point, 8 characters each against a colour tag's 9. The shortest found, not proven
/// shortest: a gradient's stops are taken from the wanted colours around their positions, and
/// the search passes over choices that are unlikely to be shorter.
std::vector<GradientTagPart> FitGradientTags(std::span<const QStringView> characters,
                                             std::span<const Color> colors, double tolerance);

/// What the parts' tags add to the text: a gradient tag "<gradient:" + n × "#rrggbb" joined by
/// ":" + ">" (10 + 8n), and "</gradient>" (11) after every gradient part but the last; a colour
/// tag "<#rrggbb>" (9).
qsizetype GradientTagOverhead(std::span<const GradientTagPart> parts);

} // namespace tintlex
