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
    for (const NamedDestination& destination : NamedDestinations) {
        destinationCombo->addItem(
            QCoreApplication::translate("tintlex::MainWindow", destination.label));
    }
    // A number of the user's own.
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
        const int destination = destinationCombo->currentIndex();
        if (!showingChoice_ && destination > 0 && destination < OwnLimitEntry) {
            const std::optional<OutputFormat> taken =
                NamedDestinations[static_cast<std::size_t>(destination)].format;
            if (taken && *taken != format) {
                destinationCombo->setCurrentIndex(0);
            }
        }
        Q_EMIT changed();
    });
    connect(compactBox, &QCheckBox::toggled, this, &OutputChoiceRow::changed);
    connect(destinationCombo, &QComboBox::currentIndexChanged, this, [this](int index) {
        budgetSpin->setEnabled(index == OwnLimitEntry);
        if (!showingChoice_ && index > 0 && index < OwnLimitEntry) {
            const std::optional<OutputFormat> taken =
                NamedDestinations[static_cast<std::size_t>(index)].format;
            if (taken) {
                formatCombo->setCurrentIndex(static_cast<int>(*taken));
            }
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
    const int destination = destinationCombo->currentIndex();
    if (destination > 0 && destination < OwnLimitEntry) {
        choice.limit = NamedDestinations[static_cast<std::size_t>(destination)].limit;
    } else if (destination == OwnLimitEntry) {
        choice.limit = budgetSpin->value();
    }
    choice.moreLoss = moreLossBox->isChecked();
    choice.dither = ditherBox->isChecked();
    return choice;
}

void OutputChoiceRow::setChoice(const OutputChoice& choice) {
    showingChoice_ = true;
    formatCombo->setCurrentIndex(static_cast<int>(choice.format));
    compactBox->setChecked(choice.compact);
    int destination = choice.limit > 0 ? OwnLimitEntry : 0;
    for (int i = 1; i < OwnLimitEntry; ++i) {
        if (NamedDestinations[static_cast<std::size_t>(i)].limit == choice.limit) {
            destination = i;
        }
    }
    if (destination == OwnLimitEntry) {
        budgetSpin->setValue(choice.limit);
    }
    destinationCombo->setCurrentIndex(destination);
    budgetSpin->setEnabled(destination == OwnLimitEntry);
    moreLossBox->setChecked(choice.moreLoss);
    ditherBox->setChecked(choice.dither);
    showingChoice_ = false;
}

} // namespace tintlex
