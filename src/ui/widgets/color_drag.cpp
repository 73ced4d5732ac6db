#include "ui/widgets/color_drag.h"

#include "core/color/css_color.h"
#include "platform/qt_color.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>
#include <QPixmap>
#include <QWidget>

namespace tintlex {

std::unique_ptr<QMimeData> ColorMimeData(const QColor& color) {
    auto data = std::make_unique<QMimeData>();
    data->setColorData(color);
    data->setText(color.name().toUpper());
    return data;
}

std::optional<QColor> ColorOfMimeData(const QMimeData& data) {
    if (data.hasColor()) {
        // Only an opaque colour: a transparent one has no colour of its own to show (as the
        // colour field refuses a CSS colour with an alpha below 1).
        const auto color = qvariant_cast<QColor>(data.colorData());
        return color.isValid() && color.alpha() == 255 ? std::optional(color) : std::nullopt;
    }
    if (!data.hasText()) {
        return std::nullopt;
    }
    const QString text = data.text().trimmed();
    if (text.size() > 64) {
        return std::nullopt; // a passage of text, not a colour
    }
    QString unread;
    const std::optional<Color> color = TypedColor(text, &unread);
    return color ? std::optional(ToQColor(*color)) : std::nullopt;
}

void DragColorData(QWidget* source, std::unique_ptr<QMimeData> data) {
    QPixmap chip(16, 16);
    chip.fill(qvariant_cast<QColor>(data->colorData()));
    auto* drag = new QDrag(source);
    drag->setMimeData(data.release());
    drag->setPixmap(chip);
    drag->exec(Qt::CopyAction);
}

void DragStart::pressed(const QMouseEvent& event) {
    if (event.button() == Qt::LeftButton) {
        from_ = event.position().toPoint();
    } else {
        from_.reset();
    }
}

bool DragStart::startsAt(const QMouseEvent& event) {
    if (!from_ || !(event.buttons() & Qt::LeftButton) ||
        (event.position().toPoint() - *from_).manhattanLength() <
            QApplication::startDragDistance()) {
        return false;
    }
    from_.reset();
    return true;
}

} // namespace tintlex
