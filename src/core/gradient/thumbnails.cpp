#include "core/gradient/thumbnails.h"

#include "core/gradient/color_sequence.h"
#include "core/gradient/segment.h"

namespace tintlex {
namespace {

constexpr int TwoColorDivisor = 31;   // half the width, less one
constexpr int ThreeColorDivisor = 15; // a quarter of the width, less one
constexpr int GradientBands = 32;
constexpr int AlternateBands = 16;

std::vector<Color> TwoColorBands(int t, Color left, Color right, ColorSpace space) {
    std::vector<Color> bands(GradientBands);
    const auto mode = static_cast<SegmentMode>(t);
    FillRun(bands.data(), 1, 30, mode, left, right, TwoColorDivisor, RunRounding::Truncate, space);
    bands.front() = RunEndColor(mode, left, space);
    bands.back() = RunEndColor(mode, right, space);
    return bands;
}

std::vector<Color> ThreeColorBands(int t, Color left, Color right, Color middle, ColorSpace space) {
    std::vector<Color> bands(GradientBands);
    const auto first = static_cast<SegmentMode>(t / 3);
    const auto second = static_cast<SegmentMode>(t % 3);
    // First half: band 0 is the start, bands 1..15 its steps (rounding in every mode).
    FillRun(bands.data(), 1, 15, first, left, middle, ThreeColorDivisor, RunRounding::HalfUp,
            space);
    bands.front() = RunEndColor(first, left, space);
    // Second half: bands 16..30 its steps 1..15 (truncating in HSV), band 31 the end.
    FillRun(bands.data() + 15, 1, 15, second, middle, right, ThreeColorDivisor,
            RunRounding::Truncate, space);
    bands.back() = RunEndColor(second, right, space);
    return bands;
}

std::vector<Color> AlternateBandColors(int t, Color left, Color right, Color middle) {
    std::vector<Color> bands(AlternateBands);
    for (std::size_t k = 0; k < bands.size(); ++k) {
        bands[k] = AlternateColor(t, k, left, right, middle);
    }
    return bands;
}

} // namespace

int ThumbnailCount(GradientKind kind) {
    return MaxPatternOfKind[kind] + 1;
}

int BandWidth(GradientKind kind) {
    return KindOf(kind).bandWidth;
}

std::vector<Color> ThumbnailBands(GradientKind kind, int t, Color left, Color right, Color middle,
                                  ColorSpace space, std::span<const ColorStop> stops) {
    switch (kind) {
    case Stops:
        return StopColors(stops, GradientBands, static_cast<SegmentMode>(t), space);
    case TwoColor:
        return TwoColorBands(t, left, right, space);
    case ThreeColor:
        return ThreeColorBands(t, left, right, middle, space);
    case Alternate:
        break;
    }
    return AlternateBandColors(t, left, right, middle);
}

} // namespace tintlex
