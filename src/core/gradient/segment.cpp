#include "core/gradient/segment.h"

#include "core/color/rounding.h"

#include <algorithm>

namespace tintlex {

RgbRun::RgbRun(ColorRef start, ColorRef end, int divisor) : start_(SplitRgb(start)) {
    const Rgb to = SplitRgb(end);
    step_ = {SingleStep(to.red - start_.red, divisor), SingleStep(to.green - start_.green, divisor),
             SingleStep(to.blue - start_.blue, divisor)};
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

ColorRef RoundTripColor(ColorRef color) {
    const Rgb rgb = SplitRgb(color);
    return HsvColor(RgbToHsv(rgb.red, rgb.green, rgb.blue));
}

ColorRef RunEndColor(SegmentMode mode, ColorRef color) {
    return mode == RgbLinear ? color : RoundTripColor(color);
}

} // namespace tintlex
