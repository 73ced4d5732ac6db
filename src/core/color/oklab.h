#pragma once

// The OKLab colour space: lightness and two opponent axes in which equal distances look about
// equally different. A distance of 0.02 is about the smallest difference the eye notices.

#include "core/color/color.h"

#include <algorithm>
#include <array>
#include <span>

namespace tintlex {

struct OkLab {
    double lightness = 0.0; // 0 black .. 1 white
    double a = 0.0;         // green (-) .. red (+)
    double b = 0.0;         // blue (-) .. yellow (+)
};

/// The sRGB channel (0..255) as linear light (0..1).
double LinearFromChannel(int channel);

/// An sRGB colour in OKLab.
OkLab ToOkLab(Color color);

/// Linear-light sRGB (0..1 each, not clamped) in OKLab.
OkLab OkLabFromLinear(double red, double green, double blue);

/// XYZ (D65, Y of white 1) in OKLab, as the space was published.
OkLab OkLabFromXyz(double x, double y, double z);

/// OKLab as linear-light sRGB (not clamped: a colour outside sRGB has a channel outside 0..1).
struct LinearRgb {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
};
LinearRgb LinearFromOkLab(const OkLab& lab);

/// Linear light (0..1) as the sRGB channel, rounded to 0..255.
int ChannelFromLinear(double linear);

/// OKLab in polar form: lightness, chroma and hue in degrees (0..360).
struct OkLch {
    double lightness = 0.0;
    double chroma = 0.0;
    double hue = 0.0;
};
OkLch ToOkLch(const OkLab& lab);
OkLab FromOkLch(const OkLch& lch);

/// The sRGB colour of an OKLab colour. One outside sRGB is mapped as CSS Color 4 maps it: its
/// chroma is lowered at its lightness and hue until the colour, clipped into sRGB, lies within
/// the just-noticeable difference of it, and that clipped colour is shown. Never clipped
/// channel by channel from afar.
Color FromOkLab(const OkLab& lab);

/// The same for an OKLCH colour whose hue is given both in degrees and as its cosine and sine.
Color FromOkLch(double lightness, double chroma, double hueDegrees, double cosHue, double sinHue);

/// A colour of a path through OKLab before it is shown: its lightness, a and b, and whether its
/// chroma is already held within sRGB's limit at its lightness and hue (as along a turning hue).
struct OkPathPoint {
    double lightness = 0.0;
    double a = 0.0;
    double b = 0.0;
    bool held = false;
};

/// Evenly spaced colours on a path through OKLab: a straight line, or in OKLCH lightness and
/// chroma straight while the hue turns through a given angle. Colours outside sRGB are mapped
/// as FromOkLab maps them.
class OkPath {
public:
    /// Steps of 1/divisor of the way.
    static OkPath line(const OkLab& from, const OkLab& to, int divisor) {
        OkPath path;
        path.step_ = 1.0 / std::max(divisor, 1);
        path.from_ = {from.lightness, from.a, from.b};
        path.span_ = {to.lightness - from.lightness, to.a - from.a, to.b - from.b};
        return path;
    }
    /// The hue turns from `from`'s by `hueTurn` degrees (negative: downward); `to`'s hue is not
    /// used.
    static OkPath arc(const OkLch& from, const OkLch& to, double hueTurn, int divisor);
    /// out[k] = the colour of step first + k, for k = 0 .. count - 1.
    void colors(int first, int count, Color* out) const;
    /// Writes the point of step i into `point`, which ShowPathPoints shows exactly as
    /// colors(i, 1, ...) shows the step (written in place: a copy of a point costs more).
    /// Inline for a straight line, as a run takes it once per character.
    [[gnu::always_inline]] void pointAt(int i, OkPathPoint& point) const {
        if (polar_) {
            turningPointAt(i, point);
            return;
        }
        straightPointAt(i, point);
    }
    /// Whether the path is a straight line, whose points straightPointAt gives.
    bool straight() const { return !polar_; }
    [[gnu::always_inline]] void straightPointAt(int i, OkPathPoint& point) const {
        const double t = i * step_;
        point.lightness = from_[0] + t * span_[0];
        point.a = from_[1] + t * span_[1];
        point.b = from_[2] + t * span_[2];
        point.held = false;
    }

private:
    // pointAt where the hue turns.
    void turningPointAt(int i, OkPathPoint& point) const;
    // Writes the point of step i, the hue's cosine and sine given, into `point`.
    void point(int i, double cosHue, double sinHue, OkPathPoint& point) const;
    // The hue's angle at step i, in radians.
    double radiansAt(int i) const;

    bool polar_ = false;
    double step_ = 1.0;
    std::array<double, 3> from_{}; // L, a, b or L, C, h in degrees
    std::array<double, 3> span_{};
    double turnCos_ = 1.0; // one step's turn of the hue
    double turnSin_ = 0.0;
};

/// out[k] = the colour of points[k], as its path shows it. The points may come from any paths;
/// many at once are shown fastest.
void ShowPathPoints(std::span<const OkPathPoint> points, Color* out);

/// The table of chroma limits behind the mapping has a row per 1/GamutLimitRows of lightness (0
/// and 1 included) and a column per 360/GamutLimitColumns degrees of hue; it keeps each limit in
/// whole units of 1/GamutLimitUnitsPerChroma (the largest limit is about 0.34).
inline constexpr int GamutLimitRows = 128;
inline constexpr int GamutLimitColumns = 512;
inline constexpr double GamutLimitUnitsPerChroma = 131072.0;

/// The Euclidean distance of two colours in OKLab (ΔEOK).
double DeltaE(const OkLab& first, const OkLab& second);

/// The difference the eye just notices, in ΔEOK.
inline constexpr double JustNoticeable = 0.02;

} // namespace tintlex
