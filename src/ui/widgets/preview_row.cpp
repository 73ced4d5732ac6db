#include "ui/widgets/preview_row.h"

#include "platform/qt_color.h"
#include "ui/widgets/accessible_tree.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace tintlex {

PreviewRow::PreviewRow(QWidget* parent, QWidget* tooltipWidget)
    : QWidget(parent), measure_(new QLabel(this)), tooltipWidget_(tooltipWidget) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
    parent->installEventFilter(this); // follows its size
    measure_->hide();
    HideFromScreenReaders(measure_);
    font_ = measure_->font();
    tooltipWidget_->installEventFilter(this);
}

void PreviewRow::setRowFont(const QFont& font) {
    if (font == font_ && font.resolveMask() == font_.resolveMask()) {
        return;
    }
    font_ = font;
    QFont upright = font;
    // Slanted characters keep the advances of the upright ones; the underline is ours.
    upright.setItalic(false);
    upright.setUnderline(false);
    measure_->setFont(upright);
    sizes_.clear();
    for (Character& character : characters_) {
        character.size = measure(character.text);
    }
    update();
}

QSize PreviewRow::measure(const QString& text) {
    if (const auto found = sizes_.constFind(text); found != sizes_.constEnd()) {
        return *found;
    }
    measure_->setText(text);
    measure_->adjustSize();
    const QSize size = measure_->size();
    sizes_.insert(text, size);
    return size;
}

void PreviewRow::setCharacter(int index, QStringView text) {
    Character& character = characters_[slot(index)];
    // A rebuild mostly sets the texts the row already has: compared first, copied only when new.
    if (character.text != text || !character.size.isValid()) {
        character.text = text.toString();
        character.size = measure(character.text);
    }
}

void PreviewRow::setHint(const QString& hint, const QColor& color) {
    if (hint != hint_ || color != hintColor_) {
        hint_ = hint;
        hintColor_ = color;
        update();
    }
}

void PreviewRow::showCharacters(int count) {
    shown_ = std::clamp(count, 0, Capacity);
    update();
}

int PreviewRow::characterAt(QPoint position) const {
    for (int i = 0; i < shown_; ++i) {
        const Character& character = characters_[slot(i)];
        if (QRect(QPoint(character.left, 0), character.size).contains(position)) {
            return i;
        }
    }
    return -1;
}

void PreviewRow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (shown_ == 0) {
        if (!hint_.isEmpty()) {
            painter.setPen(hintColor_);
            painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter, hint_);
        }
        return;
    }
    QFont drawn = font_;
    drawn.setUnderline(false);
    painter.setFont(drawn);
    const QFontMetrics metrics(drawn);
    const bool italic = font_.italic();
    // Where the font would put the underline lies below the row for some fonts: keep the line
    // on the row's last pixels then.
    const int lineWidth = std::max(1, metrics.lineWidth());
    const int underlineTop =
        std::min(metrics.ascent() + metrics.underlinePos(), height() - lineWidth);
    for (int i = 0; i < shown_; ++i) {
        const Character& character = characters_[slot(i)];
        const QRect box(QPoint(character.left, 0), character.size);
        // A slanted character leans past its advance, as in a browser; an upright one is
        // kept to its box, as a label of its own keeps it.
        if (!italic && !box.intersects(event->rect())) {
            continue;
        }
        painter.setClipRect(box, italic ? Qt::NoClip : Qt::ReplaceClip);
        painter.setClipping(!italic);
        const QColor color = ToQColor(character.color);
        painter.setPen(color);
        const int flags =
            static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter) | Qt::TextExpandTabs |
            (character.text.isRightToLeft() ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
        painter.drawText(box, flags, character.text);
        if (font_.underline()) {
            painter.setClipping(false);
            painter.fillRect(QRect(box.left(), underlineTop, box.width(), lineWidth), color);
        }
    }
}

bool PreviewRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    if (watched == tooltipWidget_ && event->type() == QEvent::ToolTip && tooltipSource_) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int index = characterAt(mapFrom(tooltipWidget_, help->pos()));
        if (index < 0) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), tooltip(index), this,
                               QRect(QPoint(left(index), 0), characters_[slot(index)].size));
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tintlex
