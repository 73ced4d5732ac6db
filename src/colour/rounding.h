#pragma once

// The rounding rules of the whole tool, each written once. Every conversion from a real
// number to a whole number in the colour and gradient code goes through one of these.

#include <cstdint>

namespace tintlex {

/// The largest integer not above x, for the small magnitudes of colour arithmetic
/// (|x| < 2^53). Plain arithmetic, as the library call costs more than the colour maths.
inline double Floor(double x) {
    const auto truncated = static_cast<double>(static_cast<std::int64_t>(x));
    return truncated > x ? truncated - 1.0 : truncated;
}

/// Nearest integer, an exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4), for
/// |x| < 2^51. Adding 1.5 * 2^52 leaves no fraction bits, so the processor rounds the sum in
/// its default mode, to nearest with ties to even (the tool never changes the mode); taking the
/// constant away again is exact. No branch: the conversions run per character.
inline double RoundHalfEven(double x) {
    constexpr double shift = 6755399441055744.0;
    return (x + shift) - shift;
}

/// Nearest integer, an exact half going up: floor(x + 0.5), added in double precision.
inline double RoundHalfUp(double x) {
    return Floor(x + 0.5);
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
