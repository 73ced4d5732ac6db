#pragma once

// The colour field: the colour being edited (the current slot's, or the selected stop's) as
// #RRGGBB, following it as it changes. A colour typed or pasted there, in hexadecimal or any
// CSS form, is applied on Enter or when the field is left; text that reads as no colour leaves
// the colour alone, marks the field and says why. Escape shows the colour being edited again.

#include "core/color/color.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace tintlex {

class ColorSlots;
class MainWindow;

class ColorField {
public:
    ColorField(MainWindow& window, ColorSlots& slots);

    /// Shows the colour being edited, and takes the mark off.
    void showCurrentColor();
    /// Enter, or the field was left: applies the colour it reads as, or marks the field.
    void onColorEntered();
    /// Escape: the colour being edited comes back.
    void onColorRestored();
    /// Whether the field is marked: its text reads as no colour.
    bool marked() const { return marked_; }

private:
    void mark(const QString& why);

    MainWindow& window_;
    ColorSlots& slots_;
    bool marked_ = false;
    QString hint_; // the field's own tooltip, shown again once the mark is off
};

} // namespace tintlex
