#pragma once

// IRC's 99 colour numbers, as the extended colour table of the modern IRC client
// documentation ("Formatting": Colors) gives them: 0 to 15 as mIRC defines them, 16 to 98 the
// extended colours that mIRC (since 7.51), WeeChat, irssi and The Lounge show.

#include "core/color/palettes/hex.h"

#include <array>

namespace tintlex::palette_colors {

inline constexpr std::array<Color, 99> Irc = {
    // 0 to 15
    Hex(0xffffff), Hex(0x000000), Hex(0x00007f), Hex(0x009300), Hex(0xff0000), Hex(0x7f0000),
    Hex(0x9c009c), Hex(0xfc7f00), Hex(0xffff00), Hex(0x00fc00), Hex(0x009393), Hex(0x00ffff),
    Hex(0x0000fc), Hex(0xff00ff), Hex(0x7f7f7f), Hex(0xd2d2d2),
    // 16 to 27
    Hex(0x470000), Hex(0x472100), Hex(0x474700), Hex(0x324700), Hex(0x004700), Hex(0x00472c),
    Hex(0x004747), Hex(0x002747), Hex(0x000047), Hex(0x2e0047), Hex(0x470047), Hex(0x47002a),
    // 28 to 39
    Hex(0x740000), Hex(0x743a00), Hex(0x747400), Hex(0x517400), Hex(0x007400), Hex(0x007449),
    Hex(0x007474), Hex(0x004074), Hex(0x000074), Hex(0x4b0074), Hex(0x740074), Hex(0x740045),
    // 40 to 51
    Hex(0xb50000), Hex(0xb56300), Hex(0xb5b500), Hex(0x7db500), Hex(0x00b500), Hex(0x00b571),
    Hex(0x00b5b5), Hex(0x0063b5), Hex(0x0000b5), Hex(0x7500b5), Hex(0xb500b5), Hex(0xb5006b),
    // 52 to 63
    Hex(0xff0000), Hex(0xff8c00), Hex(0xffff00), Hex(0xb2ff00), Hex(0x00ff00), Hex(0x00ffa0),
    Hex(0x00ffff), Hex(0x008cff), Hex(0x0000ff), Hex(0xa500ff), Hex(0xff00ff), Hex(0xff0098),
    // 64 to 75
    Hex(0xff5959), Hex(0xffb459), Hex(0xffff71), Hex(0xcfff60), Hex(0x6fff6f), Hex(0x65ffc9),
    Hex(0x6dffff), Hex(0x59b4ff), Hex(0x5959ff), Hex(0xc459ff), Hex(0xff66ff), Hex(0xff59bc),
    // 76 to 87
    Hex(0xff9c9c), Hex(0xffd39c), Hex(0xffff9c), Hex(0xe2ff9c), Hex(0x9cff9c), Hex(0x9cffdb),
    Hex(0x9cffff), Hex(0x9cd3ff), Hex(0x9c9cff), Hex(0xdc9cff), Hex(0xff9cff), Hex(0xff94d3),
    // 88 to 98: greys
    Hex(0x000000), Hex(0x131313), Hex(0x282828), Hex(0x363636), Hex(0x4d4d4d), Hex(0x656565),
    Hex(0x818181), Hex(0x9f9f9f), Hex(0xbcbcbc), Hex(0xe2e2e2), Hex(0xffffff)};

} // namespace tintlex::palette_colors
