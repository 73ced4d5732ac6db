#include "core/files/palette_file.h"
#include "platform/qt_color.h"
#include "support/color_testing.h"
#include "support/file_bytes.h"
#include "support/main_window_fixture.h"

#include <QFile>
#include <QTest>

using namespace tintlex;

namespace {

// The widget point of a grid position (the grid has a 2-pixel border).
QPoint OnGrid(int x, int y) {
    return {PictureBox::SunkenWidth + x, PictureBox::SunkenWidth + y};
}

} // namespace

class TestPaletteEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesTheDefaultPalette();
    void takeAndStore_data();
    void takeAndStore();
    void readout();
    void hexField_data();
    void hexField();
    void wellTakesAndLoads_data();
    void wellTakesAndLoads();
    void paletteSurvivesARestart();
    void toggleAndRaise();
};

void TestPaletteEditor::firstStartWritesTheDefaultPalette() {
    MainWindowFixture window;
    QCOMPARE(ReadBytes(window.paths().palette), PaletteBytes(DefaultPalette()));
    QCOMPARE(window.controller.paletteEditor().colors(), DefaultPalette());
    const QImage& grid = window.palette.grid->image();
    QCOMPARE(grid.size(), QSize(127, 127));
    // Cell 0 red over 15 x 15 pixels, black lines between, cell 63 white at the corner.
    QCOMPARE(grid.pixelColor(0, 0), QColor(255, 0, 0));
    QCOMPARE(grid.pixelColor(14, 14), QColor(255, 0, 0));
    QCOMPARE(grid.pixelColor(15, 3), QColor(0, 0, 0));
    QCOMPARE(grid.pixelColor(3, 15), QColor(0, 0, 0));
    QCOMPARE(grid.pixelColor(126, 126), QColor(255, 255, 255));
    QCOMPARE(grid.pixelColor(112, 112), QColor(255, 255, 255));
    QCOMPARE(grid.pixelColor(111, 112), QColor(0, 0, 0));
}

void TestPaletteEditor::takeAndStore_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("takes");
    QTest::newRow("left takes") << int(Qt::LeftButton) << 0 << true;
    QTest::newRow("Shift and left stores")
        << int(Qt::LeftButton) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl and left takes") << int(Qt::LeftButton) << int(Qt::ControlModifier) << true;
    QTest::newRow("Shift, Ctrl and left takes")
        << int(Qt::LeftButton) << int(Qt::ShiftModifier | Qt::ControlModifier) << true;
    QTest::newRow("right stores") << int(Qt::RightButton) << 0 << false;
    QTest::newRow("Shift and right takes")
        << int(Qt::RightButton) << int(Qt::ShiftModifier) << true;
    QTest::newRow("Alt and middle stores")
        << int(Qt::MiddleButton) << int(Qt::AltModifier) << false;
}

void TestPaletteEditor::takeAndStore() {
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, takes);
    MainWindowFixture window;
    QCOMPARE(window.session.currentSlot, SlotBackground);
    window.setSlot(SlotBackground, Color::fromRgb(1, 2, 3));
    const Color cell28 = window.controller.paletteEditor().colors()[28]; // cyan, row 3, column 4
    QTest::mouseClick(window.palette.grid, Qt::MouseButton(button),
                      Qt::KeyboardModifiers(modifiers), OnGrid(4 * 16 + 7, 3 * 16 + 7));
    if (takes) {
        QCOMPARE(window.slotColor(SlotBackground), cell28);
        QCOMPARE(window.form.previewArea->background(), ToQColor(cell28));
        QCOMPARE(window.fields().mid(0, 3), (QStringList{"0", "255", "255"}));
        QCOMPARE(window.controller.paletteEditor().colors()[28], cell28);
    } else {
        QCOMPARE(window.controller.paletteEditor().colors()[28], Color::fromRgb(1, 2, 3));
        QCOMPARE(window.palette.grid->image().pixelColor(4 * 16, 3 * 16), QColor(1, 2, 3));
        QCOMPARE(window.slotColor(SlotBackground), Color::fromRgb(1, 2, 3));
    }
    QCOMPARE(window.session.currentSlot, SlotBackground);
}

void TestPaletteEditor::readout() {
    MainWindowFixture window;
    const auto values = [&] {
        return QStringList{window.palette.channelValues[0]->text(),
                           window.palette.channelValues[1]->text(),
                           window.palette.channelValues[2]->text()};
    };
    QCOMPARE(values(), (QStringList{"---", "---", "---"}));
    QTest::mouseMove(window.palette.grid, OnGrid(126, 126)); // white
    QCOMPARE(values(), (QStringList{"255", "255", "255"}));
    QTest::mouseMove(window.palette.grid, OnGrid(4 * 16, 3 * 16)); // cyan
    QCOMPARE(values(), (QStringList{"0", "255", "255"}));
    QTest::mouseMove(&window.palette, QPoint(2, 100)); // the bare window
    QCOMPARE(values(), (QStringList{"---", "---", "---"}));
    QTest::mouseMove(window.palette.grid, OnGrid(0, 7 * 16)); // black
    QCOMPARE(values(), (QStringList{"0", "0", "0"}));
}

