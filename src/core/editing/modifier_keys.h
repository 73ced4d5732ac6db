#pragma once

// The modifier keys the tool tells apart, in presses and in keys: Shift, Ctrl and Alt. Meta
// changes nothing, and neither does the flag Qt sets on every key of the numeric keypad, so
// the keypad's arrows step as the others do.

#include <Qt>

namespace tintlex {

/// Which of Shift, Ctrl and Alt are held among `modifiers`, the other flags left out.
constexpr Qt::KeyboardModifiers HeldModifierKeys(Qt::KeyboardModifiers modifiers) {
    return modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

} // namespace tintlex
