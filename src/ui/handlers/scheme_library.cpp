#include "ui/handlers/scheme_library.h"

#include "core/session/session.h"
#include "platform/qt_color.h"
#include "ui/handlers/color_slots.h"
#include "ui/handlers/data_files.h"
#include "ui/handlers/pattern_gallery.h"
#include "ui/windows/main_window.h"
#include "ui/windows/scheme_name_dialog.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace tintlex {

SchemeLibrary::SchemeLibrary(MainWindow& window, Session& session, ColorSlots& slots,
                             PatternGallery& gallery, DataFiles& files)
    : window_(window), session_(session), slots_(slots), gallery_(gallery), files_(files) {}

SchemeLibrary::~SchemeLibrary() = default;

SchemeNameDialog& SchemeLibrary::nameDialog() {
    if (!input_) {
        input_ = std::make_unique<SchemeNameDialog>(&window_);
    }
    return *input_;
}

void SchemeLibrary::writeFile() {
    files_.replace(files_.paths().schemes, table_.toBytes());
}

void SchemeLibrary::writeStopFile() {
    files_.replace(files_.paths().stopSchemes, stopTable_->toBytes());
}

int SchemeLibrary::listedCount() const {
    return table_.count() + (stopTable_ ? stopTable_->count() : 0);
}

void SchemeLibrary::loadOrCreate() {
    // The stop schemes first: their file may stand without the other (which a user may have
    // removed), and a save must never write over the schemes it holds.
    const QString& stopPath = files_.paths().stopSchemes;
    stopTable_ = files_.exists(stopPath) ? StopSchemeTable::fromBytes(files_.read(stopPath))
                                         : StopSchemeTable();
    if (!files_.exists(files_.paths().schemes)) {
        table_ = SchemeTable();
        writeFile();
        if (stopTable_ && (stopTable_->count() > 0 || !stopTable_->keptLines().empty())) {
            refreshSchemeList();
        }
        return;
    }
    table_ = SchemeTable::fromBytes(files_.read(files_.paths().schemes));
    refreshSchemeList();
}

void SchemeLibrary::refreshSchemeList() {
    QComboBox* list = window_.schemeCombo;
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(table_.listedNames());
    if (stopTable_) {
        list->addItems(stopTable_->listedNames());
    }
    list->setCurrentIndex(-1);
    list->setEditText(nameDialog().acceptedName->text());
    // Lines of the stop schemes' file that are not listed, as --print says when a scheme it
    // is asked for is not found.
    const auto unread = stopTable_ ? static_cast<int>(stopTable_->keptLines().size()) : 0;
    list->setToolTip(unread == 0 ? QString()
                                 : QCoreApplication::translate(
                                       "tintlex",
                                       "%1 の %n 行は配色として読めないため、一覧にありません"
                                       "（ファイルにはそのまま残します）。",
                                       nullptr, unread)
                                       .arg(files_.paths().stopSchemes));
    picked_ = -1;
    enableCommands();
}

void SchemeLibrary::warnFull(int capacity) {
    QMessageBox::warning(&window_, QCoreApplication::translate("tintlex", "配色の保存"),
                         QCoreApplication::translate("tintlex",
                                                     "保存できる配色は%1件までです。\n"
                                                     "不要な配色を削除してから保存してください。")
                             .arg(capacity));
}

