#pragma once

// The rounding rules of the whole tool, each written once. Every conversion from a real
// number to a whole number in the colour and gradient code goes through one of these.

#include <cstdint>

namespace tintlex {

// From 2^52 on every double is a whole number.
inline constexpr double AllWhole = 4503599627370496.0;

/// The largest integer not above x. Plain arithmetic for the small magnitudes of colour
/// arithmetic, as the library call costs more than the colour maths; x itself where it is
/// already whole, infinite or not a number.
inline double Floor(double x) {
    if (!(x > -AllWhole && x < AllWhole)) {
        return x;
    }
    const auto truncated = static_cast<double>(static_cast<std::int64_t>(x));
    return truncated > x ? truncated - 1.0 : truncated;
}

/// Nearest integer, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
/// Below 2^51, adding 1.5 * 2^52 leaves no fraction bits, so the processor rounds the sum in
/// its default mode, to nearest with ties to even (the tool never changes the mode), and
/// taking the constant away again is exact: no branch, as the conversions run per character.
inline double RoundHalfEven(double x) {
    constexpr double shift = 6755399441055744.0;
    constexpr double exactBelow = AllWhole / 2;
    if (x > -exactBelow && x < exactBelow) {
        return (x + shift) - shift; // RoundHalfEvenSmall
    }
    const double lower = Floor(x);
    const double fraction = x - lower; // 0 or a half up here, and 0 for whole, infinite, NaN
    if (!(fraction == 0.5)) {
        return fraction > 0.5 ? lower + 1.0 : lower;
    }
    return lower * 0.5 == Floor(lower * 0.5) ? lower : lower + 1.0;
}

/// RoundHalfEven for |x| below 2^51, as colour levels always are: the sum alone, no branch.
inline double RoundHalfEvenSmall(double x) {
    constexpr double shift = 6755399441055744.0;
    return (x + shift) - shift;
}

/// Nearest integer, an exact half going up: floor(x + 0.5), added in double precision.
inline double RoundHalfUp(double x) {
    return Floor(x + 0.5);
}

/// Nearest integer, an exact half going away from zero (2.5 -> 3, -2.5 -> -3), as a whole
/// number, for |x| below 2^52. The fraction after truncation is exact there, so no library call.
inline std::int64_t RoundHalfAwaySmall(double x) {
    const auto truncated = static_cast<std::int64_t>(x);
    const double fraction = x - static_cast<double>(truncated);
    return truncated + (fraction >= 0.5 ? 1 : 0) - (fraction <= -0.5 ? 1 : 0);
}

/// The per-step change of a gradient run: the exact quotient rounded once to single precision.
/// Both operands are exact in float, so one float division rounds the true quotient correctly.
inline float SingleStep(int difference, int divisor) {
    return static_cast<float>(difference) / static_cast<float>(divisor);
}

/// Value of step i of a run: i times the single-precision step plus the start, in double
/// precision (doing this in float loses the last unit on some runs).
inline double StepValue(int i, float step, double start) {
    return static_cast<double>(i) * static_cast<double>(step) + start;
}

} // namespace tintlex
