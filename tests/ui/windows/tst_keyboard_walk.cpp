#include "platform/system_colors.h"
#include "support/file_bytes.h"
#include "support/main_window_fixture.h"
#include "support/modal_answers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace tintlex;

// The whole program with the keyboard alone: from the start, each row's keys reach a control
// of either window or run a command. The keys are written as in a menu, ", " between them:
// "Tab*3" is Tab three times, "type Gradient" types the text into the focused control.
// What they reach is one of
//   focus <name>        the control named <name> has the keyboard focus
//   menu <name>         the pop-up menu named <name> is open
//   dialog <name>       the modal window named <name> (a message box: titled) opened on the
//                       way, and was closed
//   copied              the clipboard holds the preview's markup
//   help                the help page was opened
//   palette hidden      the palette window is hidden, its command unchecked
//   took cell <n>       the current slot holds palette cell <n>'s colour
//   stored in cell <n>  palette cell <n> holds the current slot's colour
//   field <RRGGBB>      the palette's hexadecimal field holds <RRGGBB>, the well its colour
//   checked <name>      the check box named <name> is checked
class TestKeyboardWalk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysReach_data();
    void keysReach();
    void keysReachWithASavedScheme_data();
    void keysReachWithASavedScheme();
    void everyControlIsOnTheWalk();

private:
    /// Presses the row's keys from the start, with one scheme saved or none, and checks what
    /// they reach.
    void walk(bool schemeSaved);
};

namespace {

// The focus after the start, in the main window: where the walk begins.
constexpr const char* StartFocus = "textEdit";

QString Times(const char* key, int count) {
    return QStringLiteral("%1*%2").arg(QLatin1String(key)).arg(count);
}

// The main window's controls in Tab's order at the start (two colours, nothing typed): the
// slide buttons, the stops, loading and deleting a scheme (none is saved yet), the copy button,
// the readability fix, the character budget and the dithering are off until something else is
// chosen. The stops kind's button, on a line of its own, has a tab stop of its own.
const QStringList& MainTabOrder() {
    static const QStringList order = [] {
        QStringList controls = {"kindButtons_0",  "kindButtons_3",  "slotSwatches_1",
                                "slotSwatches_2", "slotSwatches_0", "swapButtons_2"};
        for (int k = 0; k < ChannelCount; ++k) {
            controls << QStringLiteral("stepButtons_%1").arg(2 * k)
                     << QStringLiteral("channelFields_%1").arg(k)
                     << QStringLiteral("stepButtons_%1").arg(2 * k + 1);
        }
        for (int t = 0; t < 3; ++t) {
            controls << QStringLiteral("thumbnails_%1").arg(t);
        }
        controls << "schemeCombo"
                 << "saveSchemeButton"
                 << "boldBox"
                 << "italicBox"
                 << "underlineBox"
                 << "strikeBox"
                 << "lineBreakBox"
                 << "paletteButton"
                 << "formatCombo"
                 << "compactBox"
                 << "destinationCombo"
                 << "moreLossBox"
                 << "perceptualBox"
                 << "colorEdit"
                 << "presetCombo";
        return controls;
    }();
    return order;
}

// Sends one key, as the keyboard would, to whatever takes keys now: an open menu, the focused
// control, the active window.
void Press(const QKeySequence& key) {
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr) {
        target = QApplication::focusWidget();
    }
    if (target == nullptr) {
        target = QApplication::activeWindow();
    }
    QVERIFY2(target != nullptr, "nothing takes the keys");
    const QKeyCombination combination = key[0];
    if (combination.key() == Qt::Key_Menu) {
        // The platform follows the menu key's press with a menu request to the focus.
        QTest::keyPress(target, Qt::Key_Menu, combination.keyboardModifiers());
        QWidget* focus =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : target;
        const QPoint middle(focus->width() / 2, focus->height() / 2);
        QContextMenuEvent request(QContextMenuEvent::Keyboard, middle, focus->mapToGlobal(middle));
        QApplication::sendEvent(focus, &request);
        QTest::keyRelease(target, Qt::Key_Menu, combination.keyboardModifiers());
    } else {
        QTest::keyClick(target, combination.key(), combination.keyboardModifiers());
    }
    // A window's activation, a menu's opening.
    if (combination.key() == Qt::Key_F6 || combination.key() == Qt::Key_Escape ||
        combination.key() == Qt::Key_F10 || combination.key() == Qt::Key_Menu) {
        QTest::qWait(20);
    }
}

