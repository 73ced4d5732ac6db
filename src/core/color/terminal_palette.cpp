#include "core/color/terminal_palette.h"

#include "core/color/oklab.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tintlex {

namespace {

struct PaletteLab {
    std::array<OkLab, 256> colors;
    PaletteLab() {
        for (std::size_t i = 0; i < colors.size(); ++i) {
            colors[i] = ToOkLab(Xterm256()[i]);
        }
    }
};

const PaletteLab& Lab() {
    static const PaletteLab lab;
    return lab;
}

int NearestLab(const OkLab& wanted, int first, int end) {
    int best = first;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = first; i < end; ++i) {
        const double distance = DeltaE(wanted, Lab().colors[static_cast<std::size_t>(i)]);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

int Nearest(Color color, int first, int end) {
    return NearestLab(ToOkLab(color), first, end);
}

// The last answers, by colour: a gradient repeats its colours from line to line.
template <int First, int End> int Remembered(Color color) {
    struct Entry {
        std::uint32_t key = 0xFFFFFFFFu; // no colour
        int index = 0;
    };
    thread_local std::array<Entry, 4096> remembered;
    const std::uint32_t key = color.bgrNumber();
    Entry& entry = remembered[(key ^ key >> 12) & 0xFFFu];
    if (entry.key != key) {
        entry = {key, Nearest(color, First, End)};
    }
    return entry.index;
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

int NearestOf256(Color color) {
    return Remembered<16, 256>(color);
}

int NearestOf16(Color color) {
    return Remembered<0, 16>(color);
}

int NearestIn(TerminalPalette palette, Color color) {
    return palette == TerminalPalette::Of256 ? NearestOf256(color) : NearestOf16(color);
}

std::vector<Color> Dithered(std::span<const Color> colors, TerminalPalette palette) {
    const int first = palette == TerminalPalette::Of256 ? 16 : 0;
    const int end = palette == TerminalPalette::Of256 ? 256 : 16;
    // The most carried in each of L, a and b: about the distance between neighbours of the
    // 16 colours, so a colour outside the palette's reach is not paid for by a swing.
    static constexpr double mostCarried = 0.12;
    std::vector<Color> shown;
    shown.reserve(colors.size());
    OkLab carried{};
    for (const Color color : colors) {
        const OkLab own = ToOkLab(color);
        const OkLab wanted{own.lightness + carried.lightness, own.a + carried.a, own.b + carried.b};
        const auto index = static_cast<std::size_t>(NearestLab(wanted, first, end));
        const OkLab& chosen = Lab().colors[index];
        const auto limited = [](double value) {
            return std::clamp(value, -mostCarried, mostCarried);
        };
        carried = {limited(wanted.lightness - chosen.lightness), limited(wanted.a - chosen.a),
                   limited(wanted.b - chosen.b)};
        shown.push_back(Xterm256()[index]);
    }
    return shown;
}

} // namespace tintlex
