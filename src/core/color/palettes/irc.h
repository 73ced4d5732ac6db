#pragma once

// IRC's 99 colour numbers, as the extended colour table of the modern IRC client
// documentation ("Formatting": Colors) gives them: 0 to 15 as mIRC defines them, 16 to 98 the
// extended colours that mIRC (since 7.51), WeeChat, irssi and The Lounge show.

#include "core/color/color.h"

#include <array>

namespace tintlex::palette_colors {

inline constexpr std::array<Color, 99> Irc = {
    // 0 to 15
    ColorOfNumber(0xffffff), ColorOfNumber(0x000000), ColorOfNumber(0x00007f),
    ColorOfNumber(0x009300), ColorOfNumber(0xff0000), ColorOfNumber(0x7f0000),
    ColorOfNumber(0x9c009c), ColorOfNumber(0xfc7f00), ColorOfNumber(0xffff00),
    ColorOfNumber(0x00fc00), ColorOfNumber(0x009393), ColorOfNumber(0x00ffff),
    ColorOfNumber(0x0000fc), ColorOfNumber(0xff00ff), ColorOfNumber(0x7f7f7f),
    ColorOfNumber(0xd2d2d2),
    // 16 to 27
    ColorOfNumber(0x470000), ColorOfNumber(0x472100), ColorOfNumber(0x474700),
    ColorOfNumber(0x324700), ColorOfNumber(0x004700), ColorOfNumber(0x00472c),
    ColorOfNumber(0x004747), ColorOfNumber(0x002747), ColorOfNumber(0x000047),
    ColorOfNumber(0x2e0047), ColorOfNumber(0x470047), ColorOfNumber(0x47002a),
    // 28 to 39
    ColorOfNumber(0x740000), ColorOfNumber(0x743a00), ColorOfNumber(0x747400),
    ColorOfNumber(0x517400), ColorOfNumber(0x007400), ColorOfNumber(0x007449),
    ColorOfNumber(0x007474), ColorOfNumber(0x004074), ColorOfNumber(0x000074),
    ColorOfNumber(0x4b0074), ColorOfNumber(0x740074), ColorOfNumber(0x740045),
    // 40 to 51
    ColorOfNumber(0xb50000), ColorOfNumber(0xb56300), ColorOfNumber(0xb5b500),
    ColorOfNumber(0x7db500), ColorOfNumber(0x00b500), ColorOfNumber(0x00b571),
    ColorOfNumber(0x00b5b5), ColorOfNumber(0x0063b5), ColorOfNumber(0x0000b5),
    ColorOfNumber(0x7500b5), ColorOfNumber(0xb500b5), ColorOfNumber(0xb5006b),
    // 52 to 63
    ColorOfNumber(0xff0000), ColorOfNumber(0xff8c00), ColorOfNumber(0xffff00),
    ColorOfNumber(0xb2ff00), ColorOfNumber(0x00ff00), ColorOfNumber(0x00ffa0),
    ColorOfNumber(0x00ffff), ColorOfNumber(0x008cff), ColorOfNumber(0x0000ff),
    ColorOfNumber(0xa500ff), ColorOfNumber(0xff00ff), ColorOfNumber(0xff0098),
    // 64 to 75
    ColorOfNumber(0xff5959), ColorOfNumber(0xffb459), ColorOfNumber(0xffff71),
    ColorOfNumber(0xcfff60), ColorOfNumber(0x6fff6f), ColorOfNumber(0x65ffc9),
    ColorOfNumber(0x6dffff), ColorOfNumber(0x59b4ff), ColorOfNumber(0x5959ff),
    ColorOfNumber(0xc459ff), ColorOfNumber(0xff66ff), ColorOfNumber(0xff59bc),
    // 76 to 87
    ColorOfNumber(0xff9c9c), ColorOfNumber(0xffd39c), ColorOfNumber(0xffff9c),
    ColorOfNumber(0xe2ff9c), ColorOfNumber(0x9cff9c), ColorOfNumber(0x9cffdb),
    ColorOfNumber(0x9cffff), ColorOfNumber(0x9cd3ff), ColorOfNumber(0x9c9cff),
    ColorOfNumber(0xdc9cff), ColorOfNumber(0xff9cff), ColorOfNumber(0xff94d3),
    // 88 to 98: greys
    ColorOfNumber(0x000000), ColorOfNumber(0x131313), ColorOfNumber(0x282828),
    ColorOfNumber(0x363636), ColorOfNumber(0x4d4d4d), ColorOfNumber(0x656565),
    ColorOfNumber(0x818181), ColorOfNumber(0x9f9f9f), ColorOfNumber(0xbcbcbc),
    ColorOfNumber(0xe2e2e2), ColorOfNumber(0xffffff)};

} // namespace tintlex::palette_colors
