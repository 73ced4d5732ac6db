#include "core/gradient/readability.h"

#include "core/color/contrast.h"
#include "core/color/oklab.h"
#include "core/gradient/color_sequence.h"
#include "core/text/sample_text.h"

#include <algorithm>

namespace tintlex {
namespace {

// The colours the characters are shown in: their own, or as the palette shows them.
std::vector<Color> ShownColors(std::span<const std::optional<Color>> sequence,
                               std::optional<Palette> palette, bool dither) {
    std::vector<Color> colors;
    colors.reserve(sequence.size());
    for (const std::optional<Color>& color : sequence) {
        if (color) {
            colors.push_back(*color);
        }
    }
    if (!palette) {
        return colors;
    }
    if (dither) {
        return Dithered(colors, *palette);
    }
    const std::span<const Color> shown = ColorsOf(*palette);
    for (Color& color : colors) {
        color = shown[static_cast<std::size_t>(NearestIn(*palette, color))];
    }
    return colors;
}

bool ReadsOn(std::span<const Color> colors, Color background, double minimum) {
    return std::all_of(colors.begin(), colors.end(),
                       [&](Color color) { return ContrastRatio(color, background) >= minimum; });
}

} // namespace

ContrastReport LowestContrast(std::span<const Color> colors, Color background) {
    ContrastReport report;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const double ratio = ContrastRatio(colors[i], background);
        if (ratio < report.lowest || report.worst < 0) {
            report.lowest = ratio;
            report.worst = static_cast<int>(i);
        }
    }
    return report;
}

std::optional<GradientSettings> WithReadableColors(const GradientSettings& settings, double minimum,
                                                   std::optional<Palette> palette, bool dither) {
    const int n = static_cast<int>(SampleCharacters(settings.text).size());
    const Color background = settings.colors[SlotBackground];
    // Away from the background: toward whichever of black and white stands out more from it.
    const bool darken = DarkenAgainst(background);
    // The colours that may move, in their order along the gradient: every stop, or the slots
    // the kind takes its colours from.
    GradientSettings moved = settings;
    std::vector<Color*> places;
    if (settings.kind == Stops) {
        for (ColorStop& stop : moved.stops) {
            places.push_back(&stop.color);
        }
    } else {
        if (UsesEnds(settings.kind)) {
            places.push_back(&moved.colors[SlotLeft]);
        }
        if (UsesMiddle(settings.kind)) {
            places.push_back(&moved.colors[SlotMiddle]);
        }
        if (UsesEnds(settings.kind)) {
            places.push_back(&moved.colors[SlotRight]);
        }
    }
    std::vector<Color> given;
    std::vector<OkLch> original;
    std::vector<bool> reads; // the colour reads on the background by itself, as it is shown
    for (const Color* place : places) {
        given.push_back(*place);
        original.push_back(ToOkLch(ToOkLab(*place)));
        const std::optional<Color> one = *place;
        reads.push_back(ReadsOn(ShownColors({&one, 1}, palette, false), background, minimum));
    }
    const auto readsAll = [&] {
        return ReadsOn(ShownColors(GradientColors(moved, n), palette, dither), background, minimum);
    };
    if (readsAll()) {
        return moved;
    }
    // A colour without hue (black, a grey, white) that moves takes the hue of the nearest
    // colour along the gradient that has one, and the chroma that the straight run to that
    // colour has at the new lightness: black to orange lightened reads as dark orange to
    // orange, as the gradient itself shaded. Where the run never gets to that lightness it
    // stays without hue, a grey.
    std::vector<int> hueFrom(places.size(), -1);
    for (std::size_t k = 0; k < places.size(); ++k) {
        if (original[k].chroma >= JustNoticeable) {
            continue;
        }
        std::size_t nearest = places.size();
        for (std::size_t j = 0; j < places.size(); ++j) {
            const auto distance = [&](std::size_t i) { return i > k ? i - k : k - i; };
            if (original[j].chroma >= JustNoticeable &&
                (nearest == places.size() || distance(j) < distance(nearest))) {
                nearest = j;
            }
        }
        if (nearest < places.size()) {
            hueFrom[k] = static_cast<int>(nearest);
        }
    }
    const auto moveTo = [&](std::size_t k, double level) {
        const OkLch& from = original[k];
        if (darken ? from.lightness <= level : from.lightness >= level) {
            *places[k] = given[k]; // already past the level: as it was given
            return;
        }
        OkLch lch = from;
        lch.lightness = level;
        if (hueFrom[k] >= 0) {
            const OkLch& hued = original[static_cast<std::size_t>(hueFrom[k])];
            const double way = (level - from.lightness) / (hued.lightness - from.lightness);
            if (way > 0.0 && way <= 1.0) {
                lch.chroma = way * hued.chroma;
                lch.hue = hued.hue;
            }
        }
        *places[k] = FromOkLab(FromOkLch(lch));
    };
    // The least lightness (on a dark background; the most on a light one), in steps of 0.01,
    // that every colour moves to: first only the colours that do not read by themselves, so
    // that one that does stays as it is; then, where that is not enough, every colour.
    const bool someRead = std::find(reads.begin(), reads.end(), true) != reads.end();
    for (const bool all : {false, true}) {
        if (!all && !someRead) {
            continue; // the same as moving every colour
        }
        constexpr int steps = 100;
        for (int step = 1; step <= steps; ++step) {
            const double level = darken ? 1.0 - step / double(steps) : step / double(steps);
            for (std::size_t k = 0; k < places.size(); ++k) {
                if (all || !reads[k]) {
                    moveTo(k, level);
                }
            }
            if (readsAll()) {
                return moved;
            }
        }
        for (std::size_t k = 0; k < places.size(); ++k) {
            *places[k] = given[k];
        }
    }
    return std::nullopt;
}

} // namespace tintlex
