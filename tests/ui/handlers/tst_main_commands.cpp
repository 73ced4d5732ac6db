#include "support/file_bytes.h"
#include "support/main_window_fixture.h"
#include "support/modal_answers.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace tintlex;

class TestMainCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void popupOnlyOnTheBareSurface_data();
    void popupOnlyOnTheBareSurface();
    void helpOpensThePageBesideTheProgram();
    void menuKeyOpensTheMenuButNotInTheTextBox_data();
    void menuKeyOpensTheMenuButNotInTheTextBox();
    void paletteFollowsMinimiseAndRestore();
};

void TestMainCommands::popupOnlyOnTheBareSurface_data() {
    QTest::addColumn<QString>("target"); // an object name, or empty for the bare surface
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right on the bare surface") << "" << int(Qt::RightButton) << true;
    QTest::newRow("left on the bare surface") << "" << int(Qt::LeftButton) << false;
    QTest::newRow("middle on the bare surface") << "" << int(Qt::MiddleButton) << false;
    QTest::newRow("right on the text field") << "textEdit" << int(Qt::RightButton) << false;
    QTest::newRow("right on a button") << "copyButton" << int(Qt::RightButton) << false;
    QTest::newRow("right on a label") << "textCaption" << int(Qt::RightButton) << false;
}

void TestMainCommands::popupOnlyOnTheBareSurface() {
    QFETCH(QString, target);
    QFETCH(int, button);
    QFETCH(bool, opens);
    MainWindowFixture window;
    QWidget* widget = target.isEmpty() ? static_cast<QWidget*>(&window.form)
                                       : window.form.findChild<QWidget*>(target);
    QVERIFY(widget != nullptr);
    const QPoint at = target.isEmpty() ? QPoint(8, 200) : QPoint(3, 3); // (8, 200): no control
    if (target.isEmpty()) {
        QVERIFY(window.form.childAt(at) == nullptr);
    }
    QTest::mousePress(widget, Qt::MouseButton(button), {}, at);
    QCOMPARE(window.form.popupMenu->isVisible(), opens);
    window.form.popupMenu->hide();
    QTest::mouseRelease(widget, Qt::MouseButton(button), {}, at);

    QStringList shown;
    for (const QAction* action : window.form.popupMenu->actions()) {
        if (action->isVisible()) {
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
    }
    QCOMPARE(shown.mid(0, 3), (QStringList{"About...(&A)", "-", u"ﾍﾙﾌﾟ[HTML](&H)"_qs}));
}

void TestMainCommands::helpOpensThePageBesideTheProgram() {
    MainWindowFixture window;
    QList<QUrl> opened;
    bool opens = true;
    window.controller.commands().setOpener([&opened, &opens](const QUrl& url) {
        opened << url;
        return opens;
    });
    const QString page = window.paths().programFolder + "index.html";
    // No page there: the user is told where it should be, and nothing is opened.
    QString told;
    AnswerMessage(QMessageBox::Ok, &told);
    window.form.helpAction->trigger();
    QVERIFY(opened.isEmpty());
    QVERIFY2(told.contains(page), qPrintable(told));

    WriteBytes(page, "<p>help</p>");
    window.form.helpAction->trigger();
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(page)});
    // A page that no program opens says so too.
    opens = false;
    told.clear();
    AnswerMessage(QMessageBox::Ok, &told);
    window.form.helpAction->trigger();
    QVERIFY2(told.contains(page), qPrintable(told));
}

void TestMainCommands::menuKeyOpensTheMenuButNotInTheTextBox_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("shiftF10"); // else the menu key's request, as the platform sends it
    QTest::addColumn<bool>("windowMenu");
    QTest::newRow("palette button, menu key") << "paletteButton" << false << true;
    QTest::newRow("palette button, Shift+F10") << "paletteButton" << true << true;
    QTest::newRow("a slot, Shift+F10") << "slotSwatches_1" << true << true;
    QTest::newRow("text box, menu key") << "textEdit" << false << false;
    QTest::newRow("text box, Shift+F10") << "textEdit" << true << false;
}

void TestMainCommands::menuKeyOpensTheMenuButNotInTheTextBox() {
    QFETCH(QString, control);
    QFETCH(bool, shiftF10);
    QFETCH(bool, windowMenu);
    MainWindowFixture window;
    QVERIFY(window.activate());
    auto* widget = window.form.findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    widget->setFocus(Qt::TabFocusReason);
    // Whatever menu opens is closed again once it shows, its title kept.
    QString shown;
    QTimer::singleShot(100, [&shown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = menu == nullptr ? QString() : menu->objectName();
            menu->close();
        }
    });
    if (shiftF10) {
        QTest::keyClick(widget, Qt::Key_F10, Qt::ShiftModifier);
    } else {
        QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(2, 2),
                                  widget->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(widget, &request);
    }
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    QTest::qWait(150);
    QCOMPARE(shown == QStringLiteral("popupMenu"), windowMenu);
}

void TestMainCommands::paletteFollowsMinimiseAndRestore() {
    MainWindowFixture window;
    QVERIFY(window.palette.isVisible());
    window.form.showPaletteAction->trigger(); // hidden by the user
    QVERIFY(window.palette.isHidden());
    window.form.showMinimized();
    QVERIFY(window.palette.isHidden());
    window.form.showNormal();
    QVERIFY(window.palette.isVisible());                  // back, whatever it was before
    QVERIFY(!window.form.showPaletteAction->isChecked()); // the check mark is left alone
    window.form.showMinimized();
    QVERIFY(window.palette.isHidden());
    QVERIFY(!window.form.windowIcon().isNull());
}

QTEST_MAIN(TestMainCommands)
#include "tst_main_commands.moc"
