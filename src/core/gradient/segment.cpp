#include "core/gradient/segment.h"

#include "core/color/oklab.h"
#include "core/color/rounding.h"

#include <algorithm>
#include <cmath>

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

ColorRef RunEndColor(SegmentMode mode, ColorRef color, ColorSpace space) {
    return mode == RgbLinear || space == ColorSpace::Perceptual ? color : RoundTripColor(color);
}

PerceptualRun::PerceptualRun(ColorRef start, ColorRef end, SegmentMode mode, int divisor)
    : mode_(mode), divisor_(std::max(divisor, 1)) {
    const OkLab from = ToOkLab(start);
    const OkLab to = ToOkLab(end);
    if (mode == RgbLinear) {
        start_ = {from.lightness, from.a, from.b};
        span_ = {to.lightness - from.lightness, to.a - from.a, to.b - from.b};
        return;
    }
    OkLch fromLch = ToOkLch(from);
    OkLch toLch = ToOkLch(to);
    const bool fromGrey = fromLch.chroma < AchromaticChroma;
    const bool toGrey = toLch.chroma < AchromaticChroma;
    if (fromGrey && !toGrey) {
        fromLch.hue = toLch.hue;
    } else if (toGrey && !fromGrey) {
        toLch.hue = fromLch.hue;
    }
    double hueSpan = toLch.hue - fromLch.hue;
    if (mode == HueUp && hueSpan < 0) {
        hueSpan += 360.0;
    } else if (mode == HueDown && hueSpan > 0) {
        hueSpan -= 360.0;
    }
    start_ = {fromLch.lightness, fromLch.chroma, fromLch.hue};
    span_ = {toLch.lightness - fromLch.lightness, toLch.chroma - fromLch.chroma, hueSpan};
}

ColorRef PerceptualRun::At(int i) const {
    const double t = static_cast<double>(i) / divisor_;
    const std::array<double, 3> value = {start_[0] + t * span_[0], start_[1] + t * span_[1],
                                         start_[2] + t * span_[2]};
    if (mode_ == RgbLinear) {
        return FromOkLab({value[0], value[1], value[2]});
    }
    double hue = std::fmod(value[2], 360.0);
    if (hue < 0) {
        hue += 360.0;
    }
    return FromOkLab(FromOkLch({value[0], std::max(value[1], 0.0), hue}));
}

} // namespace tintlex
