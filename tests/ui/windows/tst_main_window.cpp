/*
 * Drives the main window with simulated keys, clicks and accessibility queries and checks what a
 * user would meet: the Tab order, the shortcuts' effects, the screen reader texts, the visible
 * focus and the untranslated layout. Each test builds its own MainWindowFixture, brings the
 * controller, the text box or the settings file into the state it needs, and then reads the
 * widgets back through the form or by object name. Tests that send keys or look at the focus
 * activate the window first, because a control gets the keyboard focus only in an active window.
 */
#include "support/file_bytes.h"
#include "support/main_window_fixture.h"
#include "ui/windows/window_placement.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace tintlex;

// Qt Test runs these slots in the order declared, in one process. A slot ending in _data() fills
// the table for the slot of the same name, which then runs once per row with a new fixture. The
// clipboard is not part of the fixture and outlives it, so a test that reads it has to put a known
// text there first.
class TestMainWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabFollowsTheReadingOrder();
    void firstTabIntoTheKindsLandsOnTheChosenOne_data();
    void firstTabIntoTheKindsLandsOnTheChosenOne();
    void shortcuts();
    void screenReaderNamesAndValues_data();
    void screenReaderNamesAndValues();
    void everyFocusableControlHasAName();
    void focusShowsOnSmallControls_data();
    void focusShowsOnSmallControls();
    void japaneseLayoutAsDesigned();
};

// Presses Tab from the text box until the focus returns to it, notes each object name on the way
// and compares the whole walk with one list. A control that is added, moved, turned on or turned
// off in this state changes the walk, so the list has to change with it.
void TestMainWindow::tabFollowsTheReadingOrder() {
    MainWindowFixture window;
    // The state decides which controls can be reached: three colours bring in the middle slot,
    // slotSwatches_3, and all three swap buttons, and a text turns on the copy button.
    window.controller.gallery().selectKind(ThreeColor);
    window.form.textEdit->setText(QStringLiteral("Gradient"));
    QVERIFY(window.activate());
    window.form.textEdit->setFocus(Qt::TabFocusReason);
    QStringList order;
    // The limit ends the loop if the focus gets caught somewhere and never comes back to the text
    // box; the comparison then fails instead of the test hanging.
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focused = QApplication::focusWidget();
        // The text box closes the circle and stays out of the list, which so begins with the first
        // control after it and ends with the last one before it.
        if (focused == window.form.textEdit) {
            break;
        }
        order << (focused != nullptr ? focused->objectName() : QStringLiteral("(none)"));
    }
    // The slide buttons are off (the row fits), and so are load and delete (nothing picked).
    // The output choices' row follows the designed window.
    QStringList expected = {"kindButtons_1",  "kindButtons_3",  "slotSwatches_1",
                            "slotSwatches_3", "slotSwatches_2", "slotSwatches_0",
                            "swapButtons_0",  "swapButtons_1",  "swapButtons_2"};
    // Each channel is a step button, its field and the other step button: for k = 1 that is
    // stepButtons_2, channelFields_1, stepButtons_3.
    for (int k = 0; k < ChannelCount; ++k) {
        expected << QStringLiteral("stepButtons_%1").arg(2 * k)
                 << QStringLiteral("channelFields_%1").arg(k)
                 << QStringLiteral("stepButtons_%1").arg(2 * k + 1);
    }
    for (int t = 0; t < MostPatterns; ++t) {
        expected << QStringLiteral("thumbnails_%1").arg(t);
    }
    expected << "schemeCombo"
             << "saveSchemeButton"
             << "boldBox"
             << "italicBox"
             << "underlineBox"
             << "strikeBox"
             << "lineBreakBox"
             << "copyButton"
             << "paletteButton"
             << "formatCombo"
             << "compactBox"
             << "destinationCombo" // the number of one's own is off until chosen
             << "moreLossBox"
             << "perceptualBox"
             << "contrastFixButton" // black on the black background reads badly
             << "colorEdit"
             << "presetCombo";
    QCOMPARE(order, expected);
}

