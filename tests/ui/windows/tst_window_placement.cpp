/*
 * Checks how the main and palette windows are placed on the screens, first as plain geometry and
 * then in the started program. KeptOnScreen() and PlacedApart() get rectangles and screen lists
 * from tables, so scaled and multiple screens can be tried without having them. The two remaining
 * tests write places into a settings file, start the fixture on it and look at where the real
 * windows ended up.
 */
#include "support/file_bytes.h"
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
    void placedApart_data();
    void placedApart();
    void storedPlacesOnEachOtherComeApart();
};

// The expected places keep the window's size and move it as little as needed. At the right edge
// the place is the screen's width less the window's: 640 - 160 = 480 for the palette window, 1920
// - 547 = 1373 for the one stored far away.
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
    // A height of 500 cannot fit into 380, so the top edge wins and the bottom hangs over; the
    // title bar stays within reach.
    QTest::newRow("taller than the screen: top kept")
        << QRect(10, 200, 547, 500) << QList{scaled} << QPoint(10, 0);
    QTest::newRow("stored far away: first screen")
        << QRect(9000, -4000, 547, 327) << QList{wide} << QPoint(1373, 0);
    // Of the 547 pixels, 120 lie on the first screen and 427 on the second, so the second is
    // chosen and the left edge moves to its start at 1920.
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

// Both windows are stored off the screen, so each must be brought back by itself. Only the top
// left corner is checked.
void TestWindowPlacement::storedPlaceOffTheScreenComesBack() {
    QTemporaryDir folder;
    // Left and top 3000 twips (some 200 pixels) beyond the screen's left and top edges.
    WriteBytes(folder.filePath(QStringLiteral("tintlex.dat")),
               "[system]\r\nLeft=-3000\r\nTop=-3000\r\n[palette]\r\nLeft=-3000\r\n"
               "Top=-3000\r\n");
    MainWindowFixture window(folder.path());
    QVERIFY(window.started);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QWidget* shown :
         {static_cast<QWidget*>(&window.form), static_cast<QWidget*>(&window.palette)}) {
        QVERIFY2(screen.contains(shown->pos()), qPrintable(shown->objectName()));
    }
}

// Each row gives both windows as stored and the places expected with the gap of 16 that
// placedApart() passes. Beside the main window means 547 + 16 = 563 to the right of its left edge,
// or 154 + 16 = 170 to the left of it, with the tops level.
void TestWindowPlacement::placedApart_data() {
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QRect>("palette");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("mainPlace");
    QTest::addColumn<QPoint>("palettePlace");
    const QSize mainSize(547, 435);
    const QSize paletteSize(154, 187);
    const QRect wide(0, 0, 1920, 1050);
    QTest::newRow("apart: both stay")
        << QRect({601, 308}, mainSize) << QRect({1164, 308}, paletteSize) << QList{wide}
        << QPoint(601, 308) << QPoint(1164, 308);
    // An overlap alone moves nothing: both windows are fully on the screen, so this is taken as
    // the user's own arrangement.
    QTest::newRow("on each other, on screen, as the user left them")
        << QRect({300, 200}, mainSize) << QRect({400, 250}, paletteSize) << QList{wide}
        << QPoint(300, 200) << QPoint(400, 250);
    // The main window moves from -100 to 0 and then covers the palette window at 400, so the
    // palette window goes to 0 + 563.
    QTest::newRow("brought on screen onto each other: the palette to the right")
        << QRect({-100, 200}, mainSize) << QRect({400, 250}, paletteSize) << QList{wide}
        << QPoint(0, 200) << QPoint(563, 200);
    // The main window is brought back to 1920 - 547 = 1373. On the right the palette window would
    // start at 1936, past the screen, so it goes to 1373 - 170 = 1203.
    QTest::newRow("no room on the right: to the left")
        << QRect({1500, 200}, mainSize) << QRect({1400, 250}, paletteSize) << QList{wide}
        << QPoint(1373, 200) << QPoint(1203, 200);
    // 1920 x 1080 at scale factor 2: 960 wide, room beside the main window.
    QTest::newRow("scale 2 on 1920: beside it")
        << QRect({500, 40}, mainSize) << QRect({400, 40}, paletteSize)
        << QList{QRect(0, 0, 960, 510)} << QPoint(413, 40) << QPoint(243, 40);
    // Side by side the two need 547 + 16 + 154 = 717 of the 760 pixels. The 43 left over are
    // halved, which puts the main window at 21 and the palette window at 21 + 563 = 584. The top
    // follows from the height, 560 - 435 = 125.
    QTest::newRow("room for both, on no side: both move")
        << QRect({100, 200}, mainSize) << QRect({200, 100}, paletteSize)
        << QList{QRect(0, 0, 760, 560)} << QPoint(21, 125) << QPoint(584, 125);
    // 1280 x 1024 at scale factor 2: 640 wide, no room for both; the palette, above its
    // owner, at the far edge covers the least of the main window.
    QTest::newRow("scale 2 on 1280: opposite edges")
        << QRect({-78, 26}, mainSize) << QRect({485, 26}, paletteSize)
        << QList{QRect(0, 0, 640, 490)} << QPoint(0, 26) << QPoint(486, 26);
    QTest::newRow("the main window's screen of two")
        << QRect({1800, 100}, mainSize) << QRect({2000, 100}, paletteSize)
        << QList{wide, QRect(1920, 0, 1280, 1024)} << QPoint(1920, 100) << QPoint(2483, 100);
    QTest::newRow("no screen: as given") << QRect({5, 5}, mainSize) << QRect({6, 6}, paletteSize)
                                         << QList<QRect>{} << QPoint(5, 5) << QPoint(6, 6);
}

void TestWindowPlacement::placedApart() {
    QFETCH(QRect, main);
    QFETCH(QRect, palette);
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, mainPlace);
    QFETCH(QPoint, palettePlace);
    const PairPlaces places = PlacedApart(main, palette, screens, 16);
    QCOMPARE(places.main, mainPlace);
    QCOMPARE(places.tool, palettePlace);
}

// Checks the same rule from the settings file to the real windows: bringing one window back must
// not leave it on the other.
void TestWindowPlacement::storedPlacesOnEachOtherComeApart() {
    QTemporaryDir folder;
    // The main window stored 600 pixels from the left (9000 twips), past room for it on the
    // test's 800-pixel screen: brought back, it would lie on the palette window at 300.
    WriteBytes(folder.filePath(QStringLiteral("tintlex.dat")),
               "[system]\r\nLeft=9000\r\nTop=1500\r\n[palette]\r\nLeft=4500\r\n"
               "Top=1500\r\n");
    MainWindowFixture window(folder.path());
    QVERIFY(window.started);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect main(window.form.pos(), window.form.size());
    const QRect palette(window.palette.pos(), window.palette.size());
    // Makes sure the test means something: on a screen too narrow for both windows and the gap, an
    // overlap would be the expected result.
    QVERIFY2(screen.width() >= main.width() + 16 + palette.width(), "room for both");
    QVERIFY(screen.contains(main));
    QVERIFY(screen.contains(palette));
    QVERIFY(!main.intersects(palette));
}

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
