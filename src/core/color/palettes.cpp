#include "core/color/palettes.h"

#include "core/color/oklab.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tintlex {

namespace {

constexpr Color Hex(std::uint32_t rgb) {
    return Color::fromRgb(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 0xFF),
                          static_cast<int>(rgb & 0xFF));
}

// The colours of SGR 30 to 37 in an ansi code block as Discord's clients show them (its dark
// theme): grey, red, green, yellow, blue, pink, cyan and white.
constexpr std::array<Color, 8> DiscordColors = {Hex(0x4f545c), Hex(0xdc322f), Hex(0x859900),
                                                Hex(0xb58900), Hex(0x268bd2), Hex(0xd33682),
                                                Hex(0x2aa198), Hex(0xffffff)};

// IRC's colour numbers: 0 to 15 as mIRC defines them, 16 to 98 as the extended colours that
// mIRC (since 7.51), WeeChat, irssi and The Lounge show.
constexpr std::array<Color, 99> IrcColors = {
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

// Bedrock's colour codes, in the order of BedrockCodes: the 16 that Java shows too (0 to f),
// then Bedrock's own: minecoin gold, and the material colours quartz, iron, netherite,
// redstone, copper, gold, emerald, diamond, lapis, amethyst and resin.
constexpr std::array<Color, 28> BedrockColors = {
    Hex(0x000000), Hex(0x0000aa), Hex(0x00aa00), Hex(0x00aaaa), Hex(0xaa0000), Hex(0xaa00aa),
    Hex(0xffaa00), Hex(0xaaaaaa), Hex(0x555555), Hex(0x5555ff), Hex(0x55ff55), Hex(0x55ffff),
    Hex(0xff5555), Hex(0xff55ff), Hex(0xffff55), Hex(0xffffff), Hex(0xddd605), Hex(0xe3d4d1),
    Hex(0xcecaca), Hex(0x443a3b), Hex(0x971607), Hex(0xb4684d), Hex(0xdeb12d), Hex(0x47a036),
    Hex(0x2cbaa8), Hex(0x21497b), Hex(0x9a5cc6), Hex(0xeb7114)};
static_assert(BedrockColors.size() == BedrockCodes.size(), "a code for every Bedrock colour");

constexpr std::size_t PaletteCount = 5;

// The palettes' colours in OKLab, converted once.
struct PaletteLabs {
    std::array<std::vector<OkLab>, PaletteCount> labs;
    PaletteLabs() {
        for (std::size_t p = 0; p < PaletteCount; ++p) {
            for (const Color color : ColorsOf(static_cast<Palette>(p))) {
                labs[p].push_back(ToOkLab(color));
            }
        }
    }
};

std::span<const OkLab> LabsOf(Palette palette) {
    static const PaletteLabs labs;
    return labs.labs[static_cast<std::size_t>(palette)];
}

int NearestLab(const OkLab& wanted, std::span<const OkLab> labs) {
    int best = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < labs.size(); ++i) {
        const double distance = DeltaE(wanted, labs[i]);
        if (distance < bestDistance) { // the first of equal colours: IRC's 0-15 before 16-98
            bestDistance = distance;
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace

const std::array<Color, 256>& Xterm256() {
    static const std::array<Color, 256> palette = [] {
        std::array<Color, 256> colors{};
        constexpr std::array<std::array<int, 3>, 16> system = {{
            {0, 0, 0},
            {205, 0, 0},
            {0, 205, 0},
            {205, 205, 0},
            {0, 0, 238},
            {205, 0, 205},
            {0, 205, 205},
            {229, 229, 229},
            {127, 127, 127},
            {255, 0, 0},
            {0, 255, 0},
            {255, 255, 0},
            {92, 92, 255},
            {255, 0, 255},
            {0, 255, 255},
            {255, 255, 255},
        }};
        for (std::size_t i = 0; i < system.size(); ++i) {
            colors[i] = Color::fromRgb(system[i][0], system[i][1], system[i][2]);
        }
        constexpr std::array<int, 6> levels = {0, 95, 135, 175, 215, 255};
        for (std::size_t i = 0; i < 216; ++i) {
            colors[16 + i] = Color::fromRgb(levels[i / 36], levels[i / 6 % 6], levels[i % 6]);
        }
        for (std::size_t i = 0; i < 24; ++i) {
            const int grey = 8 + 10 * static_cast<int>(i);
            colors[232 + i] = Color::fromRgb(grey, grey, grey);
        }
        return colors;
    }();
    return palette;
}

std::span<const Color> ColorsOf(Palette palette) {
    switch (palette) {
    case Palette::Xterm256:
        return std::span(Xterm256()).subspan(16);
    case Palette::System16:
        return std::span(Xterm256()).first(16);
    case Palette::Discord:
        return DiscordColors;
    case Palette::Irc:
        return IrcColors;
    case Palette::Bedrock:
        break;
    }
    return BedrockColors;
}

namespace {
thread_local std::uint64_t searches = 0;
} // namespace

std::uint64_t NearestSearches() {
    return searches;
}

int NearestIn(Palette palette, Color color) {
    // The last answers, by palette and colour: a gradient repeats its colours from line to line.
    // 4096 of them, in 1024 sets of four, the most recently used first. The key's every bit is
    // stirred into the set's number (MurmurHash3's finishing steps): a line's colours, greys
    // (whose three channels change together) as well as colours, land in sets apart, and the
    // four places of a set hold what a few that meet there ask for.
    struct Entry {
        std::uint32_t key = 0xFFFFFFFFu; // none
        int index = 0;
    };
    thread_local std::array<std::array<Entry, 4>, 1024> remembered;
    const std::uint32_t key = color.bgrNumber() | static_cast<std::uint32_t>(palette) << 24;
    std::uint32_t stirred = key ^ key >> 16;
    stirred *= 0x85EBCA6Bu;
    stirred ^= stirred >> 13;
    stirred *= 0xC2B2AE35u;
    stirred ^= stirred >> 16;
    std::array<Entry, 4>& set = remembered[stirred & 0x3FFu];
    const auto found = std::find_if(set.begin(), set.end(),
                                    [key](const Entry& entry) { return entry.key == key; });
    const Entry entry = found != set.end()
                            ? *found
                            : (++searches, Entry{key, NearestLab(ToOkLab(color), LabsOf(palette))});
    // The one used moves to the front; a new one pushes the least recently used out.
    std::copy_backward(set.begin(), found != set.end() ? found : set.end() - 1,
                       found != set.end() ? found + 1 : set.end());
    set.front() = entry;
    return entry.index;
}

std::vector<Color> Dithered(std::span<const Color> colors, Palette palette) {
    const std::span<const Color> shownColors = ColorsOf(palette);
    const std::span<const OkLab> labs = LabsOf(palette);
    // The most carried in each of L, a and b: about the distance between neighbours of the
    // 16 colours, so a colour outside the palette's reach is not paid for by a swing.
    static constexpr double mostCarried = 0.12;
    std::vector<Color> shown;
    shown.reserve(colors.size());
    OkLab carried{};
    for (const Color color : colors) {
        const OkLab own = ToOkLab(color);
        const OkLab wanted{own.lightness + carried.lightness, own.a + carried.a, own.b + carried.b};
        const auto index = static_cast<std::size_t>(NearestLab(wanted, labs));
        const OkLab& chosen = labs[index];
        const auto limited = [](double value) {
            return std::clamp(value, -mostCarried, mostCarried);
        };
        carried = {limited(wanted.lightness - chosen.lightness), limited(wanted.a - chosen.a),
                   limited(wanted.b - chosen.b)};
        shown.push_back(shownColors[index]);
    }
    return shown;
}

} // namespace tintlex