// Each row gives a settings file, an optional click and the kind button that Tab must reach first.
// G_Type0 counts the kinds from 0, so G_Type0=2 has to lead to kindButtons_2. The rows with a
// click check that the tab stop follows a choice made after loading, and that clicking the button
// already chosen leaves it in place.
void TestMainWindow::firstTabIntoTheKindsLandsOnTheChosenOne_data() {
    QTest::addColumn<QByteArray>("settings"); // the file a second start reads
    QTest::addColumn<QString>("clicked");     // a kind button clicked first, or none
    QTest::addColumn<QString>("landing");
    QTest::newRow("two colours loaded") << QByteArray("[data]\r\nG_Type0=0\r\n") << ""
                                        << "kindButtons_0";
    QTest::newRow("three colours loaded") << QByteArray("[data]\r\nG_Type0=1\r\n") << ""
                                          << "kindButtons_1";
    QTest::newRow("alternate loaded") << QByteArray("[data]\r\nG_Type0=2\r\n") << ""
                                      << "kindButtons_2";
    // While the stops kind is chosen, the designed kind chosen last keeps the tab stop.
    QTest::newRow("stops loaded")
        << QByteArray("[data]\r\nG_Type0=2\r\n[stops]\r\nChosen=1\r\nStops=FF0000@0,"
                      "0000FF@100\r\n")
        << ""
        << "kindButtons_2";
    QTest::newRow("clicked after the start")
        << QByteArray("[data]\r\nG_Type0=0\r\n") << "kindButtons_1"
        << "kindButtons_1";
    QTest::newRow("the chosen one clicked again")
        << QByteArray("[data]\r\nG_Type0=1\r\n") << "kindButtons_1"
        << "kindButtons_1";
}

// The designed kinds share a single tab stop, which has to sit on the chosen one whether the
// choice came from the file or from a click. One Tab from the text box shows where it is, and a
// second one must go on to the stops kind's button.
void TestMainWindow::firstTabIntoTheKindsLandsOnTheChosenOne() {
    QFETCH(QByteArray, settings);
    QFETCH(QString, clicked);
    QFETCH(QString, landing);
    QTemporaryDir folder;
    // The file has to exist before the fixture is built, because the fixture starts from this
    // folder. The folder is declared before the window so that it is removed only after the window
    // is gone.
    WriteBytes(folder.filePath(QStringLiteral("tintlex.dat")), settings);
    MainWindowFixture window(folder.path());
    QVERIFY(window.started);
    window.form.textEdit->setText(QStringLiteral("Gradient"));
    QVERIFY(window.activate());
    if (!clicked.isEmpty()) {
        auto* button = window.form.findChild<QRadioButton*>(clicked);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // A click may have moved the focus to a kind button, so the walk is put back to the text box,
    // where both kinds of row begin.
    window.form.textEdit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.form.textEdit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), landing);
    // The button reached is the checked one, except while the stops kind is chosen: then
    // kindButtons[Stops] is checked and the designed kind merely keeps the tab stop. Reading
    // "checked" as a property works on the plain QWidget pointer without a cast.
    QVERIFY(QApplication::focusWidget()->property("checked").toBool() ||
            window.form.kindButtons[Stops]->isChecked());
    // The stops kind's button is a tab stop of its own, next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.form.kindButtons[Stops]);
}

// Sends the shortcuts to the focused text box, so they must get past a control that handles keys
// itself. Copying is tried without and with a text, and F1 is followed as far as the address
// handed to the opener.
void TestMainWindow::shortcuts() {
    MainWindowFixture window;
    QList<QUrl> opened;
    // Takes the place of whatever opens pages, so that F1 starts no browser and its address can be
    // checked.
    window.controller.commands().setOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    QVERIFY(window.activate());
    window.form.textEdit->setFocus(Qt::TabFocusReason);
    // A known text shows that nothing was written; an empty clipboard could not be told from a
    // copy of empty markup.
    QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    QTest::keyClick(window.form.textEdit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("left over")); // no preview
    window.form.textEdit->setText(QStringLiteral("Gradient"));
    QTest::keyClick(window.form.textEdit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), window.preview().lastMarkup());
    QVERIFY(window.form.copyButton->toolTip().contains(QStringLiteral("C")));

    WriteBytes(window.paths().programFolder + "index.html", "<p>help</p>");
    QTest::keyClick(window.form.textEdit, Qt::Key_F1);
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first().toString().endsWith(QStringLiteral("index.html")));
}

void TestMainWindow::screenReaderNamesAndValues_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // A first start, three colours, pattern 0: left black, right white, middle grey; the red
    // field shows the middle slot's red.
    QTest::newRow("left slot") << "slotSwatches_1" << u"左端の色"_qs << "#000000";
    QTest::newRow("middle slot") << "slotSwatches_3" << u"中間色"_qs << "#7F7F7F";
    QTest::newRow("chosen thumbnail")
        << "thumbnails_0" << u"３色ｸﾞﾗﾃﾞ パターン 1"_qs << u"選択中"_qs;
    QTest::newRow("other thumbnail") << "thumbnails_4" << u"３色ｸﾞﾗﾃﾞ パターン 5"_qs << "";
    // The bar tells in decimal the same red that the middle slot tells in hex: 7F is 7 * 16 + 15 =
    // 127.
    QTest::newRow("red bar") << "channelBars_0" << u"赤のバー"_qs << "127";
    QTest::newRow("decrease red") << "stepButtons_0" << u"赤を減らす"_qs << "";
    QTest::newRow("swap left and right") << "swapButtons_2" << u"左と右の色を入れ替え"_qs << "";
}

