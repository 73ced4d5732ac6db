#pragma once

// The naming dialog of the scheme library: asks for the name to save the colours under.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace tintlex {

class FrmInput : public QDialog {
    Q_OBJECT

public:
    explicit FrmInput(QWidget* owner);

    QLabel* Label1;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* Label2; // the accepted name, or empty; never shown

    /// OK: refuses an empty name, else keeps the name in Label2 and hides.
    void Command1_Click();
    /// Cancel: empties Label2 and hides.
    void Command2_Click();

    /// Escape: as Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace tintlex