void TestPaletteEditor::hexField_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selectFrom"); // -1: no selection, cursor at the end
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("well");
    QTest::newRow("f is black") << "" << -1 << "f"
                                << "f" << QColor(0, 0, 0);
    QTest::newRow("ff is red") << "" << -1 << "ff"
                               << "ff" << QColor(255, 0, 0);
    QTest::newRow("ff8 is still red") << "" << -1 << "ff8"
                                      << "ff8" << QColor(255, 0, 0);
    QTest::newRow("ff80") << "" << -1 << "ff80"
                          << "ff80" << QColor(255, 128, 0);
    QTest::newRow("ff80c0") << "" << -1 << "ff80c0"
                            << "ff80c0" << QColor(255, 128, 192);
    QTest::newRow("a seventh is swallowed") << "ff80c0" << -1 << "7"
                                            << "ff80c0" << QColor(255, 128, 192);
    QTest::newRow("over a selection when full") << "ff80c0" << 5 << "f"
                                                << "ff80cf" << QColor(255, 128, 207);
    QTest::newRow("g, space and # do nothing") << "ff" << -1 << "g #"
                                               << "ff" << QColor(255, 0, 0);
    QTest::newRow("backspace works") << "ff80c0" << -1 << "\b"
                                     << "ff80c" << QColor(255, 128, 0);
}

void TestPaletteEditor::hexField() {
    QFETCH(QString, start);
    QFETCH(int, selectFrom);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QColor, well);
    MainWindowFixture window;
    QLineEdit* field = window.palette.hexEdit;
    field->setText(start);
    if (selectFrom >= 0) {
        field->setSelection(selectFrom, 1);
    } else {
        field->end(false);
    }
    for (QChar c : typed) {
        if (c == u'\b') {
            QTest::keyClick(field, Qt::Key_Backspace);
        } else {
            QTest::keyClick(field, c.toLatin1());
        }
    }
    QCOMPARE(field->text(), text);
    QCOMPARE(window.palette.colorWell->background(), well);
}

void TestPaletteEditor::wellTakesAndLoads_data() {
    QTest::addColumn<Color>("slotColor");
    QTest::addColumn<QString>("loaded");
    QTest::newRow("ABCDEF") << Color::fromRgb(171, 205, 239) << "ABCDEF";
    QTest::newRow("00000F") << Color::fromRgb(0, 0, 15) << "00000F";
}

void TestPaletteEditor::wellTakesAndLoads() {
    QFETCH(Color, slotColor);
    QFETCH(QString, loaded);
    MainWindowFixture window;
    window.setSlot(SlotLeft, slotColor);
    QTest::mouseClick(window.palette.colorWell, Qt::RightButton, {}, QPoint(5, 5));
    QCOMPARE(window.palette.hexEdit->text(), loaded);
    QCOMPARE(FromQColor(window.palette.colorWell->background()), slotColor);

    window.palette.hexEdit->setText(QStringLiteral("102030"));
    QTest::mouseClick(window.palette.colorWell, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(0x10, 0x20, 0x30));
    QCOMPARE(window.fields().mid(0, 3), (QStringList{"16", "32", "48"}));
    // Shift with the left button loads, as the right button does.
    window.setSlot(SlotRight, Color::fromRgb(255, 0, 0));
    QTest::mouseClick(window.palette.colorWell, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    QCOMPARE(window.palette.hexEdit->text(), QStringLiteral("FF0000"));
}

void TestPaletteEditor::paletteSurvivesARestart() {
    QTemporaryDir folder;
    QByteArray tail(44, 'z');
    {
        MainWindowFixture window(folder.path());
        window.setSlot(SlotLeft, Color::fromRgb(9, 8, 7));
        QTest::mouseClick(window.palette.grid, Qt::RightButton, {}, OnGrid(126, 126));
        QFile file(window.paths().palette);
        QVERIFY(file.open(QIODevice::Append));
        file.write(tail); // a longer file: 300 bytes
        file.close();
        window.controller.onClosing();
    }
    MainWindowFixture window(folder.path());
    QCOMPARE(window.controller.paletteEditor().colors()[63], Color::fromRgb(9, 8, 7));
    QCOMPARE(window.palette.grid->image().pixelColor(120, 120), QColor(9, 8, 7));
    const QByteArray bytes = ReadBytes(window.paths().palette);
    QCOMPARE(bytes.size(), 300);
    QCOMPARE(bytes.right(44), tail);

    // A short file: what is missing is black; deleting it brings the default back.
    QFile::resize(window.paths().palette, 100);
    {
        MainWindowFixture shortened(folder.path());
        QCOMPARE(shortened.controller.paletteEditor().colors()[24], DefaultPalette()[24]);
        QCOMPARE(shortened.controller.paletteEditor().colors()[25], Color::fromRgb(0, 0, 0));
    }
    QFile::remove(window.paths().palette);
    MainWindowFixture recreated(folder.path());
    QCOMPARE(recreated.controller.paletteEditor().colors(), DefaultPalette());
}

void TestPaletteEditor::toggleAndRaise() {
    MainWindowFixture window;
    window.palette.show();
    window.form.showPaletteAction->trigger();
    QVERIFY(window.palette.isHidden());
    QVERIFY(!window.form.showPaletteAction->isChecked());
    window.form.paletteButton->click(); // a hidden window stays hidden
    QVERIFY(window.palette.isHidden());
    window.form.showPaletteAction->trigger();
    QVERIFY(window.palette.isVisible());
    QVERIFY(window.form.showPaletteAction->isChecked());
    const QPoint before = window.palette.pos();
    window.form.paletteButton->click();
    QCOMPARE(window.palette.pos(), before);
    QCOMPARE(window.form.showPaletteAction->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
}

QTEST_MAIN(TestPaletteEditor)
#include "tst_palette_editor.moc"