void SchemeLibrary::storeScheme(const QString& name) {
    Session& session = session_;
    if (window_.kind() == Stops) {
        if (!stopTable_) {
            QMessageBox::warning(
                &window_, QCoreApplication::translate("tintlex", "配色の保存"),
                QCoreApplication::translate(
                    "tintlex", "%1 はこのプログラムのファイルではないため、書き換えません。")
                    .arg(files_.paths().stopSchemes));
            return;
        }
        if (stopTable_->store(name, slots_.slotColor(SlotBackground), window_.stopBar->stops(),
                              static_cast<SegmentMode>(session.patternByKind[Stops])) ==
            StopSchemeTable::StoreResult::Full) {
            warnFull(StopSchemeTable::Capacity);
            return;
        }
        writeStopFile();
        refreshSchemeList();
        return;
    }
    std::array<Color, 4> colors{};
    for (std::size_t slot = 0; slot < colors.size(); ++slot) {
        colors[slot] = slots_.slotColor(static_cast<int>(slot));
    }
    // The scheme file holds the designed kinds only.
    const GradientKind kind = session.keptKind(window_.kind());
    // An alternate scheme always loads with the first pattern.
    const std::int16_t pattern =
        KindOf(kind).schemeKeepsPattern ? session.patternByKind[kind] : std::int16_t{0};
    if (table_.store(name, colors, static_cast<std::int16_t>(kind), pattern) ==
        SchemeTable::StoreResult::Full) {
        warnFull(SchemeTable::Capacity);
        return;
    }
    writeFile();
    refreshSchemeList();
}

void SchemeLibrary::saveScheme() {
    SchemeNameDialog& input = nameDialog();
    input.nameEdit->setText(window_.schemeCombo->currentText());
    input.nameEdit->selectAll();
    input.nameEdit->setFocus();
    input.exec();
    if (!input.acceptedName->text().isEmpty()) {
        storeScheme(input.acceptedName->text());
    }
}

void SchemeLibrary::loadScheme() {
    Session& session = session_;
    if (picked_ >= table_.count() && picked_ < listedCount()) {
        loadStopScheme(stopTable_->entry(picked_ - table_.count()));
        return;
    }
    if (picked_ < 0 || picked_ >= table_.count()) {
        return;
    }
    const ColorScheme scheme = table_.entry(picked_);
    for (std::size_t slot = 0; slot < scheme.colors.size(); ++slot) {
        slots_.setSlotColor(static_cast<int>(slot), scheme.colors[slot].channelsOnly());
    }
    window_.previewArea->setBackground(ToQColor(scheme.colors[SlotBackground].channelsOnly()));
    // A kind outside the three (a hand-edited file) leaves the kind and its pattern alone.
    if (IsDesignedKind(scheme.kind)) {
        window_.kindButtons[static_cast<std::size_t>(scheme.kind)]->setChecked(true);
        session.patternByKind[static_cast<std::size_t>(scheme.kind)] = scheme.pattern;
    }
    gallery_.drawPatternGallery();
    slots_.selectSlot(session.currentSlot);
}

void SchemeLibrary::loadStopScheme(const StopScheme& scheme) {
    slots_.setSlotColor(SlotBackground, scheme.background);
    window_.previewArea->setBackground(ToQColor(scheme.background));
    session_.stopsUsed = true; // the stops are the scheme's, not the slots' the kind starts from
    window_.stopBar->setStops(scheme.stops);
    session_.patternByKind[Stops] = static_cast<std::int16_t>(scheme.pattern);
    gallery_.selectKind(Stops);
    slots_.selectCurrent();
}

void SchemeLibrary::deleteScheme() {
    const int picked = picked_;
    const auto answer = QMessageBox::question(
        &window_, QCoreApplication::translate("tintlex", "配色の削除"),
        QCoreApplication::translate("tintlex", "%1 を削除してよろしいですか？")
            .arg(window_.schemeCombo->currentText()),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok || picked < 0 || picked >= listedCount()) {
        return;
    }
    if (picked >= table_.count()) {
        stopTable_->remove(picked - table_.count());
        writeStopFile();
    } else {
        table_.remove(picked);
        writeFile();
    }
    refreshSchemeList();
}

void SchemeLibrary::onSchemeTextEdited() {
    picked_ = -1;
    enableCommands();
}

void SchemeLibrary::onSchemePicked(int index) {
    picked_ = index;
    enableCommands();
}

void SchemeLibrary::enableCommands() {
    window_.deleteSchemeButton->setEnabled(picked_ >= 0);
    window_.loadSchemeButton->setEnabled(picked_ >= 0);
}

} // namespace tintlex
