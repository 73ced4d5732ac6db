#pragma once

// A gradient of any number of colours at chosen places along the text: 2 to 16 stops, each at a
// position from 0 to 100 % (two at one position make a hard edge, as in CSS), the runs between
// them filled as the designed kinds fill theirs (red-green-blue, or hue running down or up, in
// either colour space).

#include "core/color/color.h"
#include "core/color/css_color.h"
#include "core/gradient/segment.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <span>
#include <vector>

namespace tintlex {

struct ColorStop {
    Color color;
    double position = 0.0; // percent along the text, 0 to 100
    friend bool operator==(const ColorStop&, const ColorStop&) = default;
};

inline constexpr int FewestStops = 2;
inline constexpr int MostStops = 16;

/// Stops with their missing positions filled as CSS fills them: the first at 0 and the last at
/// 100 when not given, a run of missing ones spread evenly between the given ones around it, a
/// position below an earlier one raised to it, and every position held within 0 to 100.
std::vector<ColorStop> FilledStops(std::span<const Color> colors,
                                   std::span<const std::optional<double>> positions);

/// Stops from text such as "FF0000,00FF00@40,0000FF": six hexadecimal digits each, a position
/// in percent after "@" where wanted (missing ones filled as FilledStops does). FewestStops to
/// MostStops of them; otherwise nothing, and `*error` says why.
std::vector<ColorStop> StopsFromText(QStringView text, QString* error);

/// The stops as that text, every position written: "FF0000@0,00FF00@40,0000FF@100".
QString StopsText(std::span<const ColorStop> stops);

/// The colours of `count` characters along the stops: character i sits at i / (count - 1) of
/// the way (the first at 0, the last at 100 %) and takes the colour of the run it falls in
/// there, filled in `mode` and `space`; at a hard edge the later stop's colour starts at the
/// edge. Before the first stop and after the last the colour is theirs. A run whose ends fall on
/// characters is stepped as the designed kinds step theirs, so that two stops at 0 and 100 %
/// give the two-colour kind's colours.
std::vector<Color> StopColors(std::span<const ColorStop> stops, int count, SegmentMode mode,
                              ColorSpace space);

/// How the runs between stops are filled: the pattern and the colour space.
struct StopsFill {
    SegmentMode mode = RgbLinear;
    ColorSpace space = ColorSpace::Srgb;
    friend bool operator==(const StopsFill&, const StopsFill&) = default;
};

/// The CSS mixing that shows the stops as `fill` fills them: sRGB for red-green-blue runs in
/// sRGB, OKLab for them perceptually, HSL or OKLCH with the hue running the same way for hue
/// runs, when a browser's colours along the stops then lie within the just-noticeable
/// difference of ours. Otherwise nothing, and `*why` says why.
std::optional<CssMixing> CssMixingOf(std::span<const ColorStop> stops, StopsFill fill,
                                     QString* why);

/// The fill that shows the stops as a browser mixes them as `mixing` says, when ours lie within
/// the just-noticeable difference of its colours. Otherwise nothing, and `*why` says why.
std::optional<StopsFill> StopsFillOf(std::span<const ColorStop> stops, CssMixing mixing,
                                     QString* why);

} // namespace tintlex
