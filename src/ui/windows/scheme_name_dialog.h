#pragma once

// The naming dialog of the scheme library: asks for the name to save the colours under.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tintlex {

class SchemeNameDialog : public QDialog {
    Q_OBJECT

public:
    explicit SchemeNameDialog(QWidget* owner);

    QLabel* prompt;
    QLineEdit* nameEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;
    QLabel* acceptedName; // the accepted name, or empty; never shown

    /// OK: refuses an empty name, else keeps the name in acceptedName and hides.
    void confirmName();
    /// Cancel: empties acceptedName and hides.
    void cancel();

    /// Escape: as Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace tintlex
