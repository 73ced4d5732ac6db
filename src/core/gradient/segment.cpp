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

RgbRun::RgbRun(const RunPlan& plan) {
    const Rgb from = SplitRgb(plan.start);
    const Rgb to = SplitRgb(plan.end);
    start_ = {from.red, from.green, from.blue};
    step_ = {SingleStep(to.red - from.red, plan.divisor),
             SingleStep(to.green - from.green, plan.divisor),
             SingleStep(to.blue - from.blue, plan.divisor)};
}

bool RgbRun::truncates(int first, int last) const {
    for (std::size_t channel = 0; channel < 3; ++channel) {
        for (const int step : {first, last}) {
            const double halfUp = halfUpOf(step, channel);
            if (!(halfUp >= 0.0 && halfUp < 2147483647.0)) {
                return false;
            }
        }
    }
    return true;
}

HsvRun::HsvRun(const RunPlan& plan) : rounding_(plan.hsvRounding) {
    const Rgb from = SplitRgb(plan.start);
    const Rgb to = SplitRgb(plan.end);
    start_ = RgbToHsv(from.red, from.green, from.blue);
    const Hsv endHsv = RgbToHsv(to.red, to.green, to.blue);
    startHue_ = start_.hue;
    int endHue = endHsv.hue;
    if (plan.mode == HueDown && endHue > startHue_) {
        startHue_ += 360;
    } else if (plan.mode == HueUp && endHue < startHue_) {
        endHue += 360;
    }
    step_ = {SingleStep(endHue - startHue_, plan.divisor),
             SingleStep(endHsv.saturation - start_.saturation, plan.divisor),
             SingleStep(endHsv.value - start_.value, plan.divisor)};
}

Color HsvRun::shownEnd(Color color) {
    return RoundTripColor(color);
}

Color RoundTripColor(Color color) {
    const Rgb rgb = SplitRgb(color);
    return HsvColor(RgbToHsv(rgb.red, rgb.green, rgb.blue));
}

Color RunEndColor(SegmentMode mode, Color color, ColorSpace space) {
    return WithRunType(space, mode,
                       [&](auto type) { return decltype(type)::Type::shownEnd(color); });
}

OkPath PerceptualRun::turningPath(const OkLab& from, const OkLab& to, SegmentMode mode,
                                  int divisor) {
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
    return OkPath::arc(fromLch, toLch, hueTurn, divisor);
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
