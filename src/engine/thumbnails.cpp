#include "engine/thumbnails.h"

#include "engine/segment.h"

#include <array>

namespace tintlex {
namespace {

constexpr int TwoColourDivisor = 31;   // half the width, less one
constexpr int ThreeColourDivisor = 15; // a quarter of the width, less one
constexpr int GradientBands = 32;
constexpr int AlternateBands = 16;

std::vector<ColorRef> TwoColourBands(int t, ColorRef left, ColorRef right) {
    std::vector<ColorRef> bands(GradientBands);
    const auto mode = static_cast<SegmentMode>(t);
    FillRun(bands.data(), 1, 30, mode, left, right, TwoColourDivisor, RunRounding::Truncate);
    bands.front() = mode == RgbLinear ? left : RoundTripColour(left);
    bands.back() = mode == RgbLinear ? right : RoundTripColour(right);
    return bands;
}

std::vector<ColorRef> ThreeColourBands(int t, ColorRef left, ColorRef right, ColorRef middle) {
    std::vector<ColorRef> bands(GradientBands);
    const auto first = static_cast<SegmentMode>(t / 3);
    const auto second = static_cast<SegmentMode>(t % 3);
    // First half: band 0 is the start, bands 1..15 its steps (rounding in every mode).
    FillRun(bands.data(), 1, 15, first, left, middle, ThreeColourDivisor, RunRounding::HalfUp);
    bands.front() = first == RgbLinear ? left : RoundTripColour(left);
    // Second half: bands 16..30 its steps 1..15 (truncating in HSV), band 31 the end.
    FillRun(bands.data() + 15, 1, 15, second, middle, right, ThreeColourDivisor,
            RunRounding::Truncate);
    bands.back() = second == RgbLinear ? right : RoundTripColour(right);
    return bands;
}

std::vector<ColorRef> AlternateBandColours(int t, ColorRef left, ColorRef right, ColorRef middle) {
    static constexpr std::array<int, 4> zigzag = {0, 1, 2, 1};
    const std::array<ColorRef, 3> c = t == 1   ? std::array{left, middle, middle}
                                      : t == 2 ? std::array{right, middle, middle}
                                               : std::array{left, right, middle};
    std::vector<ColorRef> bands(AlternateBands);
    for (int k = 0; k < AlternateBands; ++k) {
        int pick = k % 2;
        if (t == 3) {
            pick = k % 3;
        } else if (t == 4) {
            pick = zigzag[static_cast<std::size_t>(k % 4)];
        }
        bands[static_cast<std::size_t>(k)] = c[static_cast<std::size_t>(pick)];
    }
    return bands;
}

} // namespace

int ThumbnailCount(GradientKind kind) {
    return MaxPatternOfKind[kind] + 1;
}

int BandWidth(GradientKind kind) {
    return kind == Alternate ? 4 : 2;
}

std::vector<ColorRef> ThumbnailBands(GradientKind kind, int t, ColorRef left, ColorRef right,
                                     ColorRef middle) {
    switch (kind) {
    case TwoColor:
        return TwoColourBands(t, left, right);
    case ThreeColor:
        return ThreeColourBands(t, left, right, middle);
    case Alternate:
        break;
    }
    return AlternateBandColours(t, left, right, middle);
}

} // namespace tintlex
