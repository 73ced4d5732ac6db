#include "ui/widgets/output_choice_row.h"

#include "ui/widgets/placing.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <algorithm>
#include <iterator>

namespace tintlex {

// The row's texts are the main window's, and its translation keeps them in that context.
OutputChoiceRow::OutputChoiceRow(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    formatLabel =
        Named(new QLabel(QCoreApplication::translate("tintlex::MainWindow", "出力形式"), this),
              QStringLiteral("formatLabel"));
    formatCombo = Named(new QComboBox(this), QStringLiteral("formatCombo"));
    for (const FormatRow& format : Formats) {
        formatCombo->addItem(QString::fromUtf8(format.label));
    }
    formatCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    formatCombo->setMinimumContentsLength(11);
    formatCombo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    formatLabel->setBuddy(formatCombo);
    compactBox =
        Named(new QCheckBox(QCoreApplication::translate("tintlex::MainWindow", "圧縮"), this),
              QStringLiteral("compactBox"));
    compactBox->setToolTip(QCoreApplication::translate(
        "tintlex::MainWindow", "同じ色の隣り合う文字をまとめ、短い色コードを使います"));
    destinationLabel =
        Named(new QLabel(QCoreApplication::translate("tintlex::MainWindow", "上限"), this),
              QStringLiteral("destinationLabel"));
    destinationCombo = Named(new QComboBox(this), QStringLiteral("destinationCombo"));
    // Each named destination carries its name; "none" is the first of them.
    for (const NamedDestination& destination : NamedDestinations) {
        destinationCombo->addItem(
            QCoreApplication::translate("tintlex::MainWindow", destination.label),
            QString::fromLatin1(destination.name));
    }
    // A number of the user's own, which carries no name.
    destinationCombo->addItem(QCoreApplication::translate("tintlex::MainWindow", "指定"));
    destinationCombo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    destinationCombo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    destinationLabel->setBuddy(destinationCombo);
    budgetSpin = Named(new QSpinBox(this), QStringLiteral("budgetSpin"));
    budgetSpin->setRange(1, MostLimit);
    budgetSpin->setValue(500);
    budgetSpin->setEnabled(false);
    budgetSpin->setMaximumWidth(72);
    budgetSpin->setAccessibleName(
        QCoreApplication::translate("tintlex::MainWindow", "上限の文字数"));
    moreLossBox = Named(
        new QCheckBox(QCoreApplication::translate("tintlex::MainWindow", "色の誤差を許す"), this),
        QStringLiteral("moreLossBox"));
    moreLossBox->setToolTip(QCoreApplication::translate(
        "tintlex::MainWindow", "上限に収まらないとき、目に見える色の違いも許します"));
    ditherBox =
        Named(new QCheckBox(QCoreApplication::translate("tintlex::MainWindow", "ディザ"), this),
              QStringLiteral("ditherBox"));
    ditherBox->setToolTip(QCoreApplication::translate(
        "tintlex::MainWindow",
        "少ない色しか出せない形式で、各文字の色の誤差を次の文字へ送り、階調を保ちます"));
    ditherBox->setEnabled(false);
    ditherBox->hide(); // not in the row: the window that holds the row places it
    row->addWidget(formatLabel);
    row->addWidget(formatCombo);
    row->addWidget(compactBox);
    row->addWidget(destinationLabel);
    row->addWidget(destinationCombo);
    row->addWidget(budgetSpin);
    row->addWidget(moreLossBox);
    row->addStretch();

    connect(formatCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        const OutputFormat format = static_cast<OutputFormat>(std::max(0, index));
        ditherBox->setEnabled(RowOf(format).palette.has_value());
        const NamedDestination* destination = destinationAt(destinationCombo->currentIndex());
        if (!showingChoice_ && destination != nullptr && !TakesFormat(*destination, format)) {
            destinationCombo->setCurrentIndex(entryOf(nullptr));
        }
        Q_EMIT changed();
    });
    connect(compactBox, &QCheckBox::toggled, this, &OutputChoiceRow::changed);
    connect(destinationCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        budgetSpin->setEnabled(index == OwnLimitEntry);
        const NamedDestination* destination = destinationAt(index);
        if (!showingChoice_ && destination != nullptr) {
            const OutputFormat chosen =
                static_cast<OutputFormat>(std::max(0, formatCombo->currentIndex()));
            formatCombo->setCurrentIndex(static_cast<int>(FormatFor(*destination, chosen)));
        }
        Q_EMIT changed();
    });
    connect(budgetSpin, &QSpinBox::valueChanged, this, &OutputChoiceRow::changed);
    connect(moreLossBox, &QCheckBox::toggled, this, &OutputChoiceRow::changed);
    connect(ditherBox, &QCheckBox::toggled, this, &OutputChoiceRow::changed);
}

OutputChoice OutputChoiceRow::choice() const {
    OutputChoice choice;
    choice.format = static_cast<OutputFormat>(std::max(0, formatCombo->currentIndex()));
    choice.compact = compactBox->isChecked();
    const int entry = destinationCombo->currentIndex();
    choice.destination = destinationAt(entry);
    if (entry == OwnLimitEntry) {
        choice.ownLimit = budgetSpin->value();
    }
    choice.moreLoss = moreLossBox->isChecked();
    choice.dither = ditherBox->isChecked();
    return choice;
}

void OutputChoiceRow::setChoice(const OutputChoice& choice) {
    showingChoice_ = true;
    formatCombo->setCurrentIndex(static_cast<int>(choice.format));
    compactBox->setChecked(choice.compact);
    const LengthLimit limit = choice.lengthLimit();
    const bool own =
        limit.count > 0 && (choice.destination == nullptr || choice.destination->limit == 0);
    const int entry = own ? OwnLimitEntry : entryOf(limit.count > 0 ? choice.destination : nullptr);
    if (own) {
        budgetSpin->setValue(limit.count);
    }
    destinationCombo->setCurrentIndex(entry);
    budgetSpin->setEnabled(own);
    moreLossBox->setChecked(choice.moreLoss);
    ditherBox->setChecked(choice.dither);
    showingChoice_ = false;
}

const NamedDestination* OutputChoiceRow::destinationAt(int entry) const {
    const NamedDestination* destination =
        DestinationNamed(destinationCombo->itemData(entry).toString());
    return destination != nullptr && destination->limit > 0 ? destination : nullptr;
}

int OutputChoiceRow::entryOf(const NamedDestination* destination) const {
    return destinationCombo->findData(QString::fromLatin1(
        destination != nullptr ? destination->name : NamedDestinations[0].name));
}

} // namespace tintlex
