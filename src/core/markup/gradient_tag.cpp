#include "core/markup/gradient_tag.h"

#include "core/color/oklab.h"
#include "core/color/rounding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace tintlex {
namespace {

constexpr qsizetype ColorTagLength = 9;       // <#rrggbb>
constexpr qsizetype GradientTagLength = 10;   // <gradient: and >
constexpr qsizetype StopLength = 8;           // #rrggbb and the colon or bracket before it
constexpr qsizetype GradientCloseLength = 11; // </gradient>

constexpr qsizetype GradientPartLength(int stops, bool closed) {
    return GradientTagLength + StopLength * stops + (closed ? GradientCloseLength : 0);
}

// The tag's colour for one code point, the multiplier (stops - 1) / (size - 1) worked out once
// for the part. Single precision where the server's arithmetic is: the blend's fraction and each
// channel's sum (this file is built without fused multiply-adds, which would round once where
// the server rounds twice). Within a part the position never passes the last stop by a whole
// one, so the wrap to the first stop is a comparison rather than a division.
[[gnu::always_inline]] inline Color SpreadColor(const Color* stops, int count, double multiplier,
                                                int index) {
    const double position = static_cast<double>(index) * multiplier;
    const double lowWhole = Floor(position);
    int low = static_cast<int>(lowWhole);
    int high = lowWhole < position ? low + 1 : low;
    const float fraction = static_cast<float>(position) - static_cast<float>(low);
    if (low >= count) {
        low %= count;
    }
    if (high >= count) {
        high %= count;
    }
    const float t = std::min(1.0f, std::max(0.0f, fraction));
    const Rgb from = SplitRgb(stops[low]);
    const Rgb to = SplitRgb(stops[high]);
    const auto channel = [t](int a, int b) {
        const float level = static_cast<float>(a) + t * static_cast<float>(b - a);
        return static_cast<int>(RoundHalfUp(static_cast<double>(level)));
    };
    return Color::fromRgb(channel(from.red, to.red), channel(from.green, to.green),
                          channel(from.blue, to.blue));
}

// OKLab of the colours the fit meets, looked up rather than converted again: a conversion costs
// three cube roots, and the fit meets the same few hundred colours over and over. One entry per
// slot; a colour that lands on a taken slot replaces it.
class OkLabCache {
public:
    OkLabCache() : entries_(std::size_t{1} << Bits) {}

    const OkLab& operator()(Color color) {
        const std::uint32_t key = color.channelsOnly().bgrNumber();
        Entry& entry = entries_[(key * 0x9E3779B1u) >> (32 - Bits)];
        if (entry.key != key) {
            entry.key = key;
            entry.lab = ToOkLab(color);
        }
        return entry.lab;
    }

private:
    static constexpr int Bits = 11;
    struct Entry {
        std::uint32_t key = 0xFFFFFFFFu; // no colour
        OkLab lab;
    };
    std::vector<Entry> entries_;
};

// The number of code points of a character, a lone surrogate counting as one.
int CodePointCount(QStringView text) {
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            ++i;
        }
        ++count;
    }
    return count;
}

// Code point `offset` of a part whose first code point is `begin`.
constexpr std::size_t Index(int begin, int offset) {
    return static_cast<std::size_t>(begin) + static_cast<std::size_t>(offset);
}

constexpr qsizetype Unreached = std::numeric_limits<qsizetype>::max() / 2;

// A search over the character boundaries for the shortest parts. best_[j] is the shortest
// markup found for characters 0 .. j - 1 that ends a part at j, a gradient part counted closed
// unless j is the end. Boundaries are taken in order, each extended by colour tags, by gradient
// tags with a stop on every code point, by the fewest stops that reach the end in one tag and,
// for each stop count, by the tag that reaches furthest. A boundary is passed over where even
// the cheapest finish cannot beat the shortest whole markup found so far, or where a later one
// was reached for no more.
//
// A gradient tag spreads its stops evenly over its code points, so only their colours are free.
// Each stop takes the wanted colour at its position, moved by half the bow of the wanted colours
// away from the straight blends beside it, and a tag fits when every code point, coloured as
// the server colours it, lies within the tolerance of its character's colour.
class Fitter {
public:
    Fitter(std::span<const QStringView> characters, std::span<const Color> colors, double tolerance)
        : count_(std::min(characters.size(), colors.size())), colors_(colors.first(count_)) {
        const double limit = tolerance > 0.0 ? tolerance : 0.0;
        limit_ = limit;
        // Squared distances well inside or outside the limit need no square root; the few near
        // it take one, so the test is DeltaE's own.
        nearSquared_ = limit * limit * (1.0 - 1e-9);
        farSquared_ = limit * limit * (1.0 + 1e-9);

        firstPoint_.reserve(count_ + 1);
        int points = 0;
        for (std::size_t c = 0; c < count_; ++c) {
            firstPoint_.push_back(points);
            const int n = CodePointCount(characters[c]);
            points += n;
            const OkLab lab = labs_(colors_[c]);
            pointColors_.insert(pointColors_.end(), static_cast<std::size_t>(n), colors_[c]);
            pointLabs_.insert(pointLabs_.end(), static_cast<std::size_t>(n), lab);
        }
        firstPoint_.push_back(points);

        runOf_.reserve(count_);
        for (std::size_t c = 0; c < count_; ++c) {
            if (c == 0 || colors_[c] != colors_[c - 1]) {
                runFirst_.push_back(c);
                runLabs_.push_back(labs_(colors_[c]));
            }
            runOf_.push_back(runFirst_.size() - 1);
        }
        runFirst_.push_back(count_);
    }

