#include "core/color/oklab.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tintlex {
namespace {

// Each channel's linear light, and for 4096 equal stretches of linear light the channel
// nearest each stretch's start. Neighbouring channels lie at least 1/3295 apart (between 0 and
// 1), wider than a stretch, so within one stretch the nearest channel is its start's or the
// next: the next from a threshold on, which each stretch keeps too (or infinity).
constexpr int Stretches = 4096;

struct ChannelTables {
    std::array<double, 256> linear{};
    // One more, for 1 itself, where clamped light lands.
    std::array<std::uint8_t, Stretches + 1> nearestAtStart{};
    std::array<double, Stretches + 1> nextFrom{};
};

// Whether `linear` is nearer the channel above `below` than `below` itself (a tie goes to the
// lower).
bool NearerAbove(const std::array<double, 256>& table, int below, double linear) {
    const auto index = static_cast<std::size_t>(below);
    return below < 255 && linear - table[index] > table[index + 1] - linear;
}

ChannelTables MakeChannelTables() {
    ChannelTables tables;
    for (int i = 0; i < 256; ++i) {
        const double encoded = i / 255.0;
        tables.linear[static_cast<std::size_t>(i)] =
            encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
    }
    int below = 0;
    for (int k = 0; k <= Stretches; ++k) {
        const double start = static_cast<double>(k) / Stretches;
        const double end = static_cast<double>(k + 1) / Stretches;
        while (below < 255 && tables.linear[static_cast<std::size_t>(below) + 1] <= start) {
            ++below;
        }
        const int nearest = below + static_cast<int>(NearerAbove(tables.linear, below, start));
        const auto stretch = static_cast<std::size_t>(k);
        tables.nearestAtStart[stretch] = static_cast<std::uint8_t>(nearest);
        tables.nextFrom[stretch] = std::numeric_limits<double>::infinity();
        if (NearerAbove(tables.linear, nearest, end)) {
            // The least light within the stretch that is nearer the next channel.
            double notYet = start;
            double already = end;
            while (std::nextafter(notYet, already) < already) {
                const double middle = notYet + (already - notYet) / 2;
                (NearerAbove(tables.linear, nearest, middle) ? already : notYet) =
                    middle > notYet && middle < already ? middle : std::nextafter(notYet, already);
            }
            tables.nextFrom[stretch] = already;
        }
    }
    return tables;
}

// `value` held within 0..1 without a branch (a NaN becomes 0): light at a colour's edge falls
// either side of 0 and 1 by a hair as often as not.
[[gnu::always_inline]] inline double WithinUnit(double value) {
#if defined(__SSE2__)
    return _mm_cvtsd_f64(
        _mm_min_sd(_mm_max_sd(_mm_set_sd(value), _mm_setzero_pd()), _mm_set_sd(1.0)));
#else
    const double positive = value > 0.0 ? value : 0.0;
    return positive < 1.0 ? positive : 1.0;
#endif
}

// Made on first use (a few hundred microseconds). A path looks it up once for all its colours.
const ChannelTables& Channels() {
    static const ChannelTables tables = MakeChannelTables();
    return tables;
}

// The nearest of the 256 channel values, so that a colour's trip through OKLab and back comes
// home exactly.
[[gnu::always_inline]] inline int NearestChannel(const ChannelTables& tables, double linear) {
    const double held = WithinUnit(linear);
    const auto stretch =
        static_cast<std::size_t>(static_cast<unsigned>(static_cast<int>(held * Stretches)));
    return tables.nearestAtStart[stretch] + static_cast<int>(held >= tables.nextFrom[stretch]);
}

} // namespace

double LinearFromChannel(int channel) {
    return Channels().linear[static_cast<std::size_t>(channel & 0xFF)];
}

