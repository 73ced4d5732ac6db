#include "ui/widgets/button_keys.h"

#include <QAccessibleActionInterface>

namespace tintlex {

QStringList ButtonKeyBindings(const QString& action) {
    if (action == QAccessibleActionInterface::pressAction()) {
        return {QStringLiteral("Enter"), QStringLiteral("Space")};
    }
    if (action == QAccessibleActionInterface::showMenuAction()) {
        return {QStringLiteral("Shift+Enter"), QStringLiteral("Menu"), QStringLiteral("Shift+F10")};
    }
    return {};
}

QStringList MenuButtonKeyBindings(const QString& action, const QString& otherPressAction) {
    if (action == QAccessibleActionInterface::pressAction()) {
        return ButtonKeyBindings(action);
    }
    if (action == otherPressAction) {
        return {QStringLiteral("Shift+Enter")};
    }
    if (action == QAccessibleActionInterface::showMenuAction()) {
        return {QStringLiteral("Menu"), QStringLiteral("Shift+F10")};
    }
    return {};
}

std::optional<ButtonPress> ButtonKeys::pressOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ButtonPress{Qt::LeftButton, modifiers};
    case Qt::Key_Menu:
        menuKeyDown_ = true;
        return ButtonPress{Qt::RightButton, Qt::NoModifier};
    case Qt::Key_F10:
        if (modifiers != Qt::ShiftModifier) {
            return std::nullopt;
        }
        return ButtonPress{Qt::RightButton, Qt::NoModifier};
    default:
        return std::nullopt;
    }
}

void ButtonKeys::released(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Menu) {
        menuKeyDown_ = false;
    }
}

std::optional<ButtonPress> ButtonKeys::pressOfMenuRequest() {
    const bool followsTheKey = menuKeyDown_;
    menuKeyDown_ = false;
    if (followsTheKey) {
        return std::nullopt;
    }
    return ButtonPress{Qt::RightButton, Qt::NoModifier};
}

std::optional<ButtonPress> ButtonKeys::pressOfMenuEvent(QContextMenuEvent& event) {
    if (event.reason() != QContextMenuEvent::Keyboard) {
        event.ignore();
        return std::nullopt;
    }
    event.accept();
    return pressOfMenuRequest();
}

} // namespace tintlex
