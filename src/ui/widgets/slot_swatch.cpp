#include "ui/widgets/slot_swatch.h"

#include "ui/widgets/arrow_focus.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace tintlex {

SlotSwatch::SlotSwatch(ColorSlot slot, QWidget* parent)
    : PictureBox(Border::None, parent), slot_(slot), caption_(new QLabel(this)) {
    setAcceptDrops(true);
    // The caption keeps its own tooltip, so it takes the pointer's events: its presses are
    // caught here, before the label sees them.
    caption_->installEventFilter(this);
}

void SlotSwatch::mousePressEvent(QMouseEvent* event) {
    PictureBox::mousePressEvent(event);
    dragStart_.pressed(*event);
    Q_EMIT picked(slot_, event->button());
}

void SlotSwatch::mouseMoveEvent(QMouseEvent* event) {
    PictureBox::mouseMoveEvent(event);
    // Held and moved far enough, the left button drags the slot's colour away.
    if (dragStart_.startsAt(*event)) {
        DragColorData(this, ColorMimeData(background()));
    }
}

void SlotSwatch::mouseReleaseEvent(QMouseEvent* event) {
    PictureBox::mouseReleaseEvent(event);
    dragStart_.forget();
}

void SlotSwatch::dragEnterEvent(QDragEnterEvent* event) {
    if (event->source() != this && ColorOfMimeData(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void SlotSwatch::dragMoveEvent(QDragMoveEvent* event) {
    if (event->source() != this && ColorOfMimeData(*event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void SlotSwatch::dropEvent(QDropEvent* event) {
    const std::optional<QColor> color = ColorOfMimeData(*event->mimeData());
    if (event->source() == this || !color) {
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    Q_EMIT colorDropped(slot_, *color);
}

void SlotSwatch::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        Q_EMIT picked(slot_, Qt::LeftButton);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down: {
        // Taken at either end too, so that the arrows never leave the slots.
        event->accept();
        const auto at = std::find(readingOrder_.begin(), readingOrder_.end(), this);
        if (at != readingOrder_.end()) {
            const bool back = event->key() == Qt::Key_Left || event->key() == Qt::Key_Up;
            MoveFocusAlong(readingOrder_, static_cast<int>(at - readingOrder_.begin()),
                           back ? -1 : 1);
        }
        return;
    }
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