void PressAll(const QString& keys) {
    for (const QString& token : keys.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        if (token == QLatin1String("wait")) { // for what the window does once the keys settle
            QTest::qWait(20);
            continue;
        }
        if (token.startsWith(QLatin1String("type "))) {
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target != nullptr);
            QTest::keyClicks(target, token.mid(5));
            continue;
        }
        const qsizetype star = token.lastIndexOf(u'*');
        const QString name = star > 0 ? token.left(star) : token;
        const int count = star > 0 ? token.mid(star + 1).toInt() : 1;
        const QKeySequence key = QKeySequence::fromString(name, QKeySequence::PortableText);
        QVERIFY2(!key.isEmpty() && key.count() == 1, qPrintable(token));
        for (int i = 0; i < count; ++i) {
            Press(key);
            if (QTest::currentTestFailed()) {
                return;
            }
        }
    }
}

// The controls that the rows above found with the focus (the walk runs before the check that
// every control is among them).
QSet<QString>& ReachedControls() {
    static QSet<QString> reached;
    return reached;
}

QString FocusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
}

} // namespace

void TestKeyboardWalk::keysReach_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("reaches");
    // Every control of the main window on Tab's way, and back from the first with Shift+Tab.
    QTest::newRow("start") << "" << QStringLiteral("focus %1").arg(QLatin1String(StartFocus));
    const QStringList& order = MainTabOrder();
    for (int i = 0; i < order.size(); ++i) {
        QTest::addRow("Tab to %s", qPrintable(order[i]))
            << Times("Tab", i + 1) << QStringLiteral("focus ") + order[i];
    }
    QTest::newRow("Tab round") << Times("Tab", static_cast<int>(order.size()) + 1)
                               << QStringLiteral("focus textEdit");
    QTest::newRow("Shift+Tab back") << "Shift+Tab" << QStringLiteral("focus ") + order.last();
    // The controls that something chosen first turns on.
    QTest::newRow("slide buttons") << "type " + QString(60, u'W') + ", Tab"
                                   << "focus slideButtons_0";
    QTest::newRow("next slide button") << "type " + QString(60, u'W') + ", Tab, Space, Tab"
                                       << "focus slideButtons_1";
    QTest::newRow("other kinds") << "Tab, Right"
                                 << "focus kindButtons_1";
    QTest::newRow("stops kind") << "Tab, Down"
                                << "focus kindButtons_3";
    QTest::newRow("stops kind chosen by Tab and Space") << "Tab*2, Space, Tab"
                                                        << "focus stopBar";
    QTest::newRow("stop bar") << "Tab, Down, Tab"
                              << "focus stopBar";
    QTest::newRow("middle slot") << "Tab, Right, Tab*3"
                                 << "focus slotSwatches_3";
    QTest::newRow("slots by arrows") << "Tab*3, Right*2"
                                     << "focus slotSwatches_0";
    QTest::newRow("thumbnails by arrows") << "Tab, Right, " + Times("Tab", 27) + ", Down"
                                          << "focus thumbnails_3";
    for (int t = 4; t < MostPatterns; ++t) { // the rest of the three colours' nine
        QTest::addRow("thumbnail %d by arrows", t)
            << "Tab, Right, " + Times("Tab", 27) + ", " + Times("Down", t / 3) + ", " +
                   Times("Right", t % 3)
            << QStringLiteral("focus thumbnails_%1").arg(t);
    }
    QTest::newRow("own budget") << "Tab*38, End, Tab"
                                << "focus budgetSpin";
    QTest::newRow("readability fix") << "type Gradient, Tab*42"
                                     << "focus contrastFixButton";
    QTest::newRow("dithering") << "Tab*36, Down*6, Tab*5"
                               << "focus ditherBox";
    QTest::newRow("dithering by Space") << "Tab*36, Down*6, Tab*5, Space"
                                        << "checked ditherBox";
    // The commands.
    QTest::newRow("copy") << "type Gradient, Ctrl+Shift+C"
                          << "copied";
    QTest::newRow("copy button") << "type Gradient, Tab*35, Space"
                                 << "copied";
    QTest::newRow("to the copy button") << "type Gradient, Tab*35"
                                        << "focus copyButton";
    QTest::newRow("help") << "F1"
                          << "help";
    QTest::newRow("palette command") << "Ctrl+P"
                                     << "palette hidden";
    QTest::newRow("menu by Shift+F10") << "Tab, Shift+F10"
                                       << "menu popupMenu";
    QTest::newRow("menu by the menu key") << "Tab, Menu"
                                          << "menu popupMenu";
    QTest::newRow("about from the menu") << "Tab, Shift+F10, A"
                                         << "dialog aboutBox";
    QTest::newRow("help from the menu") << "Tab, Shift+F10, H"
                                        << "help";
    QTest::newRow("dark palette from the menu") << "Tab, Shift+F10, D"
                                                << "dark palette";
    // Undo and redo, of a colour taken from the palette into the left slot (#010203).
    QTest::newRow("undo") << "F6, Tab*2, Return, wait, Ctrl+Z, wait"
                          << "current #010203";
    QTest::newRow("redo") << "F6, Tab*2, Return, wait, Ctrl+Z, wait, Ctrl+Shift+Z, wait"
                          << "current #FF0000";
    // The palette window: F6 goes there and back, Tab and the arrows go round it, Enter takes
    // a cell's colour, Shift+Enter and the menu key store the slot's; on the colour well
    // beside the field Enter takes its colour, Shift+Enter and the menu key load the slot's
    // into the field.
    QTest::newRow("to the palette") << "F6"
                                    << "focus hexEdit";
    QTest::newRow("colour well") << "F6, Tab"
                                 << "focus colorWell";
    QTest::newRow("palette grid") << "F6, Tab*2"
                                  << "focus grid";
    QTest::newRow("palette round") << "F6, Tab*3"
                                   << "focus hexEdit";
    QTest::newRow("palette back from the field") << "F6, Shift+Tab"
                                                 << "focus grid";
    QTest::newRow("back from the palette") << "F6, F6"
                                           << "focus textEdit";
    QTest::newRow("back by Escape") << "F6, Tab*2, Escape"
                                    << "focus textEdit";
    QTest::newRow("back by Escape from the well") << "F6, Tab, Escape"
                                                  << "focus textEdit";
    QTest::newRow("take a cell") << "F6, Tab*2, Right*2, Down, Return"
                                 << "took cell 10";
    QTest::newRow("take by Space") << "F6, Tab*2, Ctrl+End, Space"
                                   << "took cell 63";
    QTest::newRow("store by Shift+Enter") << "F6, Tab*2, End, Shift+Return"
                                          << "stored in cell 7";
    QTest::newRow("the cell's menu by the menu key") << "F6, Tab*2, Down*2, Menu"
                                                     << "menu cellMenu";
    QTest::newRow("the cell's menu by Shift+F10") << "F6, Tab*2, Down*7, Home, Shift+F10"
                                                  << "menu cellMenu";
    QTest::newRow("store from the cell's menu") << "F6, Tab*2, Down*2, Menu, S"
                                                << "stored in cell 16";
    QTest::newRow("take from the cell's menu") << "F6, Tab*2, Down*7, Home, Shift+F10, T"
                                               << "took cell 56";
    QTest::newRow("take the well's colour") << "F6, type 4080c0, Tab, Return"
                                            << "current #4080C0";
    QTest::newRow("take the well's colour by Space") << "F6, type 0f, Tab, Space"
                                                     << "current #0F0000";
    QTest::newRow("load into the field by Shift+Enter") << "F6, Tab, Shift+Return"
                                                        << "field 010203";
    QTest::newRow("load into the field by the menu key") << "F6, type ff, Tab, Menu"
                                                         << "field 010203";
    QTest::newRow("load into the field by Shift+F10") << "F6, Tab, Shift+F10"
                                                      << "field 010203";
}

