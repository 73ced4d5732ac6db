#include "ui/widgets/slot_swatch.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace tintlex {

SlotSwatch::SlotSwatch(ColorSlot slot, QWidget* parent)
    : PictureBox(Border::None, parent), slot_(slot), caption_(new QLabel(this)) {
    // The caption keeps its own tooltip, so it takes the pointer's events: its presses are
    // caught here, before the label sees them.
    caption_->installEventFilter(this);
}

void SlotSwatch::mousePressEvent(QMouseEvent* event) {
    PictureBox::mousePressEvent(event);
    Q_EMIT picked(slot_, event->button());
}

void SlotSwatch::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        Q_EMIT picked(slot_, Qt::LeftButton);
        return;
    default:
        PictureBox::keyPressEvent(event);
        return;
    }
}

bool SlotSwatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == caption_ && event->type() == QEvent::MouseButtonPress) {
        Q_EMIT picked(slot_, static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    return PictureBox::eventFilter(watched, event);
}

} // namespace tintlex
