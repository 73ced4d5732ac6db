#include "ui/widgets/button_pictures.h"

#include "platform/system_colors.h"

#include <QEvent>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

namespace tintlex {

QPixmap TrianglePicture(QSize size, Pointing pointing) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(InkColor());
    // Twice as high as it is wide, centred, a pixel of margin all round.
    const int height = std::min(size.height() - 2, (size.width() - 2) * 2) / 2 * 2;
    const int width = height / 2;
    const int x = (size.width() - width) / 2;
    const int y = (size.height() - height) / 2;
    QPolygon triangle;
    if (pointing == Pointing::Left) {
        triangle << QPoint(x, y + width) << QPoint(x + width, y) << QPoint(x + width, y + height);
    } else {
        triangle << QPoint(x + width, y + width) << QPoint(x, y) << QPoint(x, y + height);
    }
    painter.drawPolygon(triangle);
    return picture;
}

QPixmap SwapArrowsPicture() {
    QPixmap picture(15, 11);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(InkColor());
    // Upper arrow pointing right.
    painter.drawLine(0, 2, 13, 2);
    painter.drawLine(11, 0, 13, 2);
    painter.drawLine(11, 4, 13, 2);
    // Lower arrow pointing left.
    painter.drawLine(1, 8, 14, 8);
    painter.drawLine(1, 8, 3, 6);
    painter.drawLine(1, 8, 3, 10);
    return picture;
}

namespace {

// A push button whose picture is drawn again when the palette changes.
class PictureButtonWidget : public QPushButton {
public:
    PictureButtonWidget(QWidget* parent, std::function<QPixmap()> draw)
        : QPushButton(parent), draw_(std::move(draw)) {
        const QPixmap picture = draw_();
        setIcon(QIcon(picture));
        setIconSize(picture.size());
    }

protected:
    bool event(QEvent* event) override {
        // A button with a style sheet of its own hears of the application's palette only.
        if (event->type() == QEvent::PaletteChange ||
            event->type() == QEvent::ApplicationPaletteChange) {
            setIcon(QIcon(draw_()));
        }
        return QPushButton::event(event);
    }

private:
    std::function<QPixmap()> draw_;
};

// A one-pixel line in a colour of the desktop's, as the palette has it now.
class SeparatorLineWidget : public QWidget {
public:
    SeparatorLineWidget(QWidget* parent, SystemColor color) : QWidget(parent), color_(color) {}

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter(this).fillRect(rect(), SystemColorOf(color_));
    }

private:
    SystemColor color_;
};

} // namespace

QPushButton* PictureButton(QWidget* parent, std::function<QPixmap()> draw) {
    auto* button = new PictureButtonWidget(parent, std::move(draw));
    button->setFocusPolicy(Qt::TabFocus);
    // The style's focus ring hardly shows on a button this small: a frame in the highlight
    // colour does. Without the focus the style draws the button as ever.
    button->setStyleSheet(
        QStringLiteral("QPushButton:focus { border: 2px solid palette(highlight); }"));
    return button;
}

QWidget* SeparatorLine(QWidget* parent, int x, int y, int length, SystemColor color) {
    auto* line = new SeparatorLineWidget(parent, color);
    line->setGeometry(x, y, length, 1);
    return line;
}

} // namespace tintlex
