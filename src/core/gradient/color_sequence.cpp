#include "core/gradient/color_sequence.h"

#include "core/gradient/color_stops.h"
#include "core/gradient/segment.h"

#include <algorithm>
#include <array>

namespace tintlex {
namespace {

using Colors = std::vector<std::optional<Color>>;

bool ValidMode(int mode) {
    return mode >= RgbLinear && mode <= HueUp;
}

// Writes steps first .. last of the run from `start` to `end` into characters offset + i.
// Step 0 (when asked for) is the start colour itself in the run's own terms: exact for an RGB
// run, after the trip through whole hue, saturation and value for an HSV run.
void FillSegment(Colors& colors, int offset, int first, int last, SegmentMode mode, Color start,
                 Color end, int divisor, ColorSpace space) {
    std::optional<Color>* const out = colors.data() + offset;
    if (first == 0 && last >= 0) {
        out[0] = RunEndColor(mode, start, space);
    }
    FillRun(out, std::max(first, 1), last, mode, start, end, divisor, RunRounding::Truncate, space);
}

void TwoColorSequence(Colors& colors, int pattern, Color left, Color right, ColorSpace space) {
    if (!ValidMode(pattern)) {
        return;
    }
    const int n = static_cast<int>(colors.size());
    // A cut text can in principle leave fewer characters than the kind needs; a divisor below
    // one would divide by zero, so the run is then at least one step long.
    const int divisor = std::max(n - 1, 1);
    FillSegment(colors, 0, 0, n - 2, static_cast<SegmentMode>(pattern), left, right, divisor,
                space);
    colors.back() = right;
}

void ThreeColorSequence(Colors& colors, int pattern, Color left, Color right, Color middle,
                        ColorSpace space) {
    const int n = static_cast<int>(colors.size());
    const int c = n / 2;
    const int divisor = std::max(c, 1);
    // Division truncating toward zero, as the pattern number is split into its two halves.
    const int firstMode = pattern / 3;
    const int secondMode = pattern % 3;
    if (ValidMode(firstMode)) {
        FillSegment(colors, 0, 0, std::min(c, n - 1), static_cast<SegmentMode>(firstMode), left,
                    middle, divisor, space);
    }
    if (n % 2 == 1) {
        colors[static_cast<std::size_t>(c)] = middle;
    }
    if (ValidMode(secondMode)) {
        // Step 0 of the second half is the middle character, which the first half owns.
        FillSegment(colors, c, 1, n - 1 - c, static_cast<SegmentMode>(secondMode), middle, right,
                    divisor, space);
        colors.back() = right;
    }
}

void AlternateSequence(Colors& colors, int pattern, Color left, Color right, Color middle) {
    if (pattern < 0 || pattern > 4) {
        return;
    }
    for (std::size_t i = 0; i < colors.size(); ++i) {
        colors[i] = AlternateColor(pattern, i, left, right, middle);
    }
}

} // namespace

std::vector<std::optional<Color>> ColorSequence(int n, GradientKind kind, int pattern, Color left,
                                                Color right, Color middle, ColorSpace space) {
    Colors colors(static_cast<std::size_t>(std::max(n, 0)));
    if (colors.empty()) {
        return colors;
    }
    switch (kind) {
    case TwoColor:
        TwoColorSequence(colors, pattern, left, right, space);
        break;
    case ThreeColor:
        ThreeColorSequence(colors, pattern, left, right, middle, space);
        break;
    case Alternate:
        AlternateSequence(colors, pattern, left, right, middle);
        break;
    case Stops:
        break; // no slot colours: GradientColors draws it from its stops
    }
    return colors;
}

std::vector<std::optional<Color>> GradientColors(const GradientSettings& settings, int n) {
    if (settings.kind != Stops) {
        return ColorSequence(n, settings.kind, settings.pattern(), settings.colors[SlotLeft],
                             settings.colors[SlotRight], settings.colors[SlotMiddle],
                             settings.space);
    }
    const std::vector<Color> stops =
        StopColors(settings.stops, n, settings.stopsMode(), settings.space);
    return {stops.begin(), stops.end()};
}

} // namespace tintlex
