#pragma once

// Answers for the modal windows a test opens: a message box, the scheme naming dialog.

#include "support/main_window_fixture.h"
#include "ui/windows/scheme_name_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace tintlex {

/// Acts on the modal window that the next call opens, once it is open.
inline void WhenModal(const std::function<void(QWidget*)>& act) {
    QTimer::singleShot(0, [act] { act(QApplication::activeModalWidget()); });
}

/// Clicks `button` of the message box that the next call opens, keeping its text in `text`.
inline void AnswerMessage(QMessageBox::StandardButton button, QString* text = nullptr) {
    WhenModal([button, text](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box != nullptr);
        if (text != nullptr) {
            *text = box->text();
        }
        box->button(button)->click();
    });
}

/// Saves the current colours under `name` through the save button and the naming dialog.
inline void SaveScheme(MainWindowFixture& window, const QString& name) {
    WhenModal([name](QWidget* widget) {
        auto* input = qobject_cast<SchemeNameDialog*>(widget);
        QVERIFY(input != nullptr);
        input->nameEdit->setText(name);
        input->okButton->click();
    });
    window.form.saveSchemeButton->click();
}

} // namespace tintlex