OkLab OkLabFromLinear(double red, double green, double blue) {
    // The matrices published with the space (linear sRGB to LMS, cube roots, LMS to Lab).
    const double l = 0.4122214708 * red + 0.5363325363 * green + 0.0514459929 * blue;
    const double m = 0.2119034982 * red + 0.6806995451 * green + 0.1073969566 * blue;
    const double s = 0.0883024619 * red + 0.2817188376 * green + 0.6299787005 * blue;
    const double lRoot = std::cbrt(l);
    const double mRoot = std::cbrt(m);
    const double sRoot = std::cbrt(s);
    return {0.2104542553 * lRoot + 0.7936177850 * mRoot - 0.0040720468 * sRoot,
            1.9779984951 * lRoot - 2.4285922050 * mRoot + 0.4505937099 * sRoot,
            0.0259040371 * lRoot + 0.7827717662 * mRoot - 0.8086757660 * sRoot};
}

OkLab ToOkLab(Color color) {
    const Rgb rgb = SplitRgb(color);
    return OkLabFromLinear(LinearFromChannel(rgb.red), LinearFromChannel(rgb.green),
                           LinearFromChannel(rgb.blue));
}

OkLab OkLabFromXyz(double x, double y, double z) {
    const double l = std::cbrt(0.8189330101 * x + 0.3618667424 * y - 0.1288597137 * z);
    const double m = std::cbrt(0.0329845436 * x + 0.9293118715 * y + 0.0361456387 * z);
    const double s = std::cbrt(0.0482003018 * x + 0.2643662691 * y + 0.6338517070 * z);
    return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
            1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
            0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

namespace {

// OKLab to the cube roots of LMS: lightness plus a and b along these rows.
constexpr std::array<double, 2> LRootRow = {0.3963377774, 0.2158037573};
constexpr std::array<double, 2> MRootRow = {-0.1055613458, -0.0638541728};
constexpr std::array<double, 2> SRootRow = {-0.0894841775, -1.2914855480};

// LMS to linear sRGB, one row per channel.
constexpr std::array<std::array<double, 3>, 3> RgbRows = {{
    {4.0767416621, -3.3077115913, 0.2309699292},
    {-1.2684380046, 2.6097574011, -0.3413193965},
    {-0.0041960863, -0.7034186147, 1.7076147010},
}};

} // namespace

namespace {

[[gnu::always_inline]] inline LinearRgb Linear(const OkLab& lab) {
    const double lRoot = lab.lightness + LRootRow[0] * lab.a + LRootRow[1] * lab.b;
    const double mRoot = lab.lightness + MRootRow[0] * lab.a + MRootRow[1] * lab.b;
    const double sRoot = lab.lightness + SRootRow[0] * lab.a + SRootRow[1] * lab.b;
    const double l = lRoot * lRoot * lRoot;
    const double m = mRoot * mRoot * mRoot;
    const double s = sRoot * sRoot * sRoot;
    return {RgbRows[0][0] * l + RgbRows[0][1] * m + RgbRows[0][2] * s,
            RgbRows[1][0] * l + RgbRows[1][1] * m + RgbRows[1][2] * s,
            RgbRows[2][0] * l + RgbRows[2][1] * m + RgbRows[2][2] * s};
}

} // namespace

LinearRgb LinearFromOkLab(const OkLab& lab) {
    return Linear(lab);
}

int ChannelFromLinear(double linear) {
    return NearestChannel(Channels(), linear);
}

OkLch ToOkLch(const OkLab& lab) {
    double hue = std::atan2(lab.b, lab.a) * 180.0 / std::numbers::pi;
    if (hue < 0) {
        hue += 360.0;
    }
    return {lab.lightness, std::sqrt(lab.a * lab.a + lab.b * lab.b), hue};
}

OkLab FromOkLch(const OkLch& lch) {
    const double radians = lch.hue * std::numbers::pi / 180.0;
    return {lch.lightness, lch.chroma * std::cos(radians), lch.chroma * std::sin(radians)};
}

namespace {

// The published matrices are inverse to about 1e-7 relative; a colour on the gamut's edge may
// come back a hair outside it. Far less than half a channel step near 0 (1.5e-4).
constexpr double GamutSlack = 5e-5;

inline bool InGamut(const LinearRgb& rgb) {
    constexpr double slack = GamutSlack;
    return rgb.red >= -slack && rgb.red <= 1 + slack && rgb.green >= -slack &&
           rgb.green <= 1 + slack && rgb.blue >= -slack && rgb.blue <= 1 + slack;
}

[[gnu::always_inline]] inline Color Clipped(const LinearRgb& rgb) {
    const ChannelTables& tables = Channels();
    return Color::fromRgb(NearestChannel(tables, rgb.red), NearestChannel(tables, rgb.green),
                          NearestChannel(tables, rgb.blue));
}

// CSS Color 4 maps a colour outside sRGB by lowering its chroma at constant lightness and hue
// until the colour, clipped into sRGB, lies within the just-noticeable difference of it, and
// shows that clipped colour. The clipping error grows with chroma beyond the gamut's edge, so
// the chroma where it reaches the just-noticeable difference (the limit) depends only on
// lightness and hue: a colour beyond it comes back as the clipped colour at the limit, and one
// within it (inside sRGB, or outside by too little to notice) as itself clipped. The limits are
// computed at build time over a grid of lightness and hue, and read between grid points.
#if !defined(TINTLEX_GAMUT_LIMITS_GENERATOR)
constexpr std::size_t ChromaLimitCount =
    static_cast<std::size_t>(GamutLimitRows + 1) * GamutLimitColumns;
constexpr std::array<std::uint16_t, ChromaLimitCount> ChromaLimits = {
#include "gamut_limits.inc"
};
#endif

// The chroma limit at this lightness (0..1, exclusive) and hue in degrees, read between the
// four grid points around it.
[[gnu::always_inline]] inline double LimitAt(double lightness, double hueDegrees) {
#if defined(TINTLEX_GAMUT_LIMITS_GENERATOR)
    // The build's own table maker, before there is a table: it maps nothing.
    static_cast<void>(lightness);
    static_cast<void>(hueDegrees);
    return 0.0;
#else
    static_assert((GamutLimitColumns & (GamutLimitColumns - 1)) == 0, "columns wrap by a mask");
    const double column = WithinUnit(hueDegrees * (1.0 / 360.0)) * GamutLimitColumns;
    const double row = WithinUnit(lightness) * GamutLimitRows;
    const int whole = static_cast<int>(column);
    const int left = whole & (GamutLimitColumns - 1);
    const int right = (whole + 1) & (GamutLimitColumns - 1);
    const int below = std::min(static_cast<int>(row), GamutLimitRows - 1);
    const double across = column - whole;
    const double up = row - below;
    const auto limit = [](int r, int c) {
        return static_cast<double>(ChromaLimits[static_cast<std::size_t>(r) * GamutLimitColumns +
                                                static_cast<std::size_t>(c)]);
    };
    const double lower = limit(below, left) + across * (limit(below, right) - limit(below, left));
    const double upper =
        limit(below + 1, left) + across * (limit(below + 1, right) - limit(below + 1, left));
    return (lower + up * (upper - lower)) * (1.0 / GamutLimitUnitsPerChroma);
#endif
}

// The colour at this lightness, chroma and hue (in degrees and as its cosine and sine).
[[gnu::always_inline]] inline Color LchColor(double lightness, double chroma, double hueDegrees,
                                             double cosHue, double sinHue) {
    if (lightness >= 1.0) {
        return Color::fromRgb(255, 255, 255);
    }
    if (!(lightness > 0.0)) {
        return Color::fromRgb(0, 0, 0);
    }
    // Inside sRGB the chroma is well within the limit, and stays as it is.
    const double held = std::min(chroma, LimitAt(lightness, hueDegrees));
    return Clipped(Linear({lightness, held * cosHue, held * sinHue}));
}

[[gnu::always_inline]] inline Color LabColor(const OkLab& lab) {
    if (lab.lightness >= 1.0) {
        return Color::fromRgb(255, 255, 255);
    }
    if (!(lab.lightness > 0.0)) {
        return Color::fromRgb(0, 0, 0);
    }
    const LinearRgb direct = Linear(lab);
    if (InGamut(direct)) {
        return Clipped(direct);
    }
    const OkLch lch = ToOkLch(lab);
    return LchColor(lch.lightness, lch.chroma, lch.hue, lab.a / lch.chroma, lab.b / lch.chroma);
}

} // namespace

Color FromOkLab(const OkLab& lab) {
    return LabColor(lab);
}

Color FromOkLch(double lightness, double chroma, double hueDegrees, double cosHue, double sinHue) {
    return LchColor(lightness, chroma, hueDegrees, cosHue, sinHue);
}

OkPath OkPath::arc(const OkLch& from, const OkLch& to, double hueTurn, int divisor) {
    OkPath path;
    path.polar_ = true;
    path.step_ = 1.0 / std::max(divisor, 1);
    path.from_ = {from.lightness, from.chroma, from.hue};
    path.span_ = {to.lightness - from.lightness, to.chroma - from.chroma, hueTurn};
    const double turn = hueTurn * path.step_ * std::numbers::pi / 180.0;
    path.turnCos_ = std::cos(turn);
    path.turnSin_ = std::sin(turn);
    return path;
}

double OkPath::radiansAt(int i) const {
    return (from_[2] + i * step_ * span_[2]) * std::numbers::pi / 180.0;
}

void OkPath::point(int i, double cosHue, double sinHue, OkPathPoint& point) const {
    const double t = i * step_;
    const double lightness = from_[0] + t * span_[0];
    point.lightness = lightness;
    if (!polar_) {
        point.a = from_[1] + t * span_[1];
        point.b = from_[2] + t * span_[2];
        point.held = false;
        return;
    }
    double hue = from_[2] + t * span_[2];
    if (hue < 0.0) {
        hue += 360.0;
    } else if (hue >= 360.0) {
        hue -= 360.0;
    }
    const double chroma = std::min(std::max(from_[1] + t * span_[1], 0.0), LimitAt(lightness, hue));
    point.a = chroma * cosHue;
    point.b = chroma * sinHue;
    point.held = true;
}

void OkPath::turningPointAt(int i, OkPathPoint& point) const {
    const double radians = radiansAt(i);
    this->point(i, std::cos(radians), std::sin(radians), point);
}

void OkPath::colors(int first, int count, Color* out) const {
    // A block of points at a time, shown together.
    constexpr int block = 16;
    std::array<OkPathPoint, block> points;
    // The hue's cosine and sine turn by a fixed rotation from step to step.
    double cosHue = 1.0;
    double sinHue = 0.0;
    if (polar_) {
        const double startHue = radiansAt(first);
        cosHue = std::cos(startHue);
        sinHue = std::sin(startHue);
    }
    for (int done = 0; done < count; done += block) {
        const int n = std::min(block, count - done);
        for (int k = 0; k < n; ++k) {
            point(first + done + k, cosHue, sinHue, points[static_cast<std::size_t>(k)]);
            if (polar_) {
                const double turned = cosHue * turnCos_ - sinHue * turnSin_;
                sinHue = sinHue * turnCos_ + cosHue * turnSin_;
                cosHue = turned;
            }
        }
        ShowPathPoints(std::span<const OkPathPoint>(points.data(), static_cast<std::size_t>(n)),
                       out + done);
    }
}

#if defined(__SSE2__)
namespace {

// Linear for two points at once, each lane computed by the same operations in the same order
// as Linear computes one (so to the same bits), with whether each lies within sRGB as
// InGamut says: bit 0 the first, bit 1 the second.
[[gnu::always_inline]] inline int LinearPair(const OkPathPoint& first, const OkPathPoint& second,
                                             double* red, double* green, double* blue) {
    const __m128d lightness = _mm_set_pd(second.lightness, first.lightness);
    const __m128d a = _mm_set_pd(second.a, first.a);
    const __m128d b = _mm_set_pd(second.b, first.b);
    const auto root = [&](const std::array<double, 2>& row) {
        return _mm_add_pd(_mm_add_pd(lightness, _mm_mul_pd(_mm_set1_pd(row[0]), a)),
                          _mm_mul_pd(_mm_set1_pd(row[1]), b));
    };
    const auto cube = [](__m128d x) { return _mm_mul_pd(_mm_mul_pd(x, x), x); };
    const __m128d l = cube(root(LRootRow));
    const __m128d m = cube(root(MRootRow));
    const __m128d s = cube(root(SRootRow));
    const auto channel = [&](const std::array<double, 3>& row) {
        return _mm_add_pd(
            _mm_add_pd(_mm_mul_pd(_mm_set1_pd(row[0]), l), _mm_mul_pd(_mm_set1_pd(row[1]), m)),
            _mm_mul_pd(_mm_set1_pd(row[2]), s));
    };
    const __m128d r = channel(RgbRows[0]);
    const __m128d g = channel(RgbRows[1]);
    const __m128d bl = channel(RgbRows[2]);
    _mm_storeu_pd(red, r);
    _mm_storeu_pd(green, g);
    _mm_storeu_pd(blue, bl);
    const __m128d low = _mm_set1_pd(-GamutSlack);
    const __m128d high = _mm_set1_pd(1 + GamutSlack);
    const auto within = [&](__m128d x) {
        return _mm_and_pd(_mm_cmpge_pd(x, low), _mm_cmple_pd(x, high));
    };
    return _mm_movemask_pd(_mm_and_pd(_mm_and_pd(within(r), within(g)), within(bl)));
}

} // namespace
#endif

void ShowPathPoints(std::span<const OkPathPoint> points, Color* out) {
    // A block at a time, each stage over the whole block, so that the arithmetic of one colour
    // overlaps that of the next (the conversion to linear light runs two at once).
    constexpr std::size_t block = 16;
    const ChannelTables& channels = Channels();
    for (std::size_t done = 0; done < points.size(); done += block) {
        const std::size_t n = std::min(block, points.size() - done);
        const OkPathPoint* const point = points.data() + done;
        // Written for the first n lanes before they are read.
        std::array<double, block> red;
        std::array<double, block> green;
        std::array<double, block> blue;
        std::array<bool, block> inGamut;
#if defined(__SSE2__)
        // Two at a time; an odd last point is taken twice (n is even at a full block, so the
        // second lane stays within the block).
        for (std::size_t i = 0; i < n; i += 2) {
            const int within =
                LinearPair(point[i], point[i + 1 < n ? i + 1 : i], &red[i], &green[i], &blue[i]);
            inGamut[i] = (within & 1) != 0;
            inGamut[i + 1] = (within & 2) != 0;
        }
#else
        for (std::size_t i = 0; i < n; ++i) {
            const LinearRgb rgb = Linear({point[i].lightness, point[i].a, point[i].b});
            red[i] = rgb.red;
            green[i] = rgb.green;
            blue[i] = rgb.blue;
            inGamut[i] = InGamut(rgb);
        }
#endif
        for (std::size_t i = 0; i < n; ++i) {
            const OkPathPoint& p = point[i];
            if (!p.held && !inGamut[i]) {
                // A straight line between two colours of sRGB leaves it rarely and by little.
                out[done + i] = LabColor({p.lightness, p.a, p.b});
                continue;
            }
            // White at and beyond full lightness, black at and below none, whatever the chroma.
            out[done + i] = p.lightness >= 1.0 ? Color::fromRgb(255, 255, 255)
                            : !(p.lightness > 0.0)
                                ? Color::fromRgb(0, 0, 0)
                                : Color::fromRgb(NearestChannel(channels, red[i]),
                                                 NearestChannel(channels, green[i]),
                                                 NearestChannel(channels, blue[i]));
        }
    }
}

double DeltaE(const OkLab& first, const OkLab& second) {
    const double dl = first.lightness - second.lightness;
    const double da = first.a - second.a;
    const double db = first.b - second.b;
    return std::sqrt(dl * dl + da * da + db * db);
}

} // namespace tintlex
