#include "core/editing/palette_math.h"
#include "core/files/palette_file.h"
#include "platform/qt_color.h"
#include "support/color_testing.h"
#include "support/file_bytes.h"
#include "support/main_window_fixture.h"
#include "ui/widgets/cursor_pictures.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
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
    void dragFromACell_data();
    void dragFromACell();
    void colorsDroppedOnACell_data();
    void colorsDroppedOnACell();
    void hexField_data();
    void hexField();
    void wellTakesAndLoads_data();
    void wellTakesAndLoads();
    void wellByKeys_data();
    void wellByKeys();
    void cellByKeys_data();
    void cellByKeys();
    void aStoreIsAnUndoStep_data();
    void aStoreIsAnUndoStep();
    void wellShowsItsFocus_data();
    void wellShowsItsFocus();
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

void TestPaletteEditor::dragFromACell_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("moveBy");
    QTest::addColumn<int>("held");        // the buttons the move holds
    QTest::addColumn<QString>("dragged"); // the colour the drag carries, "" for no drag
    QTest::addColumn<QString>("slot");    // the current slot's colour afterwards
    QTest::addColumn<QString>("readout"); // the three values after the move
    QTest::addColumn<bool>("bucket");     // the grid's cursor after the move
    // The press is on cyan cell 28 with the left slot #010203 current; the slot takes, or the
    // cell stores, at the press as always, and a drag then carries what the cell holds.
    const int left = Qt::LeftButton;
    QTest::newRow("left, moved away, drags the cell's colour")
        << left << 0 << QPoint(10, 0) << left << "#00FFFF"
        << "#00FFFF"
        << "0 255 255" << false;
    QTest::newRow("left, moved less than the drag distance")
        << left << 0 << QPoint(2, 1) << left << ""
        << "#00FFFF"
        << "0 255 255" << false;
    QTest::newRow("left, moved with no button held") << left << 0 << QPoint(10, 0) << 0 << ""
                                                     << "#00FFFF"
                                                     << "0 255 255" << false;
    QTest::newRow("left, moved out of the grid, drags the cell pressed")
        << left << 0 << QPoint(0, 100) << left << "#00FFFF"
        << "#00FFFF"
        << "--- --- ---" << false;
    QTest::newRow("Ctrl and left takes, shows the bucket and drags")
        << left << int(Qt::ControlModifier) << QPoint(10, 0) << left << "#00FFFF"
        << "#00FFFF"
        << "0 255 255" << true;
    QTest::newRow("Shift and left stores, then drags what it stored")
        << left << int(Qt::ShiftModifier) << QPoint(10, 0) << left << "#010203"
        << "#010203"
        << "1 2 3" << true;
    QTest::newRow("right never drags")
        << int(Qt::RightButton) << 0 << QPoint(10, 0) << int(Qt::RightButton) << ""
        << "#010203"
        << "1 2 3" << false;
    QTest::newRow("middle never drags")
        << int(Qt::MiddleButton) << 0 << QPoint(10, 0) << int(Qt::MiddleButton) << ""
        << "#010203"
        << "1 2 3" << false;
    QTest::newRow("right with the left held too never drags")
        << int(Qt::RightButton) << 0 << QPoint(10, 0) << int(Qt::LeftButton | Qt::RightButton) << ""
        << "#010203"
        << "1 2 3" << false;
}

