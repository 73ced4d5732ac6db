#include "core/gradient/gradient_settings.h"

#include "core/text/sample_text.h"

namespace tintlex {

int MinimumLength(GradientKind kind) {
    return kind == ThreeColor ? 5 : 3;
}

bool TextLongEnough(const QString& text, GradientKind kind) {
    const int minimum = MinimumLength(kind);
    // Nothing shorter in code units can hold enough characters; skip the boundary search.
    return text.size() >= minimum && CharacterCount(text, minimum) >= minimum;
}

} // namespace tintlex
