// The thumbnail grid on its own: which pattern a key or a click chooses, and where the arrows
// take the focus among the thumbnails shown.

#include "ui/widgets/thumbnail_grid.h"

#include <QApplication>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>

using namespace tintlex;

class TestThumbnailGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keys_data();
    void keys();
    void clicks_data();
    void clicks();
};

namespace {

// The pattern of the focused thumbnail, or -1 when the focus is on none of them.
int FocusedPattern(const ThumbnailGrid& grid) {
    for (int t = 0; t < MostPatterns; ++t) {
        if (grid.thumbnail(t)->hasFocus()) {
            return t;
        }
    }
    return -1;
}

} // namespace

void TestThumbnailGrid::keys_data() {
    QTest::addColumn<int>("shown"); // thumbnails shown, the first ones
    QTest::addColumn<int>("start"); // the focused thumbnail
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("focus");         // the focused thumbnail afterwards
    QTest::addColumn<QList<int>>("chosen"); // patternChosen, in order

    QTest::newRow("right") << 9 << 0 << QKeySequence(Qt::Key_Right) << 1 << QList<int>{};
    QTest::newRow("left") << 9 << 4 << QKeySequence(Qt::Key_Left) << 3 << QList<int>{};
    QTest::newRow("down a row") << 9 << 1 << QKeySequence(Qt::Key_Down) << 4 << QList<int>{};
    QTest::newRow("up a row") << 9 << 7 << QKeySequence(Qt::Key_Up) << 4 << QList<int>{};
    QTest::newRow("right wraps to the next row")
        << 9 << 2 << QKeySequence(Qt::Key_Right) << 3 << QList<int>{};
    QTest::newRow("left stops at the first")
        << 9 << 0 << QKeySequence(Qt::Key_Left) << 0 << QList<int>{};
    QTest::newRow("up stops at the top row")
        << 9 << 1 << QKeySequence(Qt::Key_Up) << 1 << QList<int>{};
    QTest::newRow("down stops at the last row")
        << 9 << 7 << QKeySequence(Qt::Key_Down) << 7 << QList<int>{};
    QTest::newRow("right stops at the last shown")
        << 3 << 2 << QKeySequence(Qt::Key_Right) << 2 << QList<int>{};
    QTest::newRow("down into no shown row stays")
        << 3 << 0 << QKeySequence(Qt::Key_Down) << 0 << QList<int>{};
    QTest::newRow("down past a shorter row")
        << 5 << 2 << QKeySequence(Qt::Key_Down) << 2 << QList<int>{};
    QTest::newRow("space chooses") << 9 << 5 << QKeySequence(Qt::Key_Space) << 5 << QList<int>{5};
    QTest::newRow("return chooses") << 9 << 0 << QKeySequence(Qt::Key_Return) << 0 << QList<int>{0};
    QTest::newRow("enter chooses") << 9 << 8 << QKeySequence(Qt::Key_Enter) << 8 << QList<int>{8};
    QTest::newRow("move, then choose")
        << 9 << 0 << QKeySequence(Qt::Key_Right, Qt::Key_Down, Qt::Key_Return) << 4
        << QList<int>{4};
    QTest::newRow("choose, move, choose again")
        << 5 << 3 << QKeySequence(Qt::Key_Space, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space) << 4
        << QList<int>{3, 4};
    QTest::newRow("other keys choose nothing")
        << 9 << 0 << QKeySequence(Qt::Key_A, Qt::Key_Escape) << 0 << QList<int>{};
}

void TestThumbnailGrid::keys() {
    QFETCH(int, shown);
    QFETCH(int, start);
    QFETCH(QKeySequence, keys);
    QFETCH(int, focus);
    QFETCH(QList<int>, chosen);
    ThumbnailGrid grid(nullptr);
    grid.resize(233, 96);
    for (int t = shown; t < MostPatterns; ++t) {
        grid.rim(t)->hide();
    }
    QList<int> emitted;
    connect(&grid, &ThumbnailGrid::patternChosen, &grid,
            [&emitted](int pattern) { emitted << pattern; });
    grid.show();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.thumbnail(start)->setFocus(Qt::TabFocusReason);
    QCOMPARE(FocusedPattern(grid), start);
    for (int i = 0; i < keys.count(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), keys[i].key(), keys[i].keyboardModifiers());
    }
    QCOMPARE(FocusedPattern(grid), focus);
    QCOMPARE(emitted, chosen);
}

void TestThumbnailGrid::clicks_data() {
    QTest::addColumn<int>("button");      // Qt::MouseButton
    QTest::addColumn<QPoint>("released"); // where it comes up, in the thumbnail's pixels
    QTest::addColumn<bool>("chosen");
    // Thumbnails are 68 by 20 pixels; the press is always at (30, 10).
    QTest::newRow("left, up where pressed") << int(Qt::LeftButton) << QPoint(30, 10) << true;
    QTest::newRow("left, up at the far corner") << int(Qt::LeftButton) << QPoint(67, 19) << true;
    QTest::newRow("left, up at the first pixel") << int(Qt::LeftButton) << QPoint(0, 0) << true;
    QTest::newRow("left, up just right of it") << int(Qt::LeftButton) << QPoint(69, 10) << false;
    QTest::newRow("left, up just below it") << int(Qt::LeftButton) << QPoint(30, 21) << false;
    QTest::newRow("left, up above it") << int(Qt::LeftButton) << QPoint(30, -1) << false;
    QTest::newRow("right button") << int(Qt::RightButton) << QPoint(30, 10) << false;
    QTest::newRow("middle button") << int(Qt::MiddleButton) << QPoint(30, 10) << false;
}

void TestThumbnailGrid::clicks() {
    QFETCH(int, button);
    QFETCH(QPoint, released);
    QFETCH(bool, chosen);
    ThumbnailGrid grid(nullptr);
    grid.resize(233, 96);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy spy(&grid, &ThumbnailGrid::patternChosen);
    QWidget* thumbnail = grid.thumbnail(6);
    const auto mouseButton = static_cast<Qt::MouseButton>(button);
    QTest::mousePress(thumbnail, mouseButton, {}, QPoint(30, 10));
    QVERIFY(spy.isEmpty()); // a press alone chooses nothing
    QTest::mouseRelease(thumbnail, mouseButton, {}, released);
    QCOMPARE(spy.size(), chosen ? 1 : 0);
    if (chosen) {
        QCOMPARE(spy.first().first().toInt(), 6);
    }
}

QTEST_MAIN(TestThumbnailGrid)
#include "tst_thumbnail_grid.moc"
