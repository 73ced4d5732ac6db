#include "platform/qt_color.h"
#include "support/file_bytes.h"
#include "support/main_window_fixture.h"
#include "support/modal_answers.h"
#include "support/write_limit.h"
#include "ui/handlers/settings_store.h"
#include "ui/windows/scheme_name_dialog.h"

#include <QMessageBox>
#include <QTest>

using namespace tintlex;

class TestSchemeLibrary : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void schemesSavedListedLoadedDeleted();
    void emptyNameRefused();
    void pickingEnablesLoadAndDelete();
};

void TestSchemeLibrary::schemesSavedListedLoadedDeleted() {
    QTemporaryDir folder;
    {
        MainWindowFixture window(folder.path());
        window.setSlot(SlotLeft, Color::fromRgb(255, 0, 0));
        SaveScheme(window, QStringLiteral("b"));
        window.form.kindButtons[Alternate]->click();
        QTest::mouseClick(window.form.thumbnails[4], Qt::LeftButton, {}, QPoint(8, 8));
        window.setSlot(SlotLeft, Color::fromRgb(0, 255, 0));
        SaveScheme(window, QStringLiteral("a"));
        SaveScheme(window, QStringLiteral("c"));
        QCOMPARE(window.form.schemeCombo->count(), 3);
        QCOMPARE(window.form.schemeCombo->itemText(0), QStringLiteral("a"));
        QCOMPARE(window.form.schemeCombo->itemText(2), QStringLiteral("c"));
        QCOMPARE(window.form.schemeCombo->currentText(), QStringLiteral("c"));
        QCOMPARE(ReadBytes(window.paths().schemes).mid(100, 30),
                 QByteArray("c") + QByteArray(29, ' '));
    }
    MainWindowFixture window(folder.path());
    QCOMPARE(window.form.schemeCombo->count(), 3);
    QCOMPARE(window.form.schemeCombo->currentText(), QString()); // no name accepted in this run

    // Load b: two colours, red on the left.
    window.form.schemeCombo->setCurrentIndex(1);
    Q_EMIT window.form.schemeCombo->activated(1);
    window.form.loadSchemeButton->click();
    QVERIFY(window.form.kindButtons[TwoColor]->isChecked());
    QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(255, 0, 0));
    // Load a: alternate, with its first pattern whatever was chosen when it was saved.
    Q_EMIT window.form.schemeCombo->activated(0);
    window.form.loadSchemeButton->click();
    QVERIFY(window.form.kindButtons[Alternate]->isChecked());
    QCOMPARE(window.session.patternByKind[Alternate], 0);
    QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(0, 255, 0));

    // Delete a, cancelled, then confirmed.
    window.form.schemeCombo->setEditText(QStringLiteral("a"));
    Q_EMIT window.form.schemeCombo->activated(0);
    QString question;
    AnswerMessage(QMessageBox::Cancel, &question);
    window.form.deleteSchemeButton->click();
    QCOMPARE(question, QStringLiteral("a を削除してよろしいですか？"));
    QCOMPARE(window.form.schemeCombo->count(), 3);
    AnswerMessage(QMessageBox::Ok);
    window.form.deleteSchemeButton->click();
    QCOMPARE(window.form.schemeCombo->count(), 2);
    QCOMPARE(window.form.schemeCombo->itemText(0), QStringLiteral("b"));
    const QByteArray file = ReadBytes(window.paths().schemes);
    QCOMPARE(file.size(), 2500);
    QCOMPARE(file.mid(100, 50), QByteArray(30, ' ') + QByteArray(20, '\0'));
    QCOMPARE(file.left(1), QByteArray("b"));
}

void TestSchemeLibrary::emptyNameRefused() {
    MainWindowFixture window;
    QString refusal;
    WhenModal([&refusal](QWidget* widget) {
        auto* input = qobject_cast<SchemeNameDialog*>(widget);
        QVERIFY(input != nullptr);
        input->nameEdit->setText(QStringLiteral("   "));
        AnswerMessage(QMessageBox::Ok, &refusal);
        input->okButton->click(); // refused: the dialog stays
        QVERIFY(input->isVisible());
        input->cancelButton->click();
    });
    window.form.saveSchemeButton->click();
    QCOMPARE(refusal, QStringLiteral("保存する配色の名前を入力してください"));
    QCOMPARE(window.controller.schemes().table().count(), 0);
}

void TestSchemeLibrary::pickingEnablesLoadAndDelete() {
    MainWindowFixture window;
    SaveScheme(window, QStringLiteral("x"));
    QVERIFY(!window.form.loadSchemeButton->isEnabled());
    Q_EMIT window.form.schemeCombo->activated(0);
    QVERIFY(window.form.loadSchemeButton->isEnabled());
    QVERIFY(window.form.deleteSchemeButton->isEnabled());
    QTest::keyClick(window.form.schemeCombo->lineEdit(), Qt::Key_Y);
    QVERIFY(!window.form.loadSchemeButton->isEnabled());
    QVERIFY(!window.form.deleteSchemeButton->isEnabled());
}

QTEST_MAIN(TestSchemeLibrary)
#include "tst_scheme_library.moc"
