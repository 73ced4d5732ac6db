#include "core/gradient/segment.h"

#include "core/color/rounding.h"

#include <algorithm>

namespace tintlex {
namespace {

std::int64_t Whole(double value, RunRounding rounding) {
    return static_cast<std::int64_t>(rounding == RunRounding::HalfUp ? RoundHalfUp(value)
                                                                     : Floor(value));
}

} // namespace

RgbRun::RgbRun(ColorRef start, ColorRef end, int divisor) : start_(SplitRgb(start)) {
    const Rgb to = SplitRgb(end);
    step_ = {SingleStep(to.red - start_.red, divisor), SingleStep(to.green - start_.green, divisor),
             SingleStep(to.blue - start_.blue, divisor)};
}

ColorRef RgbRun::At(int i, RunRounding rounding) const {
    const auto channel = [&](std::size_t index, int start) {
        return static_cast<int>(Whole(StepValue(i, step_[index], start), rounding));
    };
    return RGB(channel(0, start_.red), channel(1, start_.green), channel(2, start_.blue));
}

HsvRun::HsvRun(ColorRef start, ColorRef end, SegmentMode mode, int divisor) {
    const Rgb from = SplitRgb(start);
    const Rgb to = SplitRgb(end);
    start_ = RgbToHsv(from.red, from.green, from.blue);
    const Hsv endHsv = RgbToHsv(to.red, to.green, to.blue);
    startHue_ = start_.hue;
    int endHue = endHsv.hue;
    if (mode == HueDown && endHue > startHue_) {
        startHue_ += 360;
    } else if (mode == HueUp && endHue < startHue_) {
        endHue += 360;
    }
    step_ = {SingleStep(endHue - startHue_, divisor),
             SingleStep(endHsv.saturation - start_.saturation, divisor),
             SingleStep(endHsv.value - start_.value, divisor)};
}

Hsv HsvRun::ValuesAt(int i, RunRounding rounding) const {
    return HoldHsv(Whole(StepValue(i, step_[0], startHue_), rounding),
                   Whole(StepValue(i, step_[1], start_.saturation), rounding),
                   Whole(StepValue(i, step_[2], start_.value), rounding));
}

ColorRef HsvRun::At(int i, RunRounding rounding) const {
    return HsvColor(ValuesAt(i, rounding));
}

Hsv HoldHsv(std::int64_t hue, std::int64_t saturation, std::int64_t value) {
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

ColorRef RoundTripColor(ColorRef color) {
    const Rgb rgb = SplitRgb(color);
    return HsvColor(RgbToHsv(rgb.red, rgb.green, rgb.blue));
}

ColorRef RunEndColor(SegmentMode mode, ColorRef color) {
    return mode == RgbLinear ? color : RoundTripColor(color);
}

ColorRef HsvColor(Hsv hsv) {
    const Rgb rgb = HsvToRgb(hsv.hue, hsv.saturation, hsv.value);
    return RGB(rgb.red, rgb.green, rgb.blue);
}

} // namespace tintlex