void TestKeyboardWalk::keysReach() {
    walk(false);
}

void TestKeyboardWalk::keysReachWithASavedScheme_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("reaches");
    // One scheme saved, its left colour #102030: an arrow in the list picks it, which turns on
    // loading and deleting; each is in Tab's way beside saving.
    const QString picked =
        Times("Tab", static_cast<int>(MainTabOrder().indexOf("schemeCombo")) + 1) +
        QStringLiteral(", Down");
    QTest::newRow("load button") << picked + ", Tab"
                                 << "focus loadSchemeButton";
    QTest::newRow("save button after it") << picked + ", Tab*2"
                                          << "focus saveSchemeButton";
    QTest::newRow("delete button") << picked + ", Tab*3"
                                   << "focus deleteSchemeButton";
    QTest::newRow("back to the load button") << picked + ", Tab*3, Shift+Tab*2"
                                             << "focus loadSchemeButton";
    QTest::newRow("load") << picked + ", Tab, Space"
                          << "current #102030";
    QTest::newRow("delete asks first") << picked + ", Tab*3, Space" << u"dialog 配色の削除"_qs;
}

void TestKeyboardWalk::keysReachWithASavedScheme() {
    walk(true);
}

void TestKeyboardWalk::walk(bool schemeSaved) {
    QFETCH(QString, keys);
    QFETCH(QString, reaches);
    MainWindowFixture window;
    if (schemeSaved) {
        window.setSlot(SlotLeft, Color::fromRgb(0x10, 0x20, 0x30));
        SaveScheme(window, QStringLiteral("Scheme"));
        QCOMPARE(window.controller.schemes().table().count(), 1);
    }
    QStringList opened;
    window.controller.commands().setOpener([&opened](const QUrl& url) {
        opened << url.fileName();
        return true;
    });
    WriteBytes(window.paths().programFolder + "index.html", "<p>help</p>");
    // A colour no palette cell holds, so that taking and storing show.
    window.setSlot(SlotLeft, Color::fromRgb(1, 2, 3));
    QVERIFY(window.activate());
    QTRY_COMPARE(FocusName(), QString::fromLatin1(StartFocus));
    QGuiApplication::clipboard()->clear();

    // A modal window opened on the way is noted and closed; so is a menu still open at the end.
    QStringList dialogs;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&dialogs] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            dialogs << (modal->objectName().isEmpty() ? modal->windowTitle() : modal->objectName());
            modal->close();
        }
    });
    closer.start(20);
    PressAll(keys);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QStringList expected = reaches.split(u' ');
    const QString& what = expected.first();
    if (what == QLatin1String("focus")) {
        QTRY_COMPARE(FocusName(), expected.at(1));
        ReachedControls().insert(expected.at(1));
    } else if (what == QLatin1String("menu")) {
        QWidget* popup = QApplication::activePopupWidget();
        QVERIFY(popup != nullptr);
        QCOMPARE(popup->objectName(), expected.at(1));
        popup->close();
    } else if (what == QLatin1String("dialog")) {
        QTRY_COMPARE(dialogs, QStringList{expected.at(1)});
    } else if (what == QLatin1String("copied")) {
        QVERIFY(!window.preview().lastMarkup().isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), window.preview().lastMarkup());
    } else if (what == QLatin1String("help")) {
        QCOMPARE(opened, QStringList{QStringLiteral("index.html")});
    } else if (reaches == QLatin1String("palette hidden")) {
        QVERIFY(window.palette.isHidden());
        QVERIFY(!window.form.showPaletteAction->isChecked());
    } else if (reaches == QLatin1String("dark palette")) {
        const bool dark = PaletteIsDark();
        UseDarkPalette(false);
        QVERIFY(dark);
        QVERIFY(window.form.darkPaletteAction->isChecked());
    } else if (what == QLatin1String("current")) {
        QCOMPARE(HashHexRgb(window.controller.slots().currentColor()), expected.at(1));
    } else if (what == QLatin1String("took")) {
        const int cell = expected.at(2).toInt();
        QCOMPARE(window.controller.slots().currentColor(),
                 window.controller.paletteEditor().colors()[static_cast<std::size_t>(cell)]);
    } else if (what == QLatin1String("stored")) {
        const int cell = expected.at(3).toInt();
        QCOMPARE(window.controller.paletteEditor().colors()[static_cast<std::size_t>(cell)],
                 window.controller.slots().currentColor());
        QCOMPARE(window.palette.grid->cell(cell), window.controller.slots().currentColor());
    } else if (what == QLatin1String("field")) {
        QCOMPARE(window.palette.hexEdit->text(), expected.at(1));
        QCOMPARE(window.palette.colorWell->background(), QColor(u'#' + expected.at(1)));
        QCOMPARE(HashHexRgb(window.slotColor(SlotLeft)), u'#' + expected.at(1));
    } else if (what == QLatin1String("checked")) {
        auto* box = window.form.findChild<QCheckBox*>(expected.at(1));
        QVERIFY(box != nullptr);
        QVERIFY(box->isChecked());
    } else {
        QFAIL(qPrintable(QStringLiteral("no such outcome: ") + reaches));
    }
    if (what != QLatin1String("dialog")) {
        QVERIFY2(dialogs.isEmpty(), qPrintable(dialogs.join(u' ')));
    }
}

void TestKeyboardWalk::everyControlIsOnTheWalk() {
    if (ReachedControls().isEmpty()) {
        QSKIP("the walk's rows run first: run the whole test");
    }
    // Every control of both windows that Tab can give the focus to, enabled now or only once
    // something else is chosen, is reached by some row's keys.
    MainWindowFixture window;
    QStringList missing;
    for (QWidget* top :
         {static_cast<QWidget*>(&window.form), static_cast<QWidget*>(&window.palette)}) {
        for (const QWidget* control : top->findChildren<QWidget*>()) {
            // (The lists that combo boxes pop up are windows of their own.)
            if ((control->focusPolicy() & Qt::TabFocus) == 0 || control->focusProxy() != nullptr ||
                control->isHidden() || control->window() != top) {
                continue;
            }
            if (!ReachedControls().contains(control->objectName())) {
                missing << QStringLiteral("%1 (%2)").arg(control->objectName(),
                                                         control->metaObject()->className());
            }
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
}

QTEST_MAIN(TestKeyboardWalk)
#include "tst_keyboard_walk.moc"
