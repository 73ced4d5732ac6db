#include "ui/handlers/color_field.h"

#include "core/color/css_color.h"
#include "ui/handlers/color_slots.h"
#include "ui/windows/main_window.h"

#include <QCoreApplication>
#include <QToolTip>

namespace tintlex {

ColorField::ColorField(MainWindow& window, ColorSlots& slots) : window_(window), slots_(slots) {}

void ColorField::showCurrentColor() {
    QLineEdit* field = window_.colorEdit;
    // A channel edit tells twice (the fields written back tell again): the text is set once.
    const QString text = HashHexRgb(slots_.currentColor());
    if (field->text() != text) {
        field->setText(text);
    }
    if (marked_) {
        marked_ = false;
        field->setStyleSheet(QString());
        field->setToolTip(hint_);
        field->setAccessibleDescription(QString());
    }
}

void ColorField::onColorEntered() {
    QString why;
    const std::optional<Color> color = TypedColor(window_.colorEdit->text(), &why);
    if (!color) {
        mark(why);
        return;
    }
    if (*color == slots_.currentColor()) {
        showCurrentColor(); // as the field writes it; the channels keep what was typed there
        return;
    }
    slots_.setCurrentColor(*color);
    slots_.selectCurrent(); // the channels, bars, swatches, gallery and markup follow
    showCurrentColor();
}

void ColorField::onColorRestored() {
    showCurrentColor();
}

void ColorField::mark(const QString& why) {
    QLineEdit* field = window_.colorEdit;
    if (!marked_) {
        hint_ = field->toolTip();
    }
    marked_ = true;
    // The second line: in Japanese, the forms a colour is typed in; a translation that gives
    // %1 there shows the reader's own reason, which is English (the command line's words).
    const QString forms = QCoreApplication::translate(
        "tintlex", "色は #RRGGBB、#rgb、rgb()、hsl()、oklch() や色の名前で入力します",
        "the second line of a color that does not read: %1 is the reader's reason, in English");
    const QString message =
        QCoreApplication::translate("tintlex", "「%1」は色として読めません。色は変えていません。")
            .arg(field->text().trimmed()) +
        u'\n' + (forms.contains(u"%1") ? forms.arg(why) : forms);
    field->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #c00000; }"));
    field->setToolTip(message);
    field->setAccessibleDescription(message);
    if (field->isVisible()) {
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), message, field);
    }
}

} // namespace tintlex
