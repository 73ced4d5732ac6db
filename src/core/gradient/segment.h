#pragma once

// One run of a gradient from a start colour to an end colour: the per-step arithmetic shared
// by the character colours and the pattern thumbnails.

#include "core/color/color.h"
#include "core/color/oklab.h"
#include "core/color/rounding.h"
#include "core/text/named_rows.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

namespace tintlex {

/// How one stretch of a gradient is filled.
enum SegmentMode : std::int16_t { RgbLinear = 0, HueDown = 1, HueUp = 2 };

/// The space a run is interpolated in: on the sRGB channels, as the tool has always done
/// (red-green-blue, or hue-saturation-value made from them; named "as-designed"), or
/// perceptually (OKLab for RGB runs, OKLCH for hue runs), where equal steps look equal.
enum class ColorSpace : std::int16_t { Srgb = 0, Perceptual = 1 };

/// One colour space: its name on the command line and in the settings file.
struct ColorSpaceRow {
    ColorSpace space;
    const char16_t* name;
};
inline constexpr std::array<ColorSpaceRow, 2> ColorSpaces = {{
    {ColorSpace::Srgb, u"as-designed"},
    {ColorSpace::Perceptual, u"perceptual"},
}};
static_assert(RowsStandAtTheirValues(ColorSpaces, &ColorSpaceRow::space),
              "a colour space's row stands at its value");

/// The space's name on the command line and in the settings file.
QString ColorSpaceName(ColorSpace space);
/// The space of a name (letter case as `sensitivity` says), if any.
std::optional<ColorSpace> ColorSpaceNamed(QStringView name,
                                          Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);
/// Every space's name, for messages: "as-designed or perceptual"; `marked` gets " (default)".
QString ColorSpaceNameList(std::optional<ColorSpace> marked = std::nullopt);

/// A run through OKLab (RgbLinear) or OKLCH (the hue running down or up as the mode says). An
/// end without a hue of its own (a grey, black or white) takes the other end's, so a run toward
/// grey never passes through another hue. Colours outside sRGB lose chroma until they fit.
class PerceptualRun {
public:
    PerceptualRun(Color start, Color end, SegmentMode mode, int divisor);
    /// The same, given the ends in OKLab too (ToOkLab of each), as runs sharing an end share it.
    PerceptualRun(Color start, Color end, const OkLab& startLab, const OkLab& endLab,
                  SegmentMode mode, int divisor);
    /// The colour of step i.
    Color at(int i) const;
    /// Steps first .. last into out[first .. last].
    template <typename Out> void fill(Out out, int first, int last) const;

    /// Whether step i is an end of the run, shown as the end's own colour (endColor(i)).
    bool isEnd(int i) const { return i == 0 || i == divisor_; }
    Color endColor(int i) const { return i == 0 ? start_ : end_; }
    /// Step i's point of the path where it is no end, into `point`; ShowPathPoints shows it as
    /// at(i) does, and shows many points, of any runs, fastest at once.
    void pointAt(int i, OkPathPoint& point) const { path_.pointAt(i, point); }

    /// Chroma below this has no hue worth keeping.
    static constexpr double AchromaticChroma = 0.002;

private:
    // Steps first .. first + count - 1 into out[0 .. count - 1].
    void steps(int first, int count, Color* out) const;

