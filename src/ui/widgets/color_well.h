#pragma once

// The palette window's colour well: a sunken picture box painted in the colour the
// hexadecimal field names. The pointer works it as a picture box (pressed and moved); the
// keyboard as it works a palette cell: Space or Enter as a press of the left button would
// (Shift+Enter as Shift with the left button), the menu key or Shift+F10 as the right button
// would. A click leaves the focus where it was; Tab brings it. While the well has the focus,
// light and dark rings inside its border show it; without it the well looks as it always
// has. A screen reader sees a button whose actions are the left and the right button's.

#include "ui/widgets/button_keys.h"
#include "ui/widgets/picture_box.h"

namespace tintlex {

class ColorWell : public PictureBox {
    Q_OBJECT

public:
    explicit ColorWell(QWidget* parent);

Q_SIGNALS:
    /// A key or a screen reader used the well as a press of `button` with `modifiers` would.
    void used(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ButtonKeys buttonKeys_;
};

} // namespace tintlex
