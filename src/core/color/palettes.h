#pragma once

// The fixed palettes of the destinations that show only a few colours (terminals of 256 or 16
// colours, Discord's ansi blocks, IRC, Bedrock's codes), and the colour of a palette nearest to
// a colour, by distance in OKLab, alone or dithered along a text. Each palette is a row of
// Palettes, its colours beside it (or in a file of its own under palettes/ where they are long);
// the formats' rows name the palette they show.

#include "core/color/color.h"
#include "core/color/palettes/irc.h"
#include "core/color/palettes/xterm256.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tintlex {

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

namespace palette_colors {

// The colours of SGR 30 to 37 in a Discord ansi code block as its clients draw them on the dark
// theme: grey, red, green, yellow, blue, pink, cyan and white.
inline constexpr std::array<Color, 8> Discord = {ColorOfNumber(0x4f545c), ColorOfNumber(0xdc322f),
                                                 ColorOfNumber(0x859900), ColorOfNumber(0xb58900),
                                                 ColorOfNumber(0x268bd2), ColorOfNumber(0xd33682),
                                                 ColorOfNumber(0x2aa198), ColorOfNumber(0xffffff)};

// Bedrock's colour codes, in the order of BedrockCodes: the 16 that Java shows too (0 to f),
// then Bedrock's own: minecoin gold, and the material colours quartz, iron, netherite,
// redstone, copper, gold, emerald, diamond, lapis, amethyst and resin.
inline constexpr std::array<Color, 28> Bedrock = {
    ColorOfNumber(0x000000), ColorOfNumber(0x0000aa), ColorOfNumber(0x00aa00),
    ColorOfNumber(0x00aaaa), ColorOfNumber(0xaa0000), ColorOfNumber(0xaa00aa),
    ColorOfNumber(0xffaa00), ColorOfNumber(0xaaaaaa), ColorOfNumber(0x555555),
    ColorOfNumber(0x5555ff), ColorOfNumber(0x55ff55), ColorOfNumber(0x55ffff),
    ColorOfNumber(0xff5555), ColorOfNumber(0xff55ff), ColorOfNumber(0xffff55),
    ColorOfNumber(0xffffff), ColorOfNumber(0xddd605), ColorOfNumber(0xe3d4d1),
    ColorOfNumber(0xcecaca), ColorOfNumber(0x443a3b), ColorOfNumber(0x971607),
    ColorOfNumber(0xb4684d), ColorOfNumber(0xdeb12d), ColorOfNumber(0x47a036),
    ColorOfNumber(0x2cbaa8), ColorOfNumber(0x21497b), ColorOfNumber(0x9a5cc6),
    ColorOfNumber(0xeb7114)};

} // namespace palette_colors

/// One fixed palette.
struct PaletteRow {
    Palette palette;
    const char16_t* name; // in messages and the tests' rows: ASCII, lower case
    // Its colours in the order of the numbers (or codes) a format writes for them; an index into
    // them is what NearestIn gives. The count is theirs.
    std::span<const Color> colors;
    // The character each colour is written as, where a format writes one code character per
    // colour rather than a number; empty for the others.
    std::u16string_view codes;
    // Whether a colour stands twice (IRC's extended colours repeat some of 0 to 15): NearestIn
    // gives the first place of it. Every other palette's colours are each unlike the others.
    bool repeats;
};
inline constexpr std::array<PaletteRow, 5> Palettes = {{
    // xterm's 256colres definition, from 16: the cube and the greys
    {Palette::Xterm256, u"xterm256", std::span(palette_colors::Xterm256).subspan(16), {}, false},
    // xterm's default colour resources, color0 to color15
    {Palette::System16, u"system16", std::span(palette_colors::Xterm256).first(16), {}, false},
    // Discord's ansi code block colours, SGR 30 to 37 as its client draws them on the dark theme
    {Palette::Discord, u"discord", palette_colors::Discord, {}, false},
    // the extended colour table of the modern IRC client documentation
    {Palette::Irc, u"irc", palette_colors::Irc, {}, true},
    // the Bedrock colour table of the Formatting codes page of the Minecraft Wiki
    {Palette::Bedrock, u"bedrock", palette_colors::Bedrock, BedrockCodes, false},
}};
inline constexpr int PaletteCount = static_cast<int>(Palettes.size());
static_assert(
    [] {
        for (std::size_t i = 0; i < Palettes.size(); ++i) {
            if (static_cast<std::size_t>(Palettes[i].palette) != i) {
                return false;
            }
        }
        return true;
    }(),
    "a palette's row stands at its value");

/// The palette's row.
constexpr const PaletteRow& PaletteOf(Palette palette) {
    return Palettes[static_cast<std::size_t>(palette)];
}

namespace palette_detail {

// Whether the colours are each unlike the others, where the row says they are, and a code
// character stands for each colour where the row has codes.
constexpr bool RowHoldsTogether(const PaletteRow& row) {
    bool twice = false;
    for (std::size_t i = 0; i < row.colors.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            twice = twice || row.colors[i] == row.colors[j];
        }
    }
    return twice == row.repeats && (row.codes.empty() || row.codes.size() == row.colors.size());
}
static_assert(std::all_of(Palettes.begin(), Palettes.end(), RowHoldsTogether),
              "a palette's colours repeat only where its row says so, with a code for each");

} // namespace palette_detail

/// The palette's colours; an index into them is what NearestIn gives.
constexpr std::span<const Color> ColorsOf(Palette palette) {
    return PaletteOf(palette).colors;
}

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