    Color start_;
    Color end_;
    int divisor_;
    OkPath path_;
};

template <typename Out> void PerceptualRun::fill(Out out, int first, int last) const {
    // In batches: the path's colours come fastest many at a time.
    constexpr int batch = 128;
    std::array<Color, batch> colors; // written by Steps before it is read
    for (int i = first; i <= last; i += batch) {
        const int count = std::min(batch, last - i + 1);
        steps(i, count, colors.data());
        for (int k = 0; k < count; ++k) {
            out[i + k] = colors[static_cast<std::size_t>(k)];
        }
    }
}

/// How a run turns step i's real value into a whole number.
enum class RunRounding { Truncate, HalfUp };

/// Red, green and blue interpolated separately.
class RgbRun {
public:
    RgbRun(Color start, Color end, int divisor);
    /// The colour of step i.
    Color at(int i, RunRounding rounding) const;

private:
    Rgb start_;
    std::array<float, 3> step_{};
};

/// Hue, saturation and value interpolated, the hue running down or up as the mode says.
class HsvRun {
public:
    HsvRun(Color start, Color end, SegmentMode mode, int divisor);
    /// Hue, saturation and value of step i.
    Hsv valuesAt(int i, RunRounding rounding) const;
    /// The colour of step i.
    Color at(int i, RunRounding rounding) const;

private:
    int startHue_ = 0; // raised by 360 when the hue runs down across 0
    Hsv start_;
    std::array<float, 3> step_{}; // hue, saturation, value
};

namespace segment_detail {

inline std::int64_t Whole(double value, RunRounding rounding) {
    return static_cast<std::int64_t>(rounding == RunRounding::HalfUp ? RoundHalfUp(value)
                                                                     : Floor(value));
}

} // namespace segment_detail

// Inline: a gradient steps a run once per character.
inline Color RgbRun::at(int i, RunRounding rounding) const {
    const auto channel = [&](std::size_t index, int start) {
        return static_cast<int>(segment_detail::Whole(StepValue(i, step_[index], start), rounding));
    };
    return Color::fromRgb(channel(0, start_.red), channel(1, start_.green),
                          channel(2, start_.blue));
}

/// Writes steps first .. last of the run from `start` to `end` into out[first .. last]:
/// an RGB run rounds half up, an HSV run rounds as `hsvRounding` says.
template <typename Out>
void FillRun(Out out, int first, int last, SegmentMode mode, Color start, Color end, int divisor,
             RunRounding hsvRounding, ColorSpace space = ColorSpace::Srgb) {
    if (space == ColorSpace::Perceptual) {
        PerceptualRun(start, end, mode, divisor).fill(out, first, last);
        return;
    }
    if (mode == RgbLinear) {
        const RgbRun run(start, end, divisor);
        for (int i = first; i <= last; ++i) {
            out[i] = run.at(i, RunRounding::HalfUp);
        }
        return;
    }
    const HsvRun run(start, end, mode, divisor);
    for (int i = first; i <= last; ++i) {
        out[i] = run.at(i, hsvRounding);
    }
}

/// A run's hue, saturation and value made valid: the floor of i * step can overshoot the end
/// of the run by a hair in single precision, so saturation and value are held within 0..100
/// and the hue is taken modulo 360 into 0..359.
[[gnu::always_inline]] inline Hsv HoldHsv(std::int64_t hue, std::int64_t saturation,
                                          std::int64_t value) {
    // Runs stay within one turn either side of 0..359; the division is only a safety net.
    std::int64_t wrapped = hue;
    if (wrapped >= 360 && wrapped < 720) {
        wrapped -= 360;
    } else if (wrapped < 0 && wrapped >= -360) {
        wrapped += 360;
    }
    if (wrapped < 0 || wrapped >= 360) {
        wrapped = ((hue % 360) + 360) % 360;
    }
    return {static_cast<std::int16_t>(wrapped),
            static_cast<std::int16_t>(std::clamp<std::int64_t>(saturation, 0, 100)),
            static_cast<std::int16_t>(std::clamp<std::int64_t>(value, 0, 100))};
}

/// The colour of a hue, saturation and value, composed.
[[gnu::always_inline]] inline Color HsvColor(Hsv hsv) {
    const Rgb rgb = HsvToRgb(hsv.hue, hsv.saturation, hsv.value);
    return Color::fromRgb(rgb.red, rgb.green, rgb.blue);
}

[[gnu::always_inline]] inline Hsv HsvRun::valuesAt(int i, RunRounding rounding) const {
    using segment_detail::Whole;
    return HoldHsv(Whole(StepValue(i, step_[0], startHue_), rounding),
                   Whole(StepValue(i, step_[1], start_.saturation), rounding),
                   Whole(StepValue(i, step_[2], start_.value), rounding));
}

[[gnu::always_inline]] inline Color HsvRun::at(int i, RunRounding rounding) const {
    return HsvColor(valuesAt(i, rounding));
}

/// A colour after its trip through whole hue, saturation and value: how an HSV run shows its
/// own start and end, a unit or two off the exact colour.
Color RoundTripColor(Color color);

/// How a run shows one of its own ends: exact for an RGB or perceptual run, after the trip
/// through whole hue, saturation and value for an HSV run.
Color RunEndColor(SegmentMode mode, Color color, ColorSpace space = ColorSpace::Srgb);

} // namespace tintlex
