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
    // The colours that move: the gradient slots', or every stop's.
    const bool stops = settings.kind == Stops;
    std::vector<OkLch> original;
    if (stops) {
        for (const ColorStop& stop : settings.stops) {
            original.push_back(ToOkLch(ToOkLab(stop.color)));
        }
    } else {
        for (const ColorSlot slot : GradientSlots) {
            original.push_back(ToOkLch(ToOkLab(settings.colors[slot])));
        }
    }
    constexpr int steps = 100;
    for (int step = 0; step <= steps; ++step) {
        const double shift = step / static_cast<double>(steps);
        GradientSettings candidate = settings;
        for (std::size_t k = 0; k < original.size(); ++k) {
            if (step == 0) {
                break; // the colours as they are
            }
            OkLch lch = original[k];
            lch.lightness = std::clamp(lch.lightness + (darken ? -shift : shift), 0.0, 1.0);
            (stops ? candidate.stops[k].color : candidate.colors[GradientSlots[k]]) =
                FromOkLab(FromOkLch(lch));
        }
        const auto sequence = GradientColors(candidate, n);
        if (ReadsOn(ShownColors(sequence, palette, dither), background, minimum)) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace tintlex
