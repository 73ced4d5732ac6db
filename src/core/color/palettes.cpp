#include "core/color/palettes.h"

#include "core/color/oklab.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tintlex {

namespace {

// The palettes' colours in OKLab, converted once.
struct PaletteLabs {
    std::array<std::vector<OkLab>, PaletteCount> labs;
    PaletteLabs() {
        for (const PaletteRow& row : Palettes) {
            for (const Color color : row.colors) {
                labs[static_cast<std::size_t>(row.palette)].push_back(ToOkLab(color));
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

namespace {
thread_local std::uint64_t searches = 0;
} // namespace

std::uint64_t NearestSearches() {
    return searches;
}

int NearestIn(Palette palette, Color color) {
    // The last answers, by palette and colour: a gradient repeats its colours from line to line.
    // 4096 of them, in 1024 sets of four, the newest first. The key's every bit is
    // stirred into the set's number (MurmurHash3's finishing steps): a line's colours, greys
    // (whose three channels change together) as well as colours, land in sets apart, and the
    // four places of a set hold what a few that meet there ask for.
    // Zero, as a thread's table starts, is no entry: a key is kept inverted, and no key is all
    // ones. Plain data, so that the table needs no start-up on the thread's first call, nor a
    // check of it on every call.
    struct Entry {
        std::uint32_t invertedKey;
        int index;
    };
    thread_local std::array<std::array<Entry, 4>, 1024> remembered;
    const std::uint32_t key = color.bgrNumber() | static_cast<std::uint32_t>(palette) << 24;
    const std::uint32_t kept = ~key;
    std::uint32_t stirred = key ^ key >> 16;
    stirred *= 0x85EBCA6Bu;
    stirred ^= stirred >> 13;
    stirred *= 0xC2B2AE35u;
    stirred ^= stirred >> 16;
    std::array<Entry, 4>& set = remembered[stirred & 0x3FFu];
    // A hit stays where it is, but one step towards the front: a colour asked for again and
    // again ends there, where it is found first.
    if (set[0].invertedKey == kept) {
        return set[0].index;
    }
    for (std::size_t k = 1; k < set.size(); ++k) {
        if (set[k].invertedKey == kept) {
            std::swap(set[k], set[k - 1]);
            return set[k - 1].index;
        }
    }
    // A new one comes in at the front and pushes the last out.
    ++searches;
    std::copy_backward(set.begin(), set.end() - 1, set.end());
    set.front() = Entry{kept, NearestLab(ToOkLab(color), LabsOf(palette))};
    return set.front().index;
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
