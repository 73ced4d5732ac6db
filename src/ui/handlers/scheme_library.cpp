#include "ui/handlers/scheme_library.h"

#include "app/main_controller.h"
#include "platform/qt_color.h"
#include "ui/windows/main_window.h"
#include "ui/windows/scheme_name_dialog.h"

#include <QMessageBox>

namespace tintlex {

SchemeLibrary::SchemeLibrary(MainController& main) : main_(main) {}

SchemeLibrary::~SchemeLibrary() = default;

SchemeNameDialog& SchemeLibrary::Input() {
    if (!input_) {
        input_ = std::make_unique<SchemeNameDialog>(&main_.form());
    }
    return *input_;
}

void SchemeLibrary::WriteFile() {
    main_.ReplaceFileOrEnd(main_.session().SchemePath, main_.session().Schemes.ToBytes());
}

void SchemeLibrary::LoadOrCreate() {
    Session& session = main_.session();
    if (!main_.DataFileExists(session.SchemePath)) {
        session.Schemes = SchemeTable();
        WriteFile();
        return;
    }
    session.Schemes = SchemeTable::FromBytes(main_.ReadFileOrEnd(session.SchemePath));
    RefreshSchemeList();
}

void SchemeLibrary::RefreshSchemeList() {
    QComboBox* list = main_.form().schemeCombo;
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(main_.session().Schemes.ListedNames());
    list->setCurrentIndex(-1);
    list->setEditText(Input().acceptedName->text());
    picked_ = -1;
    EnableCommands();
}

void SchemeLibrary::StoreScheme(const QString& name) {
    MainWindow& form = main_.form();
    Session& session = main_.session();
    std::array<ColorRef, 4> colors{};
    for (std::size_t slot = 0; slot < colors.size(); ++slot) {
        colors[slot] = main_.slots().SlotColor(static_cast<int>(slot));
    }
    const GradientKind kind = form.kind();
    // An alternate scheme always loads with the first pattern.
    const std::int16_t pattern = kind == Alternate ? std::int16_t{0} : session.patternByKind[kind];
    if (session.Schemes.Store(name, colors, static_cast<std::int16_t>(kind), pattern) ==
        SchemeTable::StoreResult::Full) {
        QMessageBox::warning(&form, QStringLiteral("配色の保存"),
                             QStringLiteral("保存できる配色は%1件までです。\n"
                                            "不要な配色を削除してから保存してください。")
                                 .arg(SchemeTable::Capacity));
        return;
    }
    WriteFile();
    RefreshSchemeList();
}

void SchemeLibrary::saveScheme() {
    SchemeNameDialog& input = Input();
    input.nameEdit->setText(main_.form().schemeCombo->currentText());
    input.nameEdit->selectAll();
    input.nameEdit->setFocus();
    input.exec();
    if (!input.acceptedName->text().isEmpty()) {
        StoreScheme(input.acceptedName->text());
    }
}

void SchemeLibrary::loadScheme() {
    Session& session = main_.session();
    if (picked_ < 0 || picked_ >= session.Schemes.count()) {
        return;
    }
    const ColorScheme scheme = session.Schemes.entry(picked_);
    for (std::size_t slot = 0; slot < scheme.colors.size(); ++slot) {
        main_.slots().SetSlotColor(static_cast<int>(slot), scheme.colors[slot] & 0xFFFFFFu);
    }
    main_.form().previewArea->setBackground(ToQColor(scheme.colors[SlotBackground] & 0xFFFFFFu));
    // A kind outside the three (a hand-edited file) leaves the kind and its pattern alone.
    if (scheme.kind >= TwoColor && scheme.kind <= Alternate) {
        main_.form().kindButtons[static_cast<std::size_t>(scheme.kind)]->setChecked(true);
        session.patternByKind[static_cast<std::size_t>(scheme.kind)] = scheme.pattern;
    }
    main_.gallery().DrawPatternGallery();
    main_.slots().SelectSlot(session.CurrentSlot);
}

void SchemeLibrary::deleteScheme() {
    MainWindow& form = main_.form();
    const int picked = picked_;
    const auto answer = QMessageBox::question(
        &form, QStringLiteral("配色の削除"),
        form.schemeCombo->currentText() + QStringLiteral(" を削除してよろしいですか？"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok || picked < 0) {
        return;
    }
    main_.session().Schemes.Delete(picked);
    WriteFile();
    RefreshSchemeList();
}

void SchemeLibrary::onSchemeTextEdited() {
    picked_ = -1;
    EnableCommands();
}

void SchemeLibrary::onSchemePicked(int index) {
    picked_ = index;
    EnableCommands();
}

void SchemeLibrary::EnableCommands() {
    MainWindow& form = main_.form();
    form.deleteSchemeButton->setEnabled(picked_ >= 0);
    form.loadSchemeButton->setEnabled(picked_ >= 0);
}

} // namespace tintlex
