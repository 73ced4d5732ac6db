#include "app/main_controller.h"

#include "windows/mainform.h"

#include <QEvent>

namespace tintlex {

MainController::MainController(MainForm& form, Session& session)
    : QObject(&form), form_(form), session_(session), preview_(form, session) {
    Connect();
}

void MainController::Connect() {
    connect(form_.Text1, &QLineEdit::textChanged, this, [this] { preview_.Text1_Change(); });
    form_.Text1->installEventFilter(this);
    const auto boxes = form_.checks();
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        connect(boxes[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
                [this, i] { preview_.Decoration_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        connect(form_.Command4[static_cast<std::size_t>(i)], &QPushButton::clicked, this,
                [this, i] { preview_.Command4_Click(i); });
    }
    connect(form_.Command1, &QPushButton::clicked, this, [this] { preview_.Command1_Click(); });
    connect(&form_, &MainForm::unloading, this, [this] { Form_Unload(); });
}

bool MainController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_.Text1 && event->type() == QEvent::FocusIn) {
        preview_.Text1_GotFocus();
    }
    return QObject::eventFilter(watched, event);
}

void MainController::Form_Unload() {
    // The settings and palette files are written here once they exist.
    (void)session_;
}

} // namespace tintlex
