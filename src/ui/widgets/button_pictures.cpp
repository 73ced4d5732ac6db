#include "ui/widgets/button_pictures.h"

#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace tintlex {

QPixmap TrianglePicture(QSize size, Pointing pointing) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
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
    painter.setPen(Qt::black);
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

QPushButton* PictureButton(QWidget* parent, const QPixmap& picture) {
    auto* button = new QPushButton(parent);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setFocusPolicy(Qt::TabFocus);
    // The style's focus ring hardly shows on a button this small: a frame in the highlight
    // colour does. Without the focus the style draws the button as ever.
    button->setStyleSheet(
        QStringLiteral("QPushButton:focus { border: 2px solid palette(highlight); }"));
    return button;
}

QWidget* SeparatorLine(QWidget* parent, int x, int y, int length, const QColor& color) {
    auto* line = new QWidget(parent);
    line->setGeometry(x, y, length, 1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    return line;
}

} // namespace tintlex
