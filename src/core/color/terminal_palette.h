#pragma once

// The colours a terminal of fewer than 24-bit colours can show, and the nearest of them to a
// colour, by distance in OKLab.

#include "core/color/color.h"

#include <array>
#include <span>
#include <vector>

namespace tintlex {

/// xterm's 256 colours: the 16 system colours (as xterm shows them), the 6 x 6 x 6 cube from
/// 16 (levels 0, 95, 135, 175, 215, 255) and the 24 greys from 232 (8, 18, ..., 238).
const std::array<Color, 256>& Xterm256();

/// The colour of the 256 nearest to `color`, among the cube and the greys (16 to 255): those
/// look alike in every terminal, where the system colours follow the terminal's theme.
int NearestOf256(Color color);

/// The colour of the 16 system colours nearest to `color`: 0 to 7 (SGR 30 to 37), 8 to 15 the
/// bright ones (SGR 90 to 97).
int NearestOf16(Color color);

/// The palettes a terminal of fewer colours shows: the cube and greys of the 256, or the 16
/// system colours.
enum class TerminalPalette { Of256, Of16 };

/// The colour of the palette nearest to `color`: its index.
int NearestIn(TerminalPalette palette, Color color);

/// The colours along a text as the palette shows them, dithered: each character takes the
/// palette colour nearest in OKLab to its own colour plus what the characters before it missed
/// (the difference carried along the text, as one-dimensional error diffusion, limited so that
/// a colour the palette cannot reach does not swing its neighbours), so that a gradient keeps
/// its progression where the nearest colours alone would make bands. Each result is a colour
/// of the palette, whose NearestIn is itself.
std::vector<Color> Dithered(std::span<const Color> colors, TerminalPalette palette);

} // namespace tintlex
