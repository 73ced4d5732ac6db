#include "ui/widgets/channel_panel.h"

#include "ui/widgets/accessible_tree.h"
#include "ui/widgets/button_pictures.h"
#include "ui/widgets/event_hooks.h"
#include "ui/widgets/placing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace tintlex {
namespace {

// True when a key's character is not to reach a field: anything but the ten digits.
bool DiscardsKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return true; // a character too: deleting goes through Delete
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // not characters
    default:
        break;
    }
    const QString text = event.text();
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c < u'0' || c > u'9'; });
}

} // namespace

ChannelPanel::ChannelPanel(QWidget* parent) : QWidget(parent) {
    // The names are the main window's texts, and its translation keeps them in that context.
    const std::array<QString, ChannelCount> texts = {
        QCoreApplication::translate("tintlex::MainWindow", "Ｒ"),
        QCoreApplication::translate("tintlex::MainWindow", "Ｇ"),
        QCoreApplication::translate("tintlex::MainWindow", "Ｂ"),
        QCoreApplication::translate("tintlex::MainWindow", "Ｈ"),
        QCoreApplication::translate("tintlex::MainWindow", "Ｓ"),
        QCoreApplication::translate("tintlex::MainWindow", "Ｖ")};
    const std::array<int, ChannelCount> rows = {0, 24, 48, 80, 104, 128};
    for (int k = 0; k < ChannelCount; ++k) {
        const int y = rows[static_cast<std::size_t>(k)];
        const auto at = static_cast<std::size_t>(k);
        names[at] = Named(new QLabel(texts[at], this), QStringLiteral("channelNames"), k);
        names[at]->move(2, y + 2);
        names[at]->adjustSize();
        fields[at] = Named(Placed(new QLineEdit(QStringLiteral("0"), this), 160, y, 28, 18),
                           QStringLiteral("channelFields"), k);
        fields[at]->setAlignment(Qt::AlignRight);
        bars[at] =
            Named(Placed(new PictureBox(PictureBox::Border::Sunken, this), 16, y + 4, 132, 9),
                  QStringLiteral("channelBars"), k);
        markers[at] =
            Named(Placed(new PictureBox(PictureBox::Border::None, this), 15, y + 12, 134, 6),
                  QStringLiteral("barMarkers"), k);
        stepButtons[2 * at] =
            Named(Placed(PictureButton(this,
                                       [] {
                                           return TrianglePicture({5, 9}, Pointing::Left);
                                       }),
                         151, y, 9, 18),
                  QStringLiteral("stepButtons"), 2 * k);
        stepButtons[2 * at + 1] =
            Named(Placed(PictureButton(this,
                                       [] {
                                           return TrianglePicture({5, 9}, Pointing::Right);
                                       }),
                         189, y, 9, 18),
                  QStringLiteral("stepButtons"), 2 * k + 1);
    }
    for (int k = 0; k < ChannelCount; ++k) {
        const auto channel = static_cast<Channel>(k);
        const auto at = static_cast<std::size_t>(k);
        connect(fields[at], &QLineEdit::textChanged, this,
                [this, channel] { Q_EMIT channelEdited(channel); });
        fields[at]->installEventFilter(this); // its keys
        OnFocusIn(fields[at], [this, channel] { Q_EMIT channelFocused(channel); });
        connect(bars[at], &PictureBox::pressed, this,
                [this, channel](Qt::MouseButton, Qt::KeyboardModifiers, QPointF position) {
                    Q_EMIT barPressed(channel, position);
                });
        connect(bars[at], &PictureBox::moved, this,
                [this, channel](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF position) {
                    Q_EMIT barMoved(channel, position);
                });
        connect(bars[at], &PictureBox::released, this, &ChannelPanel::barReleased);
        connect(markers[at], &PictureBox::pressed, this,
                [this, channel](Qt::MouseButton, Qt::KeyboardModifiers, QPointF position) {
                    Q_EMIT markerPressed(channel, position);
                });
        connect(markers[at], &PictureBox::moved, this,
                [this, channel](Qt::MouseButtons, Qt::KeyboardModifiers, QPointF position) {
                    Q_EMIT markerMoved(channel, position);
                });
        connect(markers[at], &PictureBox::released, this, &ChannelPanel::markerReleased);
    }
    for (QPushButton* button : stepButtons) {
        button->installEventFilter(this);
    }
    // A reader hears the field's and the bar's names; a marker strip only points at the bar's
    // value, which the bar tells.
    for (int k = 0; k < ChannelCount; ++k) {
        HideFromScreenReaders(names[static_cast<std::size_t>(k)]);
        HideFromScreenReaders(markers[static_cast<std::size_t>(k)]);
        bars[static_cast<std::size_t>(k)]->setAccessibleRole(QAccessible::Slider);
        bars[static_cast<std::size_t>(k)]->setAccessibleRange(0,
                                                              ChannelMax(static_cast<Channel>(k)));
    }
}

bool ChannelPanel::eventFilter(QObject* watched, QEvent* event) {
    if (const auto field = std::find(fields.begin(), fields.end(), watched);
        field != fields.end()) {
        return fieldEvent(static_cast<Channel>(field - fields.begin()), event);
    }
    if (const auto step = std::find(stepButtons.begin(), stepButtons.end(), watched);
        step != stepButtons.end()) {
        stepButtonEvent(static_cast<int>(step - stepButtons.begin()), event);
    }
    return QWidget::eventFilter(watched, event);
}

void ChannelPanel::stepButtonEvent(int index, const QEvent* event) {
    // Any mouse button steps, which the button's own pressed signal (left only) would not.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        Q_EMIT stepPressed(static_cast<Channel>(index / 2), index % 2 == 0 ? -1 : 1,
                           mouse->modifiers());
    } else if (event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT stepReleased();
    }
}

bool ChannelPanel::fieldEvent(Channel channel, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
        Q_EMIT stepped(channel, key->key() == Qt::Key_Up ? 1 : -1, key->modifiers());
        return false;
    }
    return DiscardsKey(*key);
}

} // namespace tintlex