// Sets up the state the rows are written for, three colours with the middle slot selected, and
// asks Qt's accessibility layer as a screen reader would. Without the middle slot selected, the
// red bar would tell another slot's red.
void TestMainWindow::screenReaderNamesAndValues() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, value);
    MainWindowFixture window;
    window.controller.gallery().selectKind(ThreeColor);
    window.controller.slots().selectSlot(SlotMiddle);
    auto* widget = window.form.findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    // Qt keeps this interface in its own cache, so it must not be deleted here.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Value), value);
}

void TestMainWindow::everyFocusableControlHasAName() {
    MainWindowFixture window;
    for (QWidget* top :
         {static_cast<QWidget*>(&window.form), static_cast<QWidget*>(&window.palette)}) {
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            // isVisibleTo() asks whether the control would show if its window did, so the check
            // does not depend on the window being shown. Names beginning with "qt_" belong to
            // parts that Qt's own widgets build inside themselves.
            if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(top) ||
                widget->objectName().isEmpty() ||
                widget->objectName().startsWith(QLatin1String("qt_"))) {
                continue;
            }
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible != nullptr);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->objectName()));
        }
    }
}

void TestMainWindow::focusShowsOnSmallControls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("drawnOn"); // where the focus shows: itself or its rim
    QTest::newRow("step button") << "stepButtons_0"
                                 << "stepButtons_0";
    QTest::newRow("swap button") << "swapButtons_2"
                                 << "swapButtons_2";
    QTest::newRow("slot") << "slotSwatches_1"
                          << "slotRims_1";
    QTest::newRow("thumbnail") << "thumbnails_1"
                               << "thumbnailRims_1";
}

// Grabs the same widget with the focus elsewhere and then on the control, and counts the pixels
// that differ. For slots and thumbnails the widget grabbed is the rim, which is not the one that
// takes the focus.
void TestMainWindow::focusShowsOnSmallControls() {
    QFETCH(QString, control);
    QFETCH(QString, drawnOn);
    MainWindowFixture window;
    QVERIFY(window.activate());
    auto* widget = window.form.findChild<QWidget*>(control);
    auto* shown = window.form.findChild<QWidget*>(drawnOn);
    QVERIFY(widget != nullptr && shown != nullptr);
    window.form.textEdit->setFocus(Qt::TabFocusReason);
    const QImage without = shown->grab().toImage();
    widget->setFocus(Qt::TabFocusReason);
    QVERIFY(widget->hasFocus());
    const QImage with = shown->grab().toImage();
    // The edge of a w by h image has 2 * (w + h) - 4 pixels, the four corners being counted once:
    // 10 by 8 gives 32. The count covers the whole image, so a larger change passes as well.
    int differing = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            differing += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
        }
    }
    // At least a frame all round: every pixel of the edge.
    QVERIFY2(differing >= 2 * (with.width() + with.height()) - 4,
             qPrintable(QStringLiteral("%1 pixels change").arg(differing)));
}

void TestMainWindow::japaneseLayoutAsDesigned() {
    // Without a translation the texts and places are the designed ones: room is made only for
    // a translated layout.
    MainWindowFixture window;
    QCOMPARE(window.form.copyButton->text(), u"HTMLをｺﾋﾟｰ"_qs);
    QCOMPARE(window.form.copyButton->geometry(), QRect(440, 80, 73, 41));
    QCOMPARE(window.form.kindButtons[Alternate]->text(), u"色交互"_qs);
    QCOMPARE(window.form.kindButtons[Alternate]->geometry(), QRect(144, 0, 81, 17));
    QCOMPARE(window.form.kindPanel->geometry(), QRect(48, 80, 210, 17));
    const std::array<QCheckBox*, 4> framed = {window.form.boldBox, window.form.italicBox,
                                              window.form.underlineBox, window.form.strikeBox};
    // The boxes start 48 pixels apart, at 16, 64, 112 and 160, but are 57 wide, so each reaches 9
    // pixels into the next.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(framed[static_cast<std::size_t>(i)]->geometry(), QRect(16 + 48 * i, 16, 57, 17));
    }
    QCOMPARE(window.form.decorationFrame->geometry(), QRect(280, 232, 233, 41));
    QCOMPARE(window.form.loadSchemeButton->geometry(), QRect(393, 81, 40, 17));
    QCOMPARE(window.form.galleryFrame->title(), u"ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ"_qs);
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
