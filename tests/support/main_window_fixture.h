#pragma once

// The real main window, started as the program starts it, in a program folder of its own.

#include "app/app_main.h"
#include "app/main_controller.h"
#include "core/session/session.h"
#include "ui/windows/main_window.h"
#include "ui/windows/palette_window.h"

#include <QTemporaryDir>
#include <QTest>
#include <optional>

namespace tintlex {

/// The data file that failed, as the user was told about it.
struct FileFailure {
    QString path;
    QString description;
};

struct MainWindowFixture {
    QTemporaryDir folder;
    Session session;
    MainWindow form;
    PaletteWindow palette{&form};
    MainController controller{form, palette, session};
    std::optional<FileFailure> failure; // recorded instead of a message box
    bool started = false;               // StartSession went through

    /// Starts as the program starts, in `programFolder` (a new temporary folder by default),
    /// with its files in `dataFolder` (the program folder by default).
    explicit MainWindowFixture(const QString& programFolder = {}, const QString& dataFolder = {}) {
        controller.files().setReporter([this](const QString& path, const QString& description) {
            failure = FileFailure{path, description};
        });
        PlaceBesideEachOther(form, palette);
        started = StartSession(form, controller,
                               programFolder.isEmpty() ? folder.path() : programFolder, dataFolder);
        form.show();
        palette.show();
    }

    PreviewStrip& preview() { return controller.preview(); }
    const DataPaths& paths() { return controller.files().paths(); }

    /// Makes the main window the active one, as a click on it does; false if it did not become.
    [[nodiscard]] bool activate() {
        form.activateWindow();
        return QTest::qWaitForWindowActive(&form);
    }

    /// Paints a slot and makes it current, as the palette window does.
    void setSlot(int slot, Color color) {
        controller.slots().setSlotColor(slot, color);
        controller.slots().selectSlot(slot);
    }
    Color slotColor(int slot) { return controller.slots().slotColor(slot); }
    /// The six channel fields' texts.
    QStringList fields() const {
        QStringList texts;
        for (const QLineEdit* field : form.channelFields) {
            texts << field->text();
        }
        return texts;
    }
    PreviewRow& row() const { return *form.previewRow; }
    bool rowHidden() const { return row().shownCount() == 0; }
    int areaWidth() const { return form.previewArea->innerSize().width(); }
    /// Right edge of the last character of the row, in the area's pixels.
    int rowRight() { return row().right(preview().previewLength() - 1); }
};

} // namespace tintlex
