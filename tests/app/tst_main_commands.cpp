#include "core/color/contrast.h"
#include "main_window_fixture.h"
#include "platform/qt_color.h"
#include "ui/windows/about_box.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace tintlex;

namespace {

// Opens the About box, runs `look` on it while it is open, then closes it with its button.
void WithAboutBox(MainWindowFixture& window, const std::function<void(AboutBox&)>& look) {
    QTimer::singleShot(0, [&look] {
        auto* about = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
        QVERIFY(about != nullptr);
        look(*about);
        about->okButton->click();
    });
    window.form.aboutAction->trigger();
}

// The pixel offset of a pair's light copy from its dark one.
QPoint Offset(const std::array<QLabel*, 2>& pair) {
    return pair[1]->pos() - pair[0]->pos();
}

} // namespace

class TestMainCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void embossDirection_data();
    void embossDirection();
    void aboutBoxShowsBothLooksOverTime();
    void aboutTextIsReadable();
    void onlyTheWebPageLineOpensAnything();
    void popupOnlyOnTheBareSurface_data();
    void popupOnlyOnTheBareSurface();
    void helpOpensThePageBesideTheProgram();
    void paletteFollowsMinimiseAndRestore();
};

void TestMainCommands::aboutTextIsReadable() {
    MainWindowFixture window;
    WithAboutBox(window, [](AboutBox& about) {
        const Color background = FromQColor(about.palette().color(QPalette::Window));
        for (const QLabel* line :
             {about.productLines[0], about.noticeLines[0], about.mailLines[0], about.webLines[0]}) {
            const Color text = FromQColor(line->palette().color(QPalette::WindowText));
            QVERIFY2(ContrastRatio(text, background) >= BodyTextContrast,
                     qPrintable(QStringLiteral("%1: %2 : 1")
                                    .arg(line->objectName())
                                    .arg(ContrastRatio(text, background))));
        }
    });
}

void TestMainCommands::embossDirection_data() {
    QTest::addColumn<double>("random");
    QTest::addColumn<int>("direction");
    QTest::newRow("0 is even") << 0.0 << 1;
    QTest::newRow("0.0001: 1 is odd") << 0.0001 << -1;
    QTest::newRow("0.00025: 2 is even") << 0.00025 << 1;
    QTest::newRow("0.99999: 9999 is odd") << 0.99999 << -1;
}

void TestMainCommands::embossDirection() {
    QFETCH(double, random);
    QFETCH(int, direction);
    QCOMPARE(EmbossDirection(random), direction);
}

void TestMainCommands::aboutBoxShowsBothLooksOverTime() {
    MainWindowFixture window;
    QSet<int> seen;
    for (int opening = 0; opening < 200 && seen.size() < 2; ++opening) {
        WithAboutBox(window, [&seen](AboutBox& about) {
            QCOMPARE(about.windowTitle(), QStringLiteral("About"));
            QCOMPARE(about.productLines[0]->text(), QStringLiteral("Tintlex  Ver 1.03"));
            const QPoint offset = Offset(about.productLines);
            QVERIFY(offset == QPoint(1, 1) || offset == QPoint(-1, -1));
            for (const auto* pair : {&about.noticeLines, &about.mailLines, &about.webLines}) {
                QCOMPARE(Offset(*pair), offset); // every pair the same way
                QCOMPARE((*pair)[1]->text(), (*pair)[0]->text());
            }
            seen.insert(offset.x());
        });
        QTest::qWait(3); // the clock moves on between openings
    }
    QCOMPARE(seen.size(), 2);
}

void TestMainCommands::onlyTheWebPageLineOpensAnything() {
    MainWindowFixture window;
    QList<QUrl> opened;
    window.session.openDocument = [&opened](const QUrl& url) {
        opened << url;
        return true;
    };
    WithAboutBox(window, [&opened](AboutBox& about) {
        QTest::mouseClick(about.mailLines[0], Qt::LeftButton);
        QCOMPARE(opened.size(), 0);
        QCOMPARE(about.webLines[0]->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(about.webLines[1], Qt::LeftButton);
        QCOMPARE(opened.size(), 1);
        QVERIFY(about.isVisible()); // the box stays open
        QVERIFY(about.webLines[0]->text().endsWith(opened.first().toString()));
        QCOMPARE(opened.first().toString(), about.webPage());
    });
}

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
    window.session.openDocument = [&opened](const QUrl& url) {
        opened << url;
        return true;
    };
    window.form.helpAction->trigger();
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(window.session.programFolder + "index.html")});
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