void TestPaletteEditor::dragFromACell() {
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(QPoint, moveBy);
    QFETCH(int, held);
    QFETCH(QString, dragged);
    QFETCH(QString, slot);
    QFETCH(QString, readout);
    QFETCH(bool, bucket);
    MainWindowFixture window;
    window.setSlot(SlotLeft, Color::fromRgb(1, 2, 3));
    PaletteGrid* grid = window.palette.grid;
    QList<QColor> dragColors;
    QStringList dragTexts;
    grid->setDragRunner([&](std::unique_ptr<QMimeData> data) {
        QVERIFY(data->hasColor());
        dragColors << qvariant_cast<QColor>(data->colorData());
        dragTexts << data->text();
    });
    const QPoint from = OnGrid(4 * 16 + 2, 3 * 16 + 7);
    const auto pressed = Qt::MouseButton(button);
    const auto keys = Qt::KeyboardModifiers(modifiers);
    QMouseEvent press(QEvent::MouseButtonPress, from, grid->mapToGlobal(from), pressed, pressed,
                      keys);
    QApplication::sendEvent(grid, &press);
    const QPoint to = from + moveBy;
    QMouseEvent move(QEvent::MouseMove, to, grid->mapToGlobal(to), Qt::NoButton,
                     Qt::MouseButtons(held), keys);
    QApplication::sendEvent(grid, &move);

    if (dragged.isEmpty()) {
        QCOMPARE(dragTexts, QStringList());
    } else {
        QCOMPARE(dragTexts, QStringList{dragged});
        QCOMPARE(dragColors, QList<QColor>{QColor(dragged)});
    }
    QCOMPARE(HashHexRgb(window.slotColor(SlotLeft)), slot);
    QCOMPARE(window.session.currentSlot, SlotLeft);
    const QStringList values = {window.palette.channelValues[0]->text(),
                                window.palette.channelValues[1]->text(),
                                window.palette.channelValues[2]->text()};
    QCOMPARE(values.join(u' '), readout);
    QCOMPARE(grid->cursor().hotSpot(), (bucket ? BucketCursor() : DropperCursor()).hotSpot());

    // The press is over at the release: a move after it starts nothing.
    QMouseEvent release(QEvent::MouseButtonRelease, to, grid->mapToGlobal(to), pressed,
                        Qt::NoButton, keys);
    QApplication::sendEvent(grid, &release);
    const QPoint further = to + QPoint(20, 20);
    QMouseEvent later(QEvent::MouseMove, further, grid->mapToGlobal(further), Qt::NoButton,
                      Qt::LeftButton, keys);
    QApplication::sendEvent(grid, &later);
    QCOMPARE(dragTexts.size(), dragged.isEmpty() ? 0 : 1);
}

void TestPaletteEditor::colorsDroppedOnACell_data() {
    QTest::addColumn<QString>("kind"); // what the drop carries: "color" or "text"
    QTest::addColumn<QString>("content");
    QTest::addColumn<QPoint>("at");     // in the grid's drawing area
    QTest::addColumn<int>("cell");      // the cell that takes it
    QTest::addColumn<QString>("taken"); // the cell's colour afterwards, "" for refused
    QTest::newRow("a colour, as a cell or a slot drags it")
        << "color"
        << "#12AB34" << QPoint(1 * 16 + 5, 1 * 16 + 5) << 9 << "#12AB34";
    QTest::newRow("#RRGGBB text on the last cell")
        << "text"
        << "#ff8800" << QPoint(126, 126) << 63 << "#FF8800";
    QTest::newRow("a CSS colour on the line after column 0")
        << "text"
        << "rgb(0 128 255)" << QPoint(15, 2) << 0 << "#0080FF";
    QTest::newRow("words") << "text"
                           << "hello there" << QPoint(5, 5) << 0 << "";
    QTest::newRow("a long passage") << "text" << QString(200, u'a') << QPoint(5, 5) << 0 << "";
    QTest::newRow("on the border, not a cell") << "color"
                                               << "#12AB34" << QPoint(-2, 40) << 16 << "";
    QTest::newRow("a transparent red") << "color"
                                       << "#00FF0000" << QPoint(5, 5) << 0 << "";
    QTest::newRow("transparent") << "color"
                                 << "transparent" << QPoint(5, 5) << 0 << "";
    QTest::newRow("#RRGGBBAA text, half transparent") << "text"
                                                      << "#FF000080" << QPoint(5, 5) << 0 << "";
}