    std::vector<GradientTagPart> fit() {
        if (count_ == 0) {
            return {};
        }
        const std::size_t runs = runFirst_.size() - 1;
        oneColorReaches();
        upperBound_ = ColorTagLength * static_cast<qsizetype>(runs);
        best_.assign(count_ + 1, Unreached);
        back_.assign(count_ + 1, Step{});
        best_[0] = 0;
        for (std::size_t i = 0; i < count_; ++i) {
            if (best_[i] + lowerBound(i) < upperBound_ && !passed(i)) {
                extend(i);
            }
        }
        if (best_[count_] >= ColorTagLength * static_cast<qsizetype>(runs)) {
            return perRun();
        }
        std::vector<GradientTagPart> parts;
        for (std::size_t end = count_; end > 0;) {
            const Step& step = back_[end];
            GradientTagPart part{step.from, end, {}};
            if (step.stops == 0) {
                part.stops.push_back(step.color);
            } else {
                part.stops.resize(static_cast<std::size_t>(step.stops));
                sampleStops(step.from, end, step.stops, part.stops.data());
            }
            parts.push_back(std::move(part));
            end = step.from;
        }
        std::reverse(parts.begin(), parts.end());
        return parts;
    }

private:
    struct Step {
        std::size_t from = 0;
        int stops = 0; // 0: a colour tag of `color`
        Color color;
    };

    // One colour tag per run of equal colours.
    std::vector<GradientTagPart> perRun() const {
        std::vector<GradientTagPart> parts;
        for (std::size_t r = 0; r + 1 < runFirst_.size(); ++r) {
            parts.push_back({runFirst_[r], runFirst_[r + 1], {colors_[runFirst_[r]]}});
        }
        return parts;
    }

    bool near(const OkLab& first, const OkLab& second) const {
        const double dl = first.lightness - second.lightness;
        const double da = first.a - second.a;
        const double db = first.b - second.b;
        const double squared = dl * dl + da * da + db * db;
        if (squared <= nearSquared_) {
            return true;
        }
        return squared <= farSquared_ && DeltaE(first, second) <= limit_;
    }

    // For each run, the furthest one colour tag starting on it reaches, as the run after the
    // last it covers, and that tag's colour: the colour of one of the runs it covers, tried
    // from the first run on while those stay near the first. Then how few colour tags cover
    // the runs from each run to the end.
    void oneColorReaches() {
        const std::size_t runs = runFirst_.size() - 1;
        reach_.assign(runs, 0);
        reachColor_.assign(runs, Color());
        for (std::size_t a = 0; a < runs; ++a) {
            reach_[a] = a + 1;
            reachColor_[a] = colors_[runFirst_[a]];
            for (std::size_t m = a; m < runs && reach_[a] < runs; ++m) {
                const OkLab& candidate = runLabs_[m];
                if (!near(runLabs_[a], candidate)) {
                    break;
                }
                bool coversBefore = true;
                for (std::size_t r = a + 1; r < m && coversBefore; ++r) {
                    coversBefore = near(runLabs_[r], candidate);
                }
                if (!coversBefore) {
                    continue;
                }
                std::size_t end = m + 1;
                while (end < runs && near(runLabs_[end], candidate)) {
                    ++end;
                }
                if (end > reach_[a]) {
                    reach_[a] = end;
                    reachColor_[a] = colors_[runFirst_[m]];
                }
            }
        }
        fewestTags_.assign(runs + 1, 0);
        for (std::size_t a = runs; a-- > 0;) {
            int fewest = std::numeric_limits<int>::max();
            for (std::size_t b = a + 1; b <= reach_[a]; ++b) {
                fewest = std::min(fewest, fewestTags_[b]);
            }
            fewestTags_[a] = fewest + 1;
        }
    }

