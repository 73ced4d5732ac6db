#pragma once

// The row of output choices under the designed window: the format, the compact form, a
// destination's limit (none, a named destination, or a number of one's own) and whether a
// visible loss of colour may fit the output into it, and whether a format of few colours
// dithers them. It shows and gives the choices as one OutputChoice; the number of one's own can
// be edited only while it is the destination, and dithering only with a format of few colours.
// A destination that shows one format only (Discord) takes it; another format then leaves the
// destination.

#include "core/markup/output_formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QWidget>

namespace tintlex {

class OutputChoiceRow : public QWidget {
    Q_OBJECT

public:
    /// The destination list's last entry: a number of one's own, after the named ones.
    static constexpr int OwnLimitEntry = static_cast<int>(NamedDestinations.size());

    /// The row with its controls at the default choices and the own number at 500.
    explicit OutputChoiceRow(QWidget* parent);

    /// The choices as the row shows them.
    OutputChoice choice() const;
    /// Shows `choice` in the row; changed() follows for each control it changes.
    void setChoice(const OutputChoice& choice);

    QLabel* formatLabel;
    QComboBox* formatCombo;
    QCheckBox* compactBox;
    QLabel* destinationLabel;
    QComboBox* destinationCombo; // none, the named destinations (each with its name as the
                                 // item data), then one's own number
    QSpinBox* budgetSpin;        // one's own number of characters
    QCheckBox* moreLossBox;
    QCheckBox* ditherBox; // only for a format of few colours; not in the row's layout (the
                          // row is full): placed and shown by the window that holds the row

private:
    /// The named destination of the list's entry (its item data), with a limit; none for
    /// "none" and for one's own number.
    const NamedDestination* destinationAt(int entry) const;
    /// The list's entry of a named destination; of "none" for none.
    int entryOf(const NamedDestination* destination) const;

    bool showingChoice_ = false; // setChoice() shows a stored pair of format and destination as is

Q_SIGNALS:
    /// A choice changed, by the user or by setChoice(): once per control that changed.
    void changed();
};

} // namespace tintlex
