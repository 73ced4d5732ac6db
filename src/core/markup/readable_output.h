#pragma once

// Keeping a least contrast (--min-contrast) in the colours as a format writes them: a palette's
// colour that falls below it gives way to the nearest of the palette's colours that keeps it,
// and a budget's merged or rounded colour that falls below it gives way to the characters' own.

#include "core/color/contrast.h"
#include "core/color/palettes.h"
#include "core/markup/output_formats.h"

#include <optional>
#include <span>
#include <vector>

namespace tintlex {

/// The colour the format writes for `color`: the palette's colour it is written as (the
/// nearest, as the palette formats' writers take it), or the colour itself.
Color WrittenColor(OutputFormat format, Color color);

/// The colours of a text as the format writes them: dithered or the nearest of its palette, or
/// the colours themselves in a format of every colour.
std::vector<Color> ColorsAsWritten(OutputFormat format, bool dither, std::vector<Color> colors);

/// Whether any of the palette's colours keeps the floor.
bool PaletteKeeps(Palette palette, const ContrastFloor& floor);

/// The colours to write in the format (ColorsToWrite), where the format has a palette each
/// character whose written colour falls below the floor taking instead the palette's colour
/// nearest in OKLab to its own colour among those that keep it; the others stay as they are.
/// Where no colour of the palette keeps the floor, the colours as ColorsToWrite gives them.
std::vector<Color> ColorsToWriteAbove(OutputFormat format, bool dither, std::vector<Color> colors,
                                      const ContrastFloor& floor);

/// The runs with each whose colour, as the format writes it, falls below the floor (a colour
/// merged or rounded within a tolerance) cut into runs of the characters' own colours, each
/// stretch of one colour a run. `colors` are the characters' colours the runs were made from.
std::vector<ColoredRun> RunsAbove(std::span<const ColoredRun> runs, std::span<const Color> colors,
                                  OutputFormat format, const ContrastFloor& floor);

} // namespace tintlex
