#pragma once

// Small hooks on another widget's events, for handlers that need a moment Qt gives no signal
// for.

#include <functional>

class QKeyEvent;
class QWidget;

namespace tintlex {

/// Runs `action` whenever `widget` takes the focus, and once more after the press that gave it
/// the focus by a click: focus by a click arrives before the press, and a line edit's own press
/// handling then puts the caret where the click was, undoing what `action` selected.
void OnFocusIn(QWidget* widget, std::function<void()> action);

/// Offers each key pressed in `widget` to `swallow` first; a key it returns true for never
/// reaches the widget.
void FilterKeys(QWidget* widget, std::function<bool(const QKeyEvent& key)> swallow);

} // namespace tintlex