    // The least the markup for characters i .. end can take: a gradient tag ending the text
    // costs at least two stops' worth, and colour tags alone need the fewest that cover.
    qsizetype lowerBound(std::size_t i) const {
        if (i >= count_) {
            return 0;
        }
        return std::min(GradientPartLength(2, false), ColorTagLength * fewestTags_[runOf_[i]]);
    }

    // Whether a later boundary has been reached for no more: markup that covers more of the
    // text for no more length is taken to lead to the shorter whole.
    bool passed(std::size_t i) const {
        return std::any_of(best_.begin() + static_cast<std::ptrdiff_t>(i) + 1, best_.end(),
                           [this, i](qsizetype length) { return length <= best_[i]; });
    }

    void relax(std::size_t from, std::size_t to, qsizetype length, int stops, Color color) {
        if (length < best_[to] && length + lowerBound(to) < upperBound_) {
            best_[to] = length;
            back_[to] = {from, stops, color};
            if (to == count_) {
                upperBound_ = length;
            }
        }
    }

    qsizetype points(std::size_t first, std::size_t end) const {
        return firstPoint_[end] - firstPoint_[first];
    }

    void extend(std::size_t i) {
        const qsizetype before = best_[i];
        // Colour tags: every run boundary within the reach, in the reach's colour.
        const std::size_t run = runOf_[i];
        const std::size_t lastRun = reach_[run];
        for (std::size_t r = run + 1; r <= lastRun; ++r) {
            relax(i, runFirst_[r], before + ColorTagLength, 0, reachColor_[run]);
        }
        const std::size_t colorReach = runFirst_[lastRun];
        // A stop on every code point: each takes its stop's colour exactly, so these fit
        // anything, a stop cheaper than a colour tag per character.
        for (std::size_t end = i + 1; end <= count_; ++end) {
            const qsizetype size = points(i, end);
            if (before + GradientPartLength(static_cast<int>(size), false) >= upperBound_) {
                break;
            }
            if (size >= 2) {
                relax(i, end, before + GradientPartLength(static_cast<int>(size), end < count_),
                      static_cast<int>(size), Color());
            }
        }
        // Gradient tags with fewer stops than code points. First the fewest stops that take
        // one tag to the end, found as if more stops never fitted worse: counts doubling from
        // two until one fits, then halving the gap.
        const int endStops = fewestStopsToEnd(i, before);
        if (endStops > 0) {
            relax(i, count_, before + GradientPartLength(endStops, false), endStops, Color());
        }
        // Then for each stop count, the furthest a tag ending before the end reaches, while one
        // could still lead to a shorter whole and more stops still reach further.
        std::size_t furthest = 0;
        std::size_t segment = 0; // characters per stop of the last count's furthest
        int stalled = 0;
        for (int stops = 2; endStops == 0 || stops < endStops; ++stops) {
            if (before + GradientPartLength(stops, true) + ColorTagLength >= upperBound_) {
                break;
            }
            const std::size_t shortest = shortestEnd(i, stops + 1);
            if (shortest >= count_) {
                break;
            }
            const auto memo = static_cast<std::size_t>(stops);
            if (memo >= lastReach_.size()) {
                lastReach_.resize(memo + 1, 0);
            }
            const std::size_t guess = std::max(lastReach_[memo], i + segment * (stops - 1));
            const std::size_t end = gradientReach(i, stops, std::max(guess, shortest), shortest);
            if (end <= furthest) {
                if (++stalled == MostStalled) {
                    break;
                }
                continue;
            }
            stalled = 0;
            furthest = end;
            segment = (end - i) / static_cast<std::size_t>(stops - 1);
            lastReach_[memo] = end;
            if (end > colorReach) {
                relax(i, end, before + GradientPartLength(stops, true), stops, Color());
            }
        }
    }

