#pragma once

// The fixed palettes of the destinations that show only a few colours (terminals of 256 or 16
// colours, Discord's ansi blocks, IRC, Bedrock's codes), and the colour of a palette nearest to
// a colour, by distance in OKLab, alone or dithered along a text.

#include "core/color/color.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tintlex {

/// xterm's 256 colours: the 16 system colours (as xterm shows them), the 6 x 6 x 6 cube from
/// 16 (levels 0, 95, 135, 175, 215, 255) and the 24 greys from 232 (8, 18, ..., 238).
const std::array<Color, 256>& Xterm256();

enum class Palette : int {
    Xterm256 = 0, // the cube and greys of xterm's 256 (16 to 255): alike in every terminal,
                  // where the system colours follow the terminal's theme
    System16,     // the 16 system colours as xterm shows them: SGR 30-37, then 90-97
    Discord,      // the eight foreground colours of an ansi code block (SGR 30-37)
    Irc,          // the 99 colour numbers of IRC's colour code (0-98)
    Bedrock,      // Bedrock's "§" colour codes, each entry's code in BedrockCodes
};

/// The code after "§" of each of Bedrock's colours, in the palette's order.
inline constexpr std::u16string_view BedrockCodes = u"0123456789abcdefghijmnpqstuv";

/// The palette's colours; an index into them is what NearestIn gives.
std::span<const Color> ColorsOf(Palette palette);

/// The index of the palette's colour nearest to `color`.
int NearestIn(Palette palette, Color color);

/// How many times NearestIn has searched a palette on this thread: its remembered answers (the
/// last few thousand, by palette and colour) did not hold the colour asked for.
std::uint64_t NearestSearches();

/// The colours along a text as the palette shows them, dithered: each character takes the
/// palette colour nearest in OKLab to its own colour plus what the characters before it missed
/// (the difference carried along the text, as one-dimensional error diffusion, limited so that
/// a colour the palette cannot reach does not swing its neighbours), so that a gradient keeps
/// its progression where the nearest colours alone would make bands. Each result is a colour
/// of the palette, whose NearestIn is itself.
std::vector<Color> Dithered(std::span<const Color> colors, Palette palette);

} // namespace tintlex
