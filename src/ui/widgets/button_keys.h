#pragma once

// The keys that stand for the mouse on a control that a click uses (a palette cell, the colour
// well): Space and Enter as a press of the left button, with the modifiers held (Shift+Enter
// as Shift with the left button), the menu key and Shift+F10 as the right button's (only they
// give the right button, so a control with a menu of its own opens it for that press). A
// platform follows the menu key's press with a menu request, or sends the request in its
// place: the right button's press once either way.

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QStringList>
#include <optional>

namespace tintlex {

/// The mouse button a key stands for, with the modifiers it holds.
struct ButtonPress {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
};

/// The keys a screen reader names for a press action (the left button's) and a show-menu
/// action (the right button's) of such a control; none for any other action.
QStringList ButtonKeyBindings(const QString& action);

/// The same for such a control whose menu keys open a menu of what its presses do (a palette
/// cell): the press action's keys, Shift+Enter for `otherPressAction` (the right button's
/// press), the menu key and Shift+F10 for the show-menu action; none for any other action.
QStringList MenuButtonKeyBindings(const QString& action, const QString& otherPressAction);

class ButtonKeys {
public:
    /// The press that a key pressed stands for; nothing for any other key.
    std::optional<ButtonPress> pressOf(const QKeyEvent& event);
    /// A key came up.
    void released(const QKeyEvent& event);
    /// A menu request from the keyboard: the right button's press, or nothing when it follows
    /// the menu key's press, already used.
    std::optional<ButtonPress> pressOfMenuRequest();
    /// A context menu event: from the keyboard, taken and the press it stands for (as
    /// pressOfMenuRequest); from the mouse, left to the parent (the right button's press was
    /// the mouse's own) and nothing.
    std::optional<ButtonPress> pressOfMenuEvent(QContextMenuEvent& event);

private:
    bool menuKeyDown_ = false; // its press was used: the menu request that follows is the same
};

} // namespace tintlex
