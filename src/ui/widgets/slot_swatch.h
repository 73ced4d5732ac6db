#pragma once

// The swatch of one colour slot: a picture box painted in the slot's colour, with the slot's
// caption laid over it. A press of any mouse button on the swatch or its caption picks the
// slot, and so do Space and Enter while the swatch has the focus (as the left button would).
// The arrows move the focus among the swatches shown, in the order the eye reads them.

#include "core/gradient/gradient_settings.h"
#include "ui/widgets/color_drag.h"
#include "ui/widgets/picture_box.h"

#include <QLabel>
#include <array>
#include <optional>

namespace tintlex {

class SlotSwatch : public PictureBox {
    Q_OBJECT

public:
    SlotSwatch(ColorSlot slot, QWidget* parent);

    ColorSlot slot() const { return slot_; }
    /// The caption over the swatch; the window gives it its text and place.
    QLabel* caption() const { return caption_; }
    /// The swatches the arrows move among, in reading order, this one among them: left and up
    /// go back, right and down on.
    void setReadingOrder(const std::array<SlotSwatch*, SlotCount>& swatches) {
        readingOrder_ = swatches;
    }

Q_SIGNALS:
    /// The slot was picked with `button`: a press on the swatch or its caption, or Space or
    /// Enter (the left button).
    void picked(ColorSlot slot, Qt::MouseButton button);
    /// A colour was dropped on the slot: from another slot, the palette or another program.
    void colorDropped(ColorSlot slot, QColor color);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ColorSlot slot_;
    QLabel* caption_;
    std::array<SlotSwatch*, SlotCount> readingOrder_{};
    DragStart dragStart_; // the left button down, until a drag starts
};

} // namespace tintlex