    // The fewest stops, fewer than the code points, of one tag from character i to the end that
    // fits and would shorten the whole; 0 for none.
    int fewestStopsToEnd(std::size_t i, qsizetype before) {
        // The most stops under the bound: before + 10 + 8 * most < upperBound_.
        const qsizetype underBound = (upperBound_ - before - GradientTagLength - 1) / StopLength;
        const auto most = static_cast<int>(std::min(points(i, count_) - 1, underBound));
        int fails = 1; // the most stops known not to fit
        int fits = 0;  // the fewest known to fit
        for (int stops = 2; stops <= most; stops = std::min(most, 2 * stops - 1)) {
            if (gradientFits(i, count_, stops)) {
                fits = stops;
                break;
            }
            fails = stops;
            if (stops == most) {
                break;
            }
        }
        if (fits == 0) {
            return 0;
        }
        while (fits - fails > 1) {
            const int middle = fails + (fits - fails) / 2;
            if (gradientFits(i, count_, middle)) {
                fits = middle;
            } else {
                fails = middle;
            }
        }
        return fits;
    }

    // The first end at which a gradient of `stops` from character i spans two characters and
    // `points` code points: count_ + 1 where none does.
    std::size_t shortestEnd(std::size_t i, int points) const {
        const auto last = firstPoint_.begin() + static_cast<std::ptrdiff_t>(count_) + 1;
        const auto at = std::lower_bound(firstPoint_.begin() + static_cast<std::ptrdiff_t>(i) + 2,
                                         last, firstPoint_[i] + points);
        return at == last ? count_ + 1 : static_cast<std::size_t>(at - firstPoint_.begin());
    }

    // The furthest end before the end at which the gradient of `stops` from character i fits,
    // searched as if fitting were lost for good once lost: from `guess` on in doubling steps
    // while it fits or back while it does not, then halving the gap. 0 where not even
    // `shortest` fits.
    std::size_t gradientReach(std::size_t i, int stops, std::size_t guess, std::size_t shortest) {
        std::size_t fits = shortest - 1; // the furthest end known to fit, or before the first
        std::size_t fails = count_;      // the nearest end known not to, or the end
        guess = std::min(guess, count_ - 1);
        std::size_t step = 1;
        if (gradientFits(i, guess, stops)) {
            fits = guess;
            while (fits + 1 < fails) {
                const std::size_t end = std::min(fails - 1, fits + step);
                if (!gradientFits(i, end, stops)) {
                    fails = end;
                    break;
                }
                fits = end;
                step *= 2;
            }
        } else {
            fails = guess;
            while (fails > shortest) {
                const std::size_t end = fails - std::min(step, fails - shortest);
                if (gradientFits(i, end, stops)) {
                    fits = end;
                    break;
                }
                fails = end;
                step *= 2;
            }
        }
        while (fails - fits > 1) {
            const std::size_t middle = fits + (fails - fits) / 2;
            if (gradientFits(i, middle, stops)) {
                fits = middle;
            } else {
                fails = middle;
            }
        }
        return fits >= shortest ? fits : 0;
    }

    // The wanted colour, channel by channel, at a position among the code points from code
    // point `begin`: blended between the two code points around it where it falls between them.
    std::array<double, 3> wantedAt(int begin, int size, double position) const {
        const int low = std::min(static_cast<int>(Floor(position)), size - 1);
        const int high = std::min(low + 1, size - 1);
        const double fraction = position - low;
        const Rgb a = SplitRgb(pointColors_[Index(begin, low)]);
        const Rgb b = SplitRgb(pointColors_[Index(begin, high)]);
        return {a.red + fraction * (b.red - a.red), a.green + fraction * (b.green - a.green),
                a.blue + fraction * (b.blue - a.blue)};
    }

    // How far the wanted colours bow away from the straight blend between stops k and k + 1
    // (`step` code points apart), at the middle between them.
    std::array<double, 3> bowOf(int begin, int size, double step, int k) const {
        const auto from = wantedAt(begin, size, k * step);
        const auto to = wantedAt(begin, size, (k + 1) * step);
        const auto middle = wantedAt(begin, size, (k + 0.5) * step);
        return {middle[0] - (from[0] + to[0]) / 2, middle[1] - (from[1] + to[1]) / 2,
                middle[2] - (from[2] + to[2]) / 2};
    }

