#include "ui/widgets/picture_box.h"

#include "platform/system_colors.h"
#include "ui/widgets/accessible_tree.h"

#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tintlex {
namespace {

// A picture box as a screen reader sees it: its role and name, the value it shows, a radio
// button's check and a slider's number.
class PictureBoxAccessible : public TreeAccessible, public QAccessibleValueInterface {
public:
    explicit PictureBoxAccessible(PictureBox* box)
        : TreeAccessible(box, box->accessibleRole()), box_(box) {}

    QString text(QAccessible::Text which) const override {
        if (which == QAccessible::Value) {
            return box_->accessibleValue();
        }
        return TreeAccessible::text(which);
    }

    // Told by the window after the box is made, so asked each time.
    QAccessible::Role role() const override { return box_->accessibleRole(); }

    QAccessible::State state() const override {
        QAccessible::State state = TreeAccessible::state();
        if (role() == QAccessible::RadioButton) {
            state.checkable = true;
            state.checked = box_->accessibleChecked();
        }
        return state;
    }

    int childCount() const override { return isOneControl() ? 0 : TreeAccessible::childCount(); }
    QAccessibleInterface* child(int index) const override {
        return isOneControl() ? nullptr : TreeAccessible::child(index);
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface && role() == QAccessible::Slider) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return TreeAccessible::interface_cast(type);
    }

    QVariant currentValue() const override { return box_->accessibleValue().toInt(); }
    void setCurrentValue(const QVariant& /*value*/) override {} // the field beside it sets it
    QVariant maximumValue() const override { return box_->accessibleMaximum(); }
    QVariant minimumValue() const override { return box_->accessibleMinimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    bool isOneControl() const {
        return role() == QAccessible::Button || role() == QAccessible::RadioButton ||
               role() == QAccessible::Slider;
    }

    PictureBox* box_;
};

QAccessibleInterface* PictureBoxInterface(QWidget* widget) {
    return new PictureBoxAccessible(static_cast<PictureBox*>(widget));
}

} // namespace

PictureBox::PictureBox(Border border, QWidget* parent)
    : QWidget(parent), border_(border), client_(new QWidget(this)) {
    setMouseTracking(true);
    // The box itself reports every press and move over its drawing area.
    client_->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only a frame for the children of the drawing area: they stand in its place.
    FoldForScreenReaders(client_);
    RegisterAccessible(staticMetaObject, PictureBoxInterface);
}

void PictureBox::setAccessibleChecked(bool checked) {
    if (checked == accessibleChecked_) {
        return;
    }
    accessibleChecked_ = checked;
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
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

void PictureBox::paintBands(std::span<const Color> colors, int bandWidth) {
    QImage& kept = image();
    const int width = kept.width();
    if (kept.height() == 0 || bandWidth <= 0) {
        return;
    }
    // The first row band by band, then copied to the rows below: the pixels a painter's
    // opaque rectangles give an RGB32 image.
    auto* row = reinterpret_cast<QRgb*>(kept.scanLine(0));
    int x = 0;
    for (const Color color : colors) {
        if (x >= width) {
            break;
        }
        const Rgb rgb = SplitRgb(color);
        const int end = std::min(x + bandWidth, width);
        std::fill(row + x, row + end, qRgb(rgb.red, rgb.green, rgb.blue));
        x = end;
    }
    for (int y = 1; y < kept.height(); ++y) {
        std::copy(row, row + x, reinterpret_cast<QRgb*>(kept.scanLine(y)));
    }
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
