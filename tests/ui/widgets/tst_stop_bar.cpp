#include "ui/widgets/stop_bar.h"

#include <QSignalSpy>
#include <QTest>

using namespace tintlex;

namespace {

const Color Red = Color::fromRgb(255, 0, 0);
const Color Green = Color::fromRgb(0, 255, 0);
const Color Blue = Color::fromRgb(0, 0, 255);

// A bar of 106 pixel columns (1 % each) from red over green at 40 % to blue.
struct Bar {
    StopBar bar{nullptr};
    Bar() {
        bar.resize(101 + 2 * StopBar::Margin, 28);
        bar.setStops({{Red, 0}, {Green, 40}, {Blue, 100}});
        std::vector<Color> strip(101);
        for (std::size_t x = 0; x < strip.size(); ++x) {
            strip[x] = Color::fromRgb(static_cast<int>(x), 0, 0); // red channel = position
        }
        bar.setStrip(strip);
    }
    QPoint at(double position, int y) const {
        return {static_cast<int>(std::lround(bar.xOf(position))), y};
    }
    QList<double> positions() const {
        QList<double> list;
        for (const ColorStop& stop : bar.stops()) {
            list << stop.position;
        }
        return list;
    }
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(&bar, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, to, bar.mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(&bar, &move);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, to);
    }
};
constexpr int OnStrip = 5;
constexpr int OnHandles = 22;

} // namespace

class TestStopBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clickOnTheStripAddsTheColourShownThere();
    void dragMovesAndPassesNeighbours_data();
    void dragMovesAndPassesNeighbours();
    void dragOffRemovesButNeverBelowTwo();
    void keys_data();
    void keys();
    void neverMoreThanSixteen();
};

void TestStopBar::clickOnTheStripAddsTheColourShownThere() {
    Bar b;
    QSignalSpy edited(&b.bar, &StopBar::stopsEdited);
    QSignalSpy selected(&b.bar, &StopBar::stopSelected);
    QTest::mouseClick(&b.bar, Qt::LeftButton, {}, b.at(70, OnStrip));
    QCOMPARE(b.positions(), (QList<double>{0, 40, 70, 100}));
    QCOMPARE(b.bar.stops()[2].color, Color::fromRgb(70, 0, 0)); // the strip's colour at 70 %
    QCOMPARE(b.bar.selected(), 2);
    QCOMPARE(edited.count(), 1);
    QCOMPARE(selected.last().at(0).toInt(), 2);
    // A press on a handle selects it and adds nothing.
    QTest::mouseClick(&b.bar, Qt::LeftButton, {}, b.at(40, OnHandles));
    QCOMPARE(b.bar.stops().size(), std::size_t{4});
    QCOMPARE(b.bar.selected(), 1);
    QCOMPARE(edited.count(), 1);
}

void TestStopBar::dragMovesAndPassesNeighbours_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<int>("selected");
    QTest::addColumn<Color>("selectedColor");
    QTest::newRow("within its neighbours")
        << 40.0 << 55.0 << QList<double>{0, 55, 100} << 1 << Green;
    QTest::newRow("past the last") << 40.0 << 100.0 << QList<double>{0, 100, 100} << 1 << Green;
    // The first dragged past the second changes places with it.
    QTest::newRow("past a neighbour") << 0.0 << 60.0 << QList<double>{40, 60, 100} << 1 << Red;
    QTest::newRow("beyond the strip") << 40.0 << 130.0 << QList<double>{0, 100, 100} << 1 << Green;
}

void TestStopBar::dragMovesAndPassesNeighbours() {
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(QList<double>, positions);
    QFETCH(int, selected);
    QFETCH(Color, selectedColor);
    Bar b;
    b.drag(b.at(from, OnHandles), b.at(to, OnHandles));
    QCOMPARE(b.positions(), positions);
    QCOMPARE(b.bar.selected(), selected);
    QCOMPARE(b.bar.selectedColor(), selectedColor);
}

void TestStopBar::dragOffRemovesButNeverBelowTwo() {
    Bar b;
    b.drag(b.at(40, OnHandles), b.at(40, 28 + StopBar::RemoveDistance + 5));
    QCOMPARE(b.positions(), (QList<double>{0, 100}));
    // With two left, a drag off keeps the stop where it was.
    b.drag(b.at(0, OnHandles), b.at(30, -StopBar::RemoveDistance - 5));
    QCOMPARE(b.positions(), (QList<double>{0, 100}));
    QTest::keyClick(&b.bar, Qt::Key_Delete);
    QCOMPARE(b.bar.stops().size(), std::size_t{2});
}

void TestStopBar::keys_data() {
    QTest::addColumn<QList<int>>("keys"); // a key, with Shift held when it has Qt::ShiftModifier
    QTest::addColumn<QList<double>>("positions");
    QTest::addColumn<int>("selected");
    // The middle stop is selected first.
    QTest::newRow("right") << QList<int>{Qt::Key_Right} << QList<double>{0, 41, 100} << 1;
    QTest::newRow("shift left") << QList<int>{int(Qt::ShiftModifier) | Qt::Key_Left}
                                << QList<double>{0, 30, 100} << 1;
    QTest::newRow("home passes the first")
        << QList<int>{Qt::Key_Home} << QList<double>{0, 0, 100} << 1;
    QTest::newRow("down selects the next, end keeps it")
        << QList<int>{Qt::Key_Down, Qt::Key_End} << QList<double>{0, 40, 100} << 2;
    QTest::newRow("up, then left at 0 stays")
        << QList<int>{Qt::Key_Up, Qt::Key_Left} << QList<double>{0, 40, 100} << 0;
    QTest::newRow("insert halfway to the next")
        << QList<int>{Qt::Key_Insert} << QList<double>{0, 40, 70, 100} << 2;
    QTest::newRow("delete") << QList<int>{Qt::Key_Delete} << QList<double>{0, 100} << 1;
}

void TestStopBar::keys() {
    QFETCH(QList<int>, keys);
    QFETCH(QList<double>, positions);
    QFETCH(int, selected);
    Bar b;
    b.bar.setSelected(1);
    for (const int key : keys) {
        QTest::keyClick(&b.bar, static_cast<Qt::Key>(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    }
    QCOMPARE(b.positions(), positions);
    QCOMPARE(b.bar.selected(), selected);
}

void TestStopBar::neverMoreThanSixteen() {
    Bar b;
    for (const double position : {5, 10, 15, 20, 25, 30, 50, 55, 60, 65, 70, 75, 80, 85, 90}) {
        QTest::mouseClick(&b.bar, Qt::LeftButton, {}, b.at(position, OnStrip));
    }
    QCOMPARE(b.bar.stops().size(), std::size_t{MostStops});
    QList<double> sorted = b.positions();
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(b.positions(), sorted);
}

QTEST_MAIN(TestStopBar)
#include "tst_stop_bar.moc"