void TestPaletteEditor::colorsDroppedOnACell() {
    QFETCH(QString, kind);
    QFETCH(QString, content);
    QFETCH(QPoint, at);
    QFETCH(int, cell);
    QFETCH(QString, taken);
    QTemporaryDir folder;
    const Color before = DefaultPalette()[static_cast<std::size_t>(cell)];
    {
        MainWindowFixture window(folder.path());
        window.setSlot(SlotLeft, Color::fromRgb(1, 2, 3));
        QMimeData data;
        if (kind == u"color") {
            data.setColorData(QColor(content));
        } else {
            data.setText(content);
        }
        PaletteGrid* grid = window.palette.grid;
        const QPoint point = OnGrid(at.x(), at.y());
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &enter);
        QCOMPARE(enter.isAccepted(), !taken.isEmpty());
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &drop);
        QCOMPARE(drop.isAccepted(), !taken.isEmpty());
        const Color expected = taken.isEmpty() ? before : FromQColor(QColor(taken));
        const auto index = static_cast<std::size_t>(cell);
        QCOMPARE(window.controller.paletteEditor().colors()[index], expected);
        QCOMPARE(grid->cell(cell), expected);
        QCOMPARE(grid->image().pixelColor(16 * (cell % 8) + 7, 16 * (cell / 8) + 7),
                 ToQColor(expected));
        // Stored as a store stores it: the slot is left alone and the file keeps it.
        QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(1, 2, 3));
        QCOMPARE(window.session.currentSlot, SlotLeft);
        window.controller.onClosing();
        QCOMPARE(PaletteFromBytes(ReadBytes(window.paths().palette))[index], expected);
    }
    MainWindowFixture restarted(folder.path());
    const Color expected = taken.isEmpty() ? before : FromQColor(QColor(taken));
    QCOMPARE(restarted.controller.paletteEditor().colors()[static_cast<std::size_t>(cell)],
             expected);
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

void TestPaletteEditor::wellByKeys_data() {
    QTest::addColumn<QString>("keys"); // a key as in a menu; "menu request" the platform's alone
    QTest::addColumn<QString>("does"); // "takes", "loads" or "nothing"
    // Space and Enter as the left button, with the modifiers held (as the grid's cells take
    // them); the menu key and Shift+F10 as the right button (where a cell opens its menu).
    QTest::newRow("Return takes") << "Return"
                                  << "takes";
    QTest::newRow("Space takes") << "Space"
                                 << "takes";
    QTest::newRow("keypad Enter takes") << "Num+Enter"
                                        << "takes";
    QTest::newRow("Ctrl+Return takes, Ctrl not being Shift") << "Ctrl+Return"
                                                             << "takes";
    QTest::newRow("Shift+Return loads") << "Shift+Return"
                                        << "loads";
    QTest::newRow("Shift and keypad Enter loads") << "Shift+Num+Enter"
                                                  << "loads";
    QTest::newRow("Shift+Space loads") << "Shift+Space"
                                       << "loads";
    QTest::newRow("the menu key loads, once with its menu request") << "Menu"
                                                                    << "loads";
    QTest::newRow("a menu request alone loads") << "menu request"
                                                << "loads";
    QTest::newRow("Shift+F10 loads") << "Shift+F10"
                                     << "loads";
    QTest::newRow("F10 alone does nothing") << "F10"
                                            << "nothing";
    QTest::newRow("a letter does nothing") << "A"
                                           << "nothing";
}

