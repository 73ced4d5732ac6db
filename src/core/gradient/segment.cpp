#include "core/gradient/segment.h"

#include "core/color/oklab.h"
#include "core/color/rounding.h"
#include "core/text/named_rows.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace tintlex {

QString ColorSpaceName(ColorSpace space) {
    return QString::fromUtf16(ColorSpaces[static_cast<std::size_t>(space)].name);
}

std::optional<ColorSpace> ColorSpaceNamed(QStringView name, Qt::CaseSensitivity sensitivity) {
    return ValueNamed(ColorSpaces, &ColorSpaceRow::space, name, sensitivity);
}

QString ColorSpaceNameList(std::optional<ColorSpace> marked) {
    return NameList(ColorSpaces, &ColorSpaceRow::space, marked);
}

RgbRun::RgbRun(Color start, Color end, int divisor) : start_(SplitRgb(start)) {
    const Rgb to = SplitRgb(end);
    step_ = {SingleStep(to.red - start_.red, divisor), SingleStep(to.green - start_.green, divisor),
             SingleStep(to.blue - start_.blue, divisor)};
}

HsvRun::HsvRun(Color start, Color end, SegmentMode mode, int divisor) {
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

Color RoundTripColor(Color color) {
    const Rgb rgb = SplitRgb(color);
    return HsvColor(RgbToHsv(rgb.red, rgb.green, rgb.blue));
}

Color RunEndColor(SegmentMode mode, Color color, ColorSpace space) {
    return mode == RgbLinear || space == ColorSpace::Perceptual ? color : RoundTripColor(color);
}

PerceptualRun::PerceptualRun(Color start, Color end, SegmentMode mode, int divisor)
    : PerceptualRun(start, end, ToOkLab(start), ToOkLab(end), mode, divisor) {}

PerceptualRun::PerceptualRun(Color start, Color end, const OkLab& from, const OkLab& to,
                             SegmentMode mode, int divisor)
    : start_(start), end_(end), divisor_(std::max(divisor, 1)) {
    if (mode == RgbLinear) {
        path_ = OkPath::line(from, to, divisor_);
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
    double hueTurn = toLch.hue - fromLch.hue;
    if (mode == HueUp && hueTurn < 0) {
        hueTurn += 360.0;
    } else if (mode == HueDown && hueTurn > 0) {
        hueTurn -= 360.0;
    }
    path_ = OkPath::arc(fromLch, toLch, hueTurn, divisor_);
}

void PerceptualRun::steps(int first, int count, Color* out) const {
    path_.colors(first, count, out);
    // The ends are the end colours themselves (a grey end's borrowed hue is not its own).
    if (first <= 0 && 0 < first + count) {
        out[-first] = start_;
    }
    if (first <= divisor_ && divisor_ < first + count) {
        out[divisor_ - first] = end_;
    }
}

Color PerceptualRun::at(int i) const {
    Color color;
    steps(i, 1, &color);
    return color;
}

} // namespace tintlex
