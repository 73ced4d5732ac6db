#pragma once

// The swatch of one colour slot: a picture box painted in the slot's colour, with the slot's
// caption laid over it. A press of any mouse button on the swatch or its caption picks the
// slot, and so do Space and Enter while the swatch has the focus (as the left button would).

#include "core/gradient/gradient_settings.h"
#include "ui/widgets/picture_box.h"

#include <QLabel>

namespace tintlex {

class SlotSwatch : public PictureBox {
    Q_OBJECT

public:
    SlotSwatch(ColorSlot slot, QWidget* parent);

    ColorSlot slot() const { return slot_; }
    /// The caption over the swatch; the window gives it its text and place.
    QLabel* caption() const { return caption_; }

Q_SIGNALS:
    /// The slot was picked with `button`: a press on the swatch or its caption, or Space or
    /// Enter (the left button).
    void picked(ColorSlot slot, Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ColorSlot slot_;
    QLabel* caption_;
};

} // namespace tintlex
