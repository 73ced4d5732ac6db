#include "ui/widgets/cursor_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace tintlex {
namespace {

QPixmap Canvas() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

QCursor DropperCursor() {
    QPixmap picture = Canvas();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    // The glass tube from the tip at (4, 26) up and to the right, and the rubber bulb.
    painter.setBrush(Qt::white);
    painter.drawPolygon(
        QPolygon({QPoint(4, 26), QPoint(6, 20), QPoint(17, 9), QPoint(21, 13), QPoint(10, 24)}));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRect(18, 3, 10, 10));
    painter.drawLine(15, 8, 22, 15);
    painter.end();
    return QCursor(picture, 4, 26);
}

QCursor BucketCursor() {
    QPixmap picture = Canvas();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    // A tipped bucket pouring from its lip at (7, 22).
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygon({QPoint(8, 21), QPoint(18, 8), QPoint(28, 16), QPoint(20, 27)}));
    painter.drawArc(QRect(13, 4, 14, 10), 0, 180 * 16);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygon({QPoint(7, 22), QPoint(10, 20), QPoint(8, 27), QPoint(6, 28)}));
    painter.end();
    return QCursor(picture, 7, 22);
}

} // namespace tintlex