void TestPaletteEditor::wellByKeys() {
    QFETCH(QString, keys);
    QFETCH(QString, does);
    MainWindowFixture window;
    window.setSlot(SlotLeft, Color::fromRgb(0xAB, 0xCD, 0xEF));
    window.palette.hexEdit->setText(QStringLiteral("102030"));
    ColorWell* well = window.palette.colorWell;
    QSignalSpy used(well, &ColorWell::used);
    const QPoint middle = well->rect().center();
    if (keys == u"menu request") {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, middle, well->mapToGlobal(middle));
        QApplication::sendEvent(well, &request);
    } else {
        const QKeyCombination key = QKeySequence::fromString(keys)[0];
        if (key.key() == Qt::Key_Menu) {
            // The platform follows the menu key's press with a menu request.
            QTest::keyPress(well, Qt::Key_Menu);
            QContextMenuEvent request(QContextMenuEvent::Keyboard, middle,
                                      well->mapToGlobal(middle));
            QApplication::sendEvent(well, &request);
            QTest::keyRelease(well, Qt::Key_Menu);
        } else {
            QTest::keyClick(well, key.key(), key.keyboardModifiers());
        }
    }
    // A right click's own menu request is no second press.
    QContextMenuEvent click(QContextMenuEvent::Mouse, middle, well->mapToGlobal(middle));
    QApplication::sendEvent(well, &click);

    QCOMPARE(used.count(), does == u"nothing" ? 0 : 1);
    const bool takes = does == u"takes";
    const bool loads = does == u"loads";
    QCOMPARE(window.slotColor(SlotLeft),
             takes ? Color::fromRgb(0x10, 0x20, 0x30) : Color::fromRgb(0xAB, 0xCD, 0xEF));
    QCOMPARE(window.fields().mid(0, 3),
             takes ? (QStringList{"16", "32", "48"}) : (QStringList{"171", "205", "239"}));
    QCOMPARE(window.palette.hexEdit->text(), loads ? u"ABCDEF"_qs : u"102030"_qs);
    QCOMPARE(FromQColor(well->background()),
             loads ? Color::fromRgb(0xAB, 0xCD, 0xEF) : Color::fromRgb(0x10, 0x20, 0x30));
    QCOMPARE(window.session.currentSlot, SlotLeft);
}

void TestPaletteEditor::cellByKeys_data() {
    QTest::addColumn<QString>("keys");   // a key as in a menu; "menu request" the platform's alone
    QTest::addColumn<QString>("chosen"); // in the cell's menu, if it opens: "take", "store", ""
    QTest::addColumn<QString>("does");   // "takes", "stores" or "nothing"
    QTest::newRow("Return takes") << "Return"
                                  << ""
                                  << "takes";
    QTest::newRow("Space takes") << "Space"
                                 << ""
                                 << "takes";
    QTest::newRow("Shift+Return stores") << "Shift+Return"
                                         << ""
                                         << "stores";
    // The menu keys open the cell's menu: nothing changes until a command is chosen.
    QTest::newRow("the menu key opens the menu") << "Menu"
                                                 << ""
                                                 << "nothing";
    QTest::newRow("Shift+F10 opens the menu") << "Shift+F10"
                                              << ""
                                              << "nothing";
    QTest::newRow("a menu request alone opens the menu") << "menu request"
                                                         << ""
                                                         << "nothing";
    QTest::newRow("the menu key, then take") << "Menu"
                                             << "take"
                                             << "takes";
    QTest::newRow("the menu key, then store") << "Menu"
                                              << "store"
                                              << "stores";
    QTest::newRow("Shift+F10, then store") << "Shift+F10"
                                           << "store"
                                           << "stores";
    QTest::newRow("F10 alone does nothing") << "F10"
                                            << ""
                                            << "nothing";
    QTest::newRow("a letter does nothing") << "A"
                                           << ""
                                           << "nothing";
}

