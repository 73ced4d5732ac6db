#include "core/session/gradient_state.h"

namespace tintlex {

bool SameGradient(const GradientState& a, const GradientState& b) {
    return a.colors == b.colors && a.kind == b.kind && a.patternByKind == b.patternByKind &&
           a.stops == b.stops && a.stopsUsed == b.stopsUsed && a.palette == b.palette;
}

} // namespace tintlex
