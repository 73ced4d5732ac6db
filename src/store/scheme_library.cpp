#include "store/scheme_library.h"

#include "app/main_controller.h"
#include "platform/qt_colour.h"
#include "windows/frm_input.h"
#include "windows/mainform.h"

#include <QMessageBox>

namespace tintlex {

SchemeLibrary::SchemeLibrary(MainController& main) : main_(main) {}

SchemeLibrary::~SchemeLibrary() = default;

FrmInput& SchemeLibrary::Input() {
    if (!input_) {
        input_ = std::make_unique<FrmInput>(&main_.form());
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
    QComboBox* list = main_.form().Combo1;
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItems(main_.session().Schemes.ListedNames());
    list->setCurrentIndex(-1);
    list->setEditText(Input().Label2->text());
    picked_ = -1;
    EnableCommands();
}

void SchemeLibrary::StoreScheme(const QString& name) {
    MainForm& form = main_.form();
    Session& session = main_.session();
    std::array<ColorRef, 4> colours{};
    for (std::size_t slot = 0; slot < colours.size(); ++slot) {
        colours[slot] = main_.slots().SlotColour(static_cast<int>(slot));
    }
    std::int16_t kind = Alternate;
    std::int16_t pattern = 0; // an alternate scheme always loads with the first pattern
    if (form.Option1[TwoColor]->isChecked()) {
        kind = TwoColor;
        pattern = session.patternByKind[TwoColor];
    } else if (form.Option1[ThreeColor]->isChecked()) {
        kind = ThreeColor;
        pattern = session.patternByKind[ThreeColor];
    }
    if (session.Schemes.Store(name, colours, kind, pattern) == SchemeTable::StoreResult::Full) {
        QMessageBox::warning(&form, QStringLiteral("配色の保存"),
                             QStringLiteral("保存できる配色は%1件までです。\n"
                                            "不要な配色を削除してから保存してください。")
                                 .arg(SchemeTable::Capacity));
        return;
    }
    WriteFile();
    RefreshSchemeList();
}

void SchemeLibrary::Command2_Click() {
    FrmInput& input = Input();
    input.Text1->setText(main_.form().Combo1->currentText());
    input.Text1->selectAll();
    input.Text1->setFocus();
    input.exec();
    if (!input.Label2->text().isEmpty()) {
        StoreScheme(input.Label2->text());
    }
}

void SchemeLibrary::Command6_Click() {
    Session& session = main_.session();
    if (picked_ < 0 || picked_ >= session.Schemes.count()) {
        return;
    }
    const ColorScheme scheme = session.Schemes.entry(picked_);
    for (std::size_t slot = 0; slot < scheme.colors.size(); ++slot) {
        main_.slots().SetSlotColour(static_cast<int>(slot), scheme.colors[slot] & 0xFFFFFFu);
    }
    main_.form().gradearea->setBackground(ToQColor(scheme.colors[SlotBackground] & 0xFFFFFFu));
    // A kind outside the three (a hand-edited file) leaves the kind and its pattern alone.
    if (scheme.kind >= TwoColor && scheme.kind <= Alternate) {
        main_.form().Option1[static_cast<std::size_t>(scheme.kind)]->setChecked(true);
        session.patternByKind[static_cast<std::size_t>(scheme.kind)] = scheme.pattern;
    }
    main_.gallery().DrawPatternGallery();
    main_.slots().SelectSlot(session.CurrentSlot);
}

void SchemeLibrary::Command5_Click() {
    MainForm& form = main_.form();
    const int picked = picked_;
    const auto answer = QMessageBox::question(
        &form, QStringLiteral("配色の削除"),
        form.Combo1->currentText() + QStringLiteral(" を削除してよろしいですか？"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok || picked < 0) {
        return;
    }
    main_.session().Schemes.Delete(picked);
    WriteFile();
    RefreshSchemeList();
}

void SchemeLibrary::Combo1_Change() {
    picked_ = -1;
    EnableCommands();
}

void SchemeLibrary::Combo1_Click(int index) {
    picked_ = index;
    EnableCommands();
}

void SchemeLibrary::EnableCommands() {
    MainForm& form = main_.form();
    form.Command5->setEnabled(picked_ >= 0);
    form.Command6->setEnabled(picked_ >= 0);
}

} // namespace tintlex