void TestPaletteEditor::cellByKeys() {
    QFETCH(QString, keys);
    QFETCH(QString, chosen);
    QFETCH(QString, does);
    MainWindowFixture window;
    window.setSlot(SlotLeft, Color::fromRgb(0xAB, 0xCD, 0xEF));
    PaletteGrid* grid = window.palette.grid;
    grid->setCurrentCell(28); // cyan
    const Color cyan = window.controller.paletteEditor().colors()[28];
    const QPoint middle = grid->rect().center();
    const bool menuKeys = keys == u"menu request" || keys == u"Menu" || keys == u"Shift+F10";
    if (keys == u"menu request") {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, middle, grid->mapToGlobal(middle));
        QApplication::sendEvent(grid, &request);
    } else {
        const QKeyCombination key = QKeySequence::fromString(keys)[0];
        if (key.key() == Qt::Key_Menu) {
            // The platform follows the menu key's press with a menu request.
            QTest::keyPress(grid, Qt::Key_Menu);
            QContextMenuEvent request(QContextMenuEvent::Keyboard, middle,
                                      grid->mapToGlobal(middle));
            QApplication::sendEvent(grid, &request);
            QTest::keyRelease(grid, Qt::Key_Menu);
        } else {
            QTest::keyClick(grid, key.key(), key.keyboardModifiers());
        }
    }
    QMenu* menu = grid->cellMenu();
    QCOMPARE(menu->isVisible(), menuKeys);
    if (menuKeys) {
        // One menu, below the current cell, with its two commands.
        QCOMPARE(QApplication::activePopupWidget(), menu);
        QCOMPARE(menu->actions(), (QList<QAction*>{grid->takeAction(), grid->storeAction()}));
        QCOMPARE(menu->pos().y(),
                 grid->mapToGlobal(QPoint(0, PictureBox::SunkenWidth + 3 * 16 + 15)).y());
        QCOMPARE(window.controller.paletteEditor().colors()[28], cyan);
        if (chosen == u"take") {
            QTest::keyClick(menu, Qt::Key_T);
        } else if (chosen == u"store") {
            QTest::keyClick(menu, Qt::Key_S);
        } else {
            menu->close();
        }
        QTRY_VERIFY(!menu->isVisible());
    }
    const bool takes = does == u"takes";
    const bool stores = does == u"stores";
    QCOMPARE(window.slotColor(SlotLeft), takes ? cyan : Color::fromRgb(0xAB, 0xCD, 0xEF));
    QCOMPARE(window.controller.paletteEditor().colors()[28],
             stores ? Color::fromRgb(0xAB, 0xCD, 0xEF) : cyan);
    QCOMPARE(grid->cell(28), stores ? Color::fromRgb(0xAB, 0xCD, 0xEF) : cyan);
}

void TestPaletteEditor::aStoreIsAnUndoStep_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("where"); // the window whose keys undo and redo
    for (const char* how :
         {"Shift+click", "right click", "Shift+Return", "menu store", "drop", "reader's store"}) {
        QTest::addRow("%s, undone in the palette", how) << how << "palette";
    }
    QTest::newRow("Shift+Return, undone in the main window") << "Shift+Return"
                                                             << "main";
}

