#pragma once

// Knows the main window's subsystems and connects each control to its handler. The handlers
// call each other directly, in the order the tool has always followed; nothing is queued.

#include "app/session.h"
#include "engine/preview_strip.h"

#include <QObject>

namespace tintlex {

class MainForm;

class MainController : public QObject {
    Q_OBJECT

public:
    MainController(MainForm& form, Session& session);

    PreviewStrip& preview() { return preview_; }

    /// The main window is closing: save what the next start needs.
    void Form_Unload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Connect();

    MainForm& form_;
    Session& session_;
    PreviewStrip preview_;
};

} // namespace tintlex
