#include "ui/widgets/color_well.h"

#include "ui/widgets/accessible_tree.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QPainter>

namespace tintlex {
namespace {

// The well as a screen reader sees it: a button, named and described by the window and the
// handler, pressed as the left button or the right one presses it.
class ColorWellAccessible : public TreeAccessible {
public:
    explicit ColorWellAccessible(ColorWell* well)
        : TreeAccessible(well, QAccessible::Button), well_(well) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }

    QStringList actionNames() const override {
        QStringList names = {pressAction(), showMenuAction()};
        names << TreeAccessible::actionNames();
        return names;
    }
    QString localizedActionDescription(const QString& action) const override {
        if (action == pressAction()) {
            return QCoreApplication::translate("tintlex::ColorWell", "この色を選択中の色にする");
        }
        if (action == showMenuAction()) {
            return QCoreApplication::translate("tintlex::ColorWell",
                                               "選択中の色を16進数の欄に読み込む");
        }
        return TreeAccessible::localizedActionDescription(action);
    }
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            Q_EMIT well_->used(Qt::LeftButton, Qt::NoModifier);
        } else if (action == showMenuAction()) {
            Q_EMIT well_->used(Qt::RightButton, Qt::NoModifier);
        } else {
            TreeAccessible::doAction(action);
        }
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        const QStringList keys = ButtonKeyBindings(action);
        return keys.isEmpty() ? TreeAccessible::keyBindingsForAction(action) : keys;
    }

private:
    ColorWell* well_;
};

QAccessibleInterface* ColorWellInterface(QWidget* widget) {
    return new ColorWellAccessible(static_cast<ColorWell*>(widget));
}

} // namespace

ColorWell::ColorWell(QWidget* parent) : PictureBox(Border::Sunken, parent) {
    // The keyboard's way in; a click uses the well without taking the focus.
    setFocusPolicy(Qt::TabFocus);
    RegisterAccessible(staticMetaObject, ColorWellInterface);
}

void ColorWell::focusInEvent(QFocusEvent* event) {
    PictureBox::focusInEvent(event);
    update();
}

void ColorWell::focusOutEvent(QFocusEvent* event) {
    PictureBox::focusOutEvent(event);
    update();
}

void ColorWell::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<ButtonPress> press = buttonKeys_.pressOf(*event)) {
        event->accept();
        Q_EMIT used(press->button, press->modifiers);
        return;
    }
    PictureBox::keyPressEvent(event);
}

void ColorWell::keyReleaseEvent(QKeyEvent* event) {
    buttonKeys_.released(*event);
    PictureBox::keyReleaseEvent(event);
}

void ColorWell::contextMenuEvent(QContextMenuEvent* event) {
    if (const std::optional<ButtonPress> press = buttonKeys_.pressOfMenuEvent(*event)) {
        Q_EMIT used(press->button, press->modifiers);
    }
}

void ColorWell::paintEvent(QPaintEvent* event) {
    PictureBox::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    // Light and dark rings just inside the border, as on the palette's current cell.
    QPainter painter(this);
    const QRect inner(SunkenWidth, SunkenWidth, innerSize().width(), innerSize().height());
    painter.setPen(Qt::white);
    painter.drawRect(inner.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    painter.drawRect(inner.adjusted(1, 1, -2, -2));
}

} // namespace tintlex