void TestPaletteEditor::aStoreIsAnUndoStep() {
    QFETCH(QString, how);
    QFETCH(QString, where);
    QTemporaryDir folder;
    const Color stored = Color::fromRgb(0xAB, 0xCD, 0xEF);
    const Color cyan = DefaultPalette()[28];
    {
        MainWindowFixture window(folder.path());
        window.form.textEdit->setText(QStringLiteral("Gradient text"));
        window.setSlot(SlotLeft, stored);
        QCoreApplication::processEvents();
        window.controller.gradientUndo().start(); // the store is the only step
        window.controller.paletteEditor().focusPalette();
        QVERIFY(QTest::qWaitForWindowActive(&window.palette));
        PaletteGrid* grid = window.palette.grid;
        grid->setFocus();
        grid->setCurrentCell(28);
        const QPoint onCell = OnGrid(4 * 16 + 7, 3 * 16 + 7);
        const QString before = window.preview().lastMarkup();
        if (how == u"Shift+click") {
            QTest::mouseClick(grid, Qt::LeftButton, Qt::ShiftModifier, onCell);
        } else if (how == u"right click") {
            QTest::mouseClick(grid, Qt::RightButton, {}, onCell);
        } else if (how == u"Shift+Return") {
            QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
        } else if (how == u"menu store") {
            QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
            QTest::keyClick(grid->cellMenu(), Qt::Key_S);
            QTRY_VERIFY(!grid->cellMenu()->isVisible());
            // (The window system gives the palette back its activation; offscreen does not.)
            window.palette.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window.palette));
        } else if (how == u"drop") {
            QMimeData data;
            data.setColorData(ToQColor(stored));
            QDragEnterEvent enter(onCell, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(grid, &enter);
            QDropEvent drop(QPointF(onCell), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(grid, &drop);
        } else {
            QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(grid)->child(28);
            cell->actionInterface()->doAction(QStringLiteral("store"));
        }
        QCoreApplication::processEvents();
        QCOMPARE(grid->cell(28), stored);
        QVERIFY(window.form.undoAction->isEnabled());
        if (where == u"main") {
            QVERIFY(window.activate());
            window.form.setFocus();
        }
        QWidget* keys = where == u"main" ? static_cast<QWidget*>(&window.form) : grid;
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grid->cell(28), cyan);
        QCOMPARE(window.controller.paletteEditor().colors()[28], cyan);
        QCOMPARE(grid->image().pixelColor(4 * 16 + 7, 3 * 16 + 7), ToQColor(cyan));
        QVERIFY(!window.form.undoAction->isEnabled());
        // The gradient is left as it was: the slots, their colour and the markup.
        QCOMPARE(window.slotColor(SlotLeft), stored);
        QCOMPARE(window.preview().lastMarkup(), before);
        QCoreApplication::processEvents(); // what undo shows is no step of its own
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(grid->cell(28), stored);
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grid->cell(28), cyan);
        QTest::keyClick(keys, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(grid->cell(28), stored);
        QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grid->cell(28), cyan);
        window.controller.onClosing();
    }
    // The file keeps what undo gave back.
    MainWindowFixture restarted(folder.path());
    QCOMPARE(restarted.controller.paletteEditor().colors()[28], cyan);
}

void TestPaletteEditor::wellShowsItsFocus_data() {
    QTest::addColumn<QString>("hex"); // the field's text, the well's colour
    QTest::newRow("black, as at the start") << "";
    QTest::newRow("white") << "FFFFFF";
    QTest::newRow("grey") << "808080";
}

void TestPaletteEditor::wellShowsItsFocus() {
    QFETCH(QString, hex);
    MainWindowFixture window;
    PaletteWindow& palette = window.palette;
    palette.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&palette));
    palette.hexEdit->setText(hex);
    palette.hexEdit->setFocus(Qt::TabFocusReason);
    ColorWell* well = palette.colorWell;
    const QImage without = well->grab().toImage();
    // Without the focus the drawing area is the colour alone, inside the sunken border.
    const QColor color = ToQColor(HexFieldColor(hex));
    const QRect inner(PictureBox::SunkenWidth, PictureBox::SunkenWidth, 50, 14);
    QCOMPARE(well->innerSize(), inner.size());
    for (int y = 0; y < without.height(); ++y) {
        for (int x = 0; x < without.width(); ++x) {
            if (inner.contains(x, y)) {
                QCOMPARE(without.pixelColor(x, y), color);
            }
        }
    }
    QTest::keyClick(palette.hexEdit, Qt::Key_Tab);
    QVERIFY(well->hasFocus());
    const QImage with = well->grab().toImage();
    int differing = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const bool differs = with.pixel(x, y) != without.pixel(x, y);
            differing += differs ? 1 : 0;
            QVERIFY2(!differs || inner.contains(x, y), "the border is left as it is");
        }
    }
    // A ring all round inside the border, whatever the colour.
    QVERIFY2(differing >= 2 * (inner.width() - 2 + inner.height() - 2) - 4,
             qPrintable(QStringLiteral("%1 pixels change").arg(differing)));
    QTest::keyClick(well, Qt::Key_Tab);
    QVERIFY(!well->hasFocus());
    QCOMPARE(well->grab().toImage(), without);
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
