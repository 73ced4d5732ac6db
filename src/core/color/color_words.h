#pragma once

// A colour in a few words, for a listener who cannot see it: a grey by its lightness, any
// other colour by the name of its hue, darkened or lightened ("暗い赤", in English "dark red").
// The words are the program's texts, translated in the "tintlex" context.

#include "core/color/color.h"

#include <QString>

namespace tintlex {

/// The colour in words, translated.
QString ColorInWords(Color color);

} // namespace tintlex
