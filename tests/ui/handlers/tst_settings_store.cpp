#include "core/files/settings_text.h"
#include "platform/qt_color.h"
#include "support/file_bytes.h"
#include "support/main_window_fixture.h"
#include "support/write_limit.h"
#include "ui/handlers/settings_store.h"

#include <QFile>
#include <QTest>

using namespace tintlex;

namespace {

QByteArray SettingsExample(const MainWindowFixture& window) {
    const auto twips = [](int pixels, const QWidget& widget) {
        return QByteArray::number(SettingsStore::pixelsToTwips(pixels, widget.logicalDpiX()));
    };
    QByteArray bytes = "[system]\nVersion=1.03\nLeft=" + twips(window.form.x(), window.form) +
                       "\nTop=" + twips(window.form.y(), window.form) +
                       "\n[data]\nText=\nfocus=0\nG_Type0=0\nG_Type1=0\nG_Type2=0\nG_Type3=0\n"
                       "Palette0=0\nPalette1=0\nPalette2=FFFFFF\nPalette3=7F7F7F\nBold=0\n"
                       "Italic=0\nUnderline=0\nStrikethru=0\nCrlf=0\n[palette]\nLeft=" +
                       twips(window.palette.x(), window.palette) +
                       "\nTop=" + twips(window.palette.y(), window.palette) + "\n";
    return bytes.replace("\n", "\r\n");
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesTheDefaults();
    void restartBringsEverythingBack();
    void handEditedFileKeepsItsOtherLines();
    void emptySettingsFileLoadsDefaults();
    void choicesSurviveARestart();
};

void TestSettingsStore::firstStartWritesTheDefaults() {
    MainWindowFixture window;
    QCOMPARE(ReadBytes(window.paths().settings), SettingsExample(window));
    QCOMPARE(ReadBytes(window.paths().schemes),
             (QByteArray(30, ' ') + QByteArray(20, '\0')).repeated(50));
    QCOMPARE(window.session.currentSlot, SlotBackground);
    QVERIFY(window.form.kindButtons[TwoColor]->isChecked());
}

void TestSettingsStore::restartBringsEverythingBack() {
    QTemporaryDir folder;
    {
        MainWindowFixture window(folder.path());
        window.form.kindButtons[ThreeColor]->click();
        QTest::mouseClick(window.form.thumbnails[7], Qt::LeftButton, {}, QPoint(8, 8));
        window.form.kindButtons[Alternate]->click();
        QTest::mouseClick(window.form.thumbnails[3], Qt::LeftButton, {}, QPoint(8, 8));
        window.setSlot(SlotMiddle, Color::fromRgb(10, 20, 30));
        window.setSlot(SlotLeft, Color::fromRgb(255, 128, 0));
        window.setSlot(SlotRight, Color::fromRgb(1, 2, 3));
        window.form.italicBox->setChecked(true);
        window.form.lineBreakBox->setChecked(true);
        window.form.textEdit->setText(u"グラデーション見出し"_qs);
        window.form.move(150, 120);
        window.palette.move(600, 33); // on the screen: a window past its edge is brought back
        window.controller.onClosing();
    }
    MainWindowFixture window(folder.path());
    QVERIFY(window.form.kindButtons[Alternate]->isChecked());
    QCOMPARE(window.session.patternByKind, (std::array<std::int16_t, KindCount>{0, 7, 3}));
    QCOMPARE(window.slotColor(SlotMiddle), Color::fromRgb(10, 20, 30));
    QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(255, 128, 0));
    QCOMPARE(window.slotColor(SlotRight), Color::fromRgb(1, 2, 3));
    QCOMPARE(window.session.currentSlot, SlotRight);
    QCOMPARE(window.fields().mid(0, 3), (QStringList{"1", "2", "3"}));
    QVERIFY(!window.form.boldBox->isChecked());
    QVERIFY(window.form.italicBox->isChecked());
    QVERIFY(window.form.lineBreakBox->isChecked());
    QVERIFY(window.row().rowFont().italic());
    QCOMPARE(window.form.textEdit->text(), u"グラデーション見出し"_qs);
    QCOMPARE(window.form.pos(), QPoint(150, 120));
    QCOMPARE(window.palette.pos(), QPoint(600, 33));
    QVERIFY(window.preview().lastMarkup().contains(u"見"_qs));
}