    // Stop k of `stops` over the `size` code points from code point `begin`: the wanted colour
    // at its position, moved toward the bow of the blends on either side by half of it (of
    // their mean where it has two), so that a blend strays as far one way at its stops as the
    // other way at its middle rather than all of it at the middle.
    Color sampleStop(int begin, int size, int stops, int k) const {
        const double step = static_cast<double>(size - 1) / (stops - 1);
        const auto wanted = wantedAt(begin, size, k * step);
        std::array<double, 3> bow{};
        double sides = 0.0;
        for (const int segment : {k - 1, k}) {
            if (segment >= 0 && segment + 1 < stops) {
                const auto segmentBow = bowOf(begin, size, step, segment);
                for (std::size_t c = 0; c < bow.size(); ++c) {
                    bow[c] += segmentBow[c];
                }
                sides += 1.0;
            }
        }
        const auto channel = [&](std::size_t c) {
            const double level = wanted[c] + bow[c] / (2.0 * sides);
            return std::clamp(static_cast<int>(RoundHalfUp(level)), 0, 255);
        };
        return Color::fromRgb(channel(0), channel(1), channel(2));
    }

    // All the stops of the gradient over characters first .. end - 1.
    void sampleStops(std::size_t first, std::size_t end, int stops, Color* out) const {
        const int begin = firstPoint_[first];
        const int size = firstPoint_[end] - begin;
        for (int k = 0; k < stops; ++k) {
            out[k] = sampleStop(begin, size, stops, k);
        }
    }

    bool pointFits(const Color* stops, int count, double multiplier, int begin, int index) {
        const Color model = SpreadColor(stops, count, multiplier, index);
        const std::size_t point = Index(begin, index);
        return model == pointColors_[point].channelsOnly() || near(labs_(model), pointLabs_[point]);
    }

    // Whether every code point of characters first .. end - 1 under the gradient tag of `stops`
    // stops lies within the tolerance. The points halfway between stops, where a blend strays
    // furthest from a curve, go first, each stop taken only once a point needs it: most tags
    // tried fail early.
    bool gradientFits(std::size_t first, std::size_t end, int stops) {
        const int begin = firstPoint_[first];
        const int size = firstPoint_[end] - begin;
        if (size < 2 || size < stops) {
            return false;
        }
        stopBuffer_.resize(static_cast<std::size_t>(stops));
        Color* colors = stopBuffer_.data();
        colors[0] = sampleStop(begin, size, stops, 0);
        const double multiplier = static_cast<double>(stops - 1) / (size - 1);
        for (int k = 0; k + 1 < stops; ++k) {
            colors[k + 1] = sampleStop(begin, size, stops, k + 1);
            // Strictly between stops k and k + 1, as there are more points than stops.
            const auto middle = static_cast<int>(RoundHalfUp((k + 0.5) * (size - 1) / (stops - 1)));
            if (!pointFits(colors, stops, multiplier, begin, middle)) {
                return false;
            }
        }
        for (int index = 0; index < size; ++index) {
            if (!pointFits(colors, stops, multiplier, begin, index)) {
                return false;
            }
        }
        return true;
    }

    // Stop counts in a row that reach no further before a boundary tries no more.
    static constexpr int MostStalled = 2;

    std::size_t count_;
    std::span<const Color> colors_;
    double limit_ = 0.0;
    double nearSquared_ = 0.0;
    double farSquared_ = 0.0;
    OkLabCache labs_;
    std::vector<int> firstPoint_;    // per character, then the number of code points
    std::vector<Color> pointColors_; // per code point: its character's colour
    std::vector<OkLab> pointLabs_;
    std::vector<std::size_t> runFirst_; // per run of equal colours, then count_
    std::vector<OkLab> runLabs_;
    std::vector<std::size_t> runOf_; // per character
    std::vector<std::size_t> reach_; // per run
    std::vector<Color> reachColor_;
    std::vector<int> fewestTags_; // per run, then 0
    qsizetype upperBound_ = 0;
    std::vector<qsizetype> best_;
    std::vector<Step> back_;
    std::vector<Color> stopBuffer_;
    std::vector<std::size_t> lastReach_; // per stop count, its furthest end from a boundary before
};

} // namespace

Color GradientTagColor(std::span<const Color> stops, int index, int size) {
    const int count = static_cast<int>(stops.size());
    const double multiplier = size == 1 ? 0.0 : static_cast<double>(count - 1) / (size - 1);
    return SpreadColor(stops.data(), count, multiplier, index);
}

std::vector<GradientTagPart> FitGradientTags(std::span<const QStringView> characters,
                                             std::span<const Color> colors, double tolerance) {
    return Fitter(characters, colors, tolerance).fit();
}

qsizetype GradientTagOverhead(std::span<const GradientTagPart> parts) {
    qsizetype length = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        const int stops = static_cast<int>(parts[p].stops.size());
        length += stops >= 2 ? GradientPartLength(stops, p + 1 < parts.size()) : ColorTagLength;
    }
    return length;
}

} // namespace tintlex
