#include "support/main_window_fixture.h"
#include "ui/windows/window_placement.h"

#include <QFile>
#include <QTest>

using namespace tintlex;

class TestWindowPlacement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keptOnScreen_data();
    void keptOnScreen();
    void storedPlaceOffTheScreenComesBack();
};

void TestWindowPlacement::keptOnScreen_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("place");
    const QRect wide(0, 0, 1920, 1050);
    // A 1280-pixel screen at scale factor 2: 640 wide. The pair of windows centred on it puts
    // the main window at -78 and the palette window past the right edge.
    const QRect scaled(0, 0, 640, 380);
    QTest::newRow("fits: stays") << QRect(300, 200, 547, 327) << QList{wide} << QPoint(300, 200);
    QTest::newRow("scaled screen, main window")
        << QRect(-78, 26, 547, 327) << QList{scaled} << QPoint(0, 26);
    QTest::newRow("scaled screen, palette window")
        << QRect(485, 26, 160, 327) << QList{scaled} << QPoint(480, 26);
    QTest::newRow("taller than the screen: top kept")
        << QRect(10, 200, 547, 500) << QList{scaled} << QPoint(10, 0);
    QTest::newRow("stored far away: first screen")
        << QRect(9000, -4000, 547, 327) << QList{wide} << QPoint(1373, 0);
    QTest::newRow("mostly on the second screen")
        << QRect(1800, 100, 547, 327) << QList{wide, QRect(1920, 0, 1280, 1024)}
        << QPoint(1920, 100);
}

void TestWindowPlacement::keptOnScreen() {
    QFETCH(QRect, window);
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, place);
    QCOMPARE(KeptOnScreen(window, screens), place);
}

void TestWindowPlacement::storedPlaceOffTheScreenComesBack() {
    QTemporaryDir folder;
    // Left and top 3000 twips (some 200 pixels) beyond the screen's left and top edges.
    QFile settings(folder.filePath(QStringLiteral("tintlex.dat")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[system]\r\nLeft=-3000\r\nTop=-3000\r\n[palette]\r\nLeft=-3000\r\n"
                   "Top=-3000\r\n");
    settings.close();
    MainWindowFixture window(folder.path());
    QVERIFY(window.started);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QWidget* shown :
         {static_cast<QWidget*>(&window.form), static_cast<QWidget*>(&window.palette)}) {
        QVERIFY2(screen.contains(shown->pos()), qPrintable(shown->objectName()));
    }
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