void TestSettingsStore::handEditedFileKeepsItsOtherLines() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tintlex.dat"));
    WriteBytes(path, "; written by hand\r\n[DATA]\r\ntext=\"  Hello  \"\r\nPALETTE1=ff\r\n"
                     "mine=keep me\r\n\r\n[extra]\r\nx=1\r\n");
    {
        MainWindowFixture window(folder.path());
        QCOMPARE(window.form.textEdit->text(), QStringLiteral("  Hello  "));
        QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(255, 0, 0));
        window.form.move(0, 0);
        window.palette.move(0, 0);
        window.controller.onClosing();
    }
    QCOMPARE(ReadBytes(path),
             QByteArray("; written by hand\r\n[DATA]\r\nText=\"  Hello  \"\r\nPalette1=FF\r\n"
                        "mine=keep me\r\nfocus=0\r\nG_Type0=0\r\nG_Type1=0\r\nG_Type2=0\r\n"
                        "G_Type3=0\r\nPalette0=0\r\nPalette2=0\r\nPalette3=0\r\nBold=0\r\n"
                        "Italic=0\r\nUnderline=0\r\nStrikethru=0\r\nCrlf=0\r\n\r\n[extra]\r\n"
                        "x=1\r\n[system]\r\nVersion=1.03\r\nLeft=0\r\nTop=0\r\n[palette]\r\n"
                        "Left=0\r\nTop=0\r\n"));
    // Written in quotes, the blanks survive every restart.
    MainWindowFixture again(folder.path());
    QCOMPARE(again.form.textEdit->text(), QStringLiteral("  Hello  "));
}

void TestSettingsStore::emptySettingsFileLoadsDefaults() {
    QTemporaryDir folder;
    WriteBytes(folder.filePath(QStringLiteral("tintlex.dat")), QByteArray());
    MainWindowFixture window(folder.path());
    QVERIFY(window.form.kindButtons[TwoColor]->isChecked());
    QCOMPARE(window.session.patternByKind, (std::array<std::int16_t, KindCount>{}));
    for (int slot = 0; slot < 4; ++slot) {
        QCOMPARE(window.slotColor(slot), Color::fromRgb(0, 0, 0));
    }
    QCOMPARE(window.session.currentSlot, SlotBackground);
    QCOMPARE(window.form.pos(), QPoint(0, 0));
    QCOMPARE(window.palette.pos(), QPoint(0, 0));
    QCOMPARE(ReadBytes(window.paths().settings), QByteArray()); // written only at close
}

void TestSettingsStore::choicesSurviveARestart() {
    QTemporaryDir folder;
    const auto settingsBytes = [&] {
        QFile file(folder.filePath("tintlex.dat"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QByteArray untouched;
    {
        MainWindowFixture window(folder.path());
        window.controller.onClosing();
        untouched = settingsBytes();
    }
    QVERIFY(!untouched.contains("[output]")); // never chosen: the file as it always was
    const OutputChoice chosen{OutputFormat::MiniMessage, true, nullptr, 1234, true};
    {
        MainWindowFixture window(folder.path());
        window.form.outputRow->setChoice(chosen);
        window.form.perceptualBox->setChecked(true);
        window.controller.onClosing();
    }
    QVERIFY(settingsBytes().contains("[output]"));
    {
        MainWindowFixture window(folder.path());
        QCOMPARE(window.form.outputRow->choice(), chosen);
        QVERIFY(window.form.perceptualBox->isChecked());
        QVERIFY(window.form.outputRow->budgetSpin->isEnabled());
        window.form.outputRow->setChoice(OutputChoice{});
        window.form.perceptualBox->setChecked(false);
        window.controller.onClosing();
    }
    MainWindowFixture window(folder.path());
    QVERIFY(window.form.outputRow->choice().isDefault());
    QVERIFY(!window.form.perceptualBox->isChecked());
}

QTEST_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
