#include "ui/widgets/picture_box.h"

#include "platform/system_colors.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tintlex {
namespace {

// A picture box as a screen reader sees it: its role and name, and the value it shows.
class PictureBoxAccessible : public QAccessibleWidget {
public:
    explicit PictureBoxAccessible(PictureBox* box)
        : QAccessibleWidget(box, box->accessibleRole()), box_(box) {}

    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Value) {
            return box_->accessibleValue();
        }
        return QAccessibleWidget::text(which);
    }

private:
    PictureBox* box_;
};

QAccessibleInterface* PictureBoxInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(PictureBox::staticMetaObject.className()) &&
        object->isWidgetType()) {
        return new PictureBoxAccessible(static_cast<PictureBox*>(object));
    }
    return nullptr;
}

} // namespace

PictureBox::PictureBox(Border border, QWidget* parent)
    : QWidget(parent), border_(border), client_(new QWidget(this)) {
    setMouseTracking(true);
    // The box itself reports every press and move over its drawing area.
    client_->setAttribute(Qt::WA_TransparentForMouseEvents);
    static const bool accessibleInstalled = [] {
        QAccessible::installFactory(PictureBoxInterface);
        return true;
    }();
    Q_UNUSED(accessibleInstalled);
}

void PictureBox::setAccessibleValue(const QString& value) {
    if (value == accessibleValue_) {
        return;
    }
    accessibleValue_ = value;
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, value);
        QAccessible::updateAccessibility(&changed);
    }
}

QPointF PictureBox::drawingPosition(const QMouseEvent* event) const {
    const auto border = static_cast<qreal>(borderWidth());
    return event->position() - QPointF(border, border);
}

void PictureBox::takeFocusShownBy(PictureBox* focusRim) {
    setFocusPolicy(Qt::StrongFocus);
    focusRim_ = focusRim;
    focusRim->focusShown_ = this;
}

void PictureBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (focusRim_ != nullptr) {
        focusRim_->update();
    }
}

void PictureBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (focusRim_ != nullptr) {
        focusRim_->update();
    }
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    Q_EMIT pressed(event->button(), event->modifiers(), drawingPosition(event));
}

void PictureBox::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT moved(event->buttons(), event->modifiers(), drawingPosition(event));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    Q_EMIT released(event->button(), event->modifiers(), drawingPosition(event));
}

void PictureBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && !background_) {
        update();
    }
    QWidget::changeEvent(event);
}

QColor PictureBox::background() const {
    return background_.value_or(SystemColorOf(SystemColor::ButtonFace));
}

void PictureBox::setBackground(const QColor& color) {
    if (color == background_) {
        return;
    }
    background_ = color;
    update();
}

QSize PictureBox::innerSize() const {
    const int border = borderWidth();
    return size().shrunkBy({border, border, border, border});
}

QImage& PictureBox::image() {
    if (image_.size() != innerSize()) {
        image_ = QImage(innerSize(), QImage::Format_RGB32);
        image_.fill(background());
    }
    return image_;
}

void PictureBox::refresh() {
    update();
}

void PictureBox::resizeEvent(QResizeEvent* /*event*/) {
    const int border = borderWidth();
    client_->setGeometry(border, border, innerSize().width(), innerSize().height());
}

void PictureBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const int border = borderWidth();
    const QRect inner(border, border, innerSize().width(), innerSize().height());
    painter.fillRect(inner, background());
    if (!image_.isNull()) {
        painter.drawImage(inner.topLeft(), image_);
    }
    if (border_ == Border::Sunken) {
        // Outer ring: shadow above and left, highlight below and right; inner ring: dark
        // shadow above and left, button face below and right.
        const QRect outer = rect();
        const auto ring = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
            painter.setPen(topLeft);
            painter.drawLine(r.topLeft(), r.topRight() - QPoint(1, 0));
            painter.drawLine(r.topLeft(), r.bottomLeft() - QPoint(0, 1));
            painter.setPen(bottomRight);
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        };
        ring(outer, SystemColorOf(SystemColor::ButtonShadow),
             SystemColorOf(SystemColor::Highlight3D));
        ring(outer.adjusted(1, 1, -1, -1), SystemColorOf(SystemColor::DarkShadow3D),
             SystemColorOf(SystemColor::ButtonFace));
    }
    if (focusShown_ != nullptr && focusShown_->hasFocus()) {
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace tintlex
