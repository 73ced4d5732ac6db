#include "core/markup/readable_output.h"

#include "core/color/oklab.h"

#include <limits>

namespace tintlex {

Color WrittenColor(OutputFormat format, Color color) {
    const std::optional<Palette> palette = RowOf(format).palette;
    if (!palette) {
        return color;
    }
    return ColorsOf(*palette)[static_cast<std::size_t>(NearestIn(*palette, color))];
}

std::vector<Color> ColorsAsWritten(OutputFormat format, bool dither, std::vector<Color> colors) {
    colors = ColorsToWrite(format, dither, std::move(colors));
    for (Color& color : colors) {
        color = WrittenColor(format, color);
    }
    return colors;
}

bool PaletteKeeps(Palette palette, const ContrastFloor& floor) {
    for (const Color color : ColorsOf(palette)) {
        if (floor.keptBy(color)) {
            return true;
        }
    }
    return false;
}

std::vector<Color> ColorsToWriteAbove(OutputFormat format, bool dither, std::vector<Color> colors,
                                      const ContrastFloor& floor) {
    std::vector<Color> shown = ColorsToWrite(format, dither, colors);
    const std::optional<Palette> palette = RowOf(format).palette;
    if (!palette) {
        return shown;
    }
    // The palette's colours that keep the floor, in OKLab.
    std::vector<Color> keeping;
    std::vector<OkLab> labs;
    for (const Color color : ColorsOf(*palette)) {
        if (floor.keptBy(color)) {
            keeping.push_back(color);
            labs.push_back(ToOkLab(color));
        }
    }
    if (keeping.empty()) {
        return shown;
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (floor.keptBy(WrittenColor(format, shown[i]))) {
            continue;
        }
        const OkLab own = ToOkLab(colors[i]);
        double nearest = std::numeric_limits<double>::infinity();
        for (std::size_t k = 0; k < keeping.size(); ++k) {
            const double distance = DeltaE(own, labs[k]);
            if (distance < nearest) { // the first of equal ones, as NearestIn takes them
                nearest = distance;
                shown[i] = keeping[k];
            }
        }
    }
    return shown;
}

std::vector<ColoredRun> RunsAbove(std::span<const ColoredRun> runs, std::span<const Color> colors,
                                  OutputFormat format, const ContrastFloor& floor) {
    const auto shortColor = [](Color color) {
        const Rgb rgb = SplitRgb(color);
        return rgb.red % 0x11 == 0 && rgb.green % 0x11 == 0 && rgb.blue % 0x11 == 0;
    };
    std::vector<ColoredRun> kept;
    kept.reserve(runs.size());
    for (const ColoredRun& run : runs) {
        if (floor.keptBy(WrittenColor(format, run.color))) {
            kept.push_back(run);
            continue;
        }
        for (std::size_t first = run.first; first < run.end;) {
            std::size_t end = first + 1;
            while (end < run.end && colors[end] == colors[first]) {
                ++end;
            }
            kept.push_back({colors[first], first, end, shortColor(colors[first])});
            first = end;
        }
    }
    return kept;
}

} // namespace tintlex
