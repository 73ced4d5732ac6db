#include "support/main_window_fixture.h"

#include <QTest>

using namespace tintlex;

class TestMainCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void popupOnlyOnTheBareSurface_data();
    void popupOnlyOnTheBareSurface();
    void helpOpensThePageBesideTheProgram();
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
    QCOMPARE(shown, (QStringList{"About...(&A)", "-", u"ﾍﾙﾌﾟ[HTML](&H)"_qs}));
}

void TestMainCommands::helpOpensThePageBesideTheProgram() {
    MainWindowFixture window;
    QList<QUrl> opened;
    window.controller.commands().setOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    window.form.helpAction->trigger();
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(window.paths().programFolder + "index.html")});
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
