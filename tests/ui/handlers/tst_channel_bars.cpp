#include "platform/qt_color.h"
#include "support/main_window_fixture.h"

#include <QTest>

using namespace tintlex;

namespace {

Color BarPixel(MainWindowFixture& window, int bar, int x, int y = 2) {
    return FromQColor(
        window.form.channelBars[static_cast<std::size_t>(bar)]->image().pixelColor(x, y));
}

bool StripBlack(MainWindowFixture& window, int strip, int x, int y) {
    return window.form.barMarkers[static_cast<std::size_t>(strip)]->image().pixelColor(x, y) ==
           QColor(0, 0, 0);
}

} // namespace

class TestChannelBars : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stripsOfABlackColor();
    void stripsOfAGrey();
    void markerUnderTheValue_data();
    void markerUnderTheValue();
};

void TestChannelBars::stripsOfABlackColor() {
    MainWindowFixture window;
    window.setSlot(SlotLeft, Color::fromRgb(0, 0, 0));
    const QList<int> xs = {0, 2, 4, 6, 8, 10, 122, 124, 126};
    const QList<int> reds = {0, 5, 9, 13, 17, 21, 245, 249, 253};
    for (int i = 0; i < xs.size(); ++i) {
        QCOMPARE(BarPixel(window, Red, xs[i]), Color::fromRgb(reds[i], 0, 0));
        QCOMPARE(BarPixel(window, Red, xs[i] + 1, 4), Color::fromRgb(reds[i], 0, 0));
        QCOMPARE(BarPixel(window, Blue, xs[i], 0), Color::fromRgb(0, 0, reds[i]));
        QCOMPARE(BarPixel(window, Hue, xs[i]), Color::fromRgb(0, 0, 0)); // value 0: all black
    }
}

void TestChannelBars::stripsOfAGrey() {
    MainWindowFixture window;
    window.setSlot(SlotLeft, Color::fromRgb(128, 128, 128));
    for (int x = 0; x < 128; ++x) {
        QCOMPARE(BarPixel(window, Hue, x), Color::fromRgb(128, 128, 128)); // saturation 0
    }
    QCOMPARE(BarPixel(window, Saturation, 0), Color::fromRgb(128, 128, 128));
    QCOMPARE(BarPixel(window, Saturation, 127), Color::fromRgb(128, 0, 0));
}

void TestChannelBars::markerUnderTheValue_data() {
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("pos");
    QTest::newRow("red 0") << int(Red) << "0" << 0;
    QTest::newRow("red 128") << int(Red) << "128" << 64;
    QTest::newRow("red 255: the strip's last column") << int(Red) << "255" << 127;
    QTest::newRow("hue 180") << int(Hue) << "180" << 64;
    QTest::newRow("saturation 1") << int(Saturation) << "1" << 2;
}

void TestChannelBars::markerUnderTheValue() {
    QFETCH(int, channel);
    QFETCH(QString, value);
    QFETCH(int, pos);
    MainWindowFixture window;
    window.form.channelFields[static_cast<std::size_t>(channel)]->setText(value);
    const auto strip = static_cast<std::size_t>(channel);
    QCOMPARE(window.form.barMarkers[strip]->image().size(), QSize(134, 6));
    // Tip at column pos + 3 on row 1; base from pos to pos + 6 on row 5; nothing beside it.
    QVERIFY(StripBlack(window, channel, pos + 3, 1));
    QVERIFY(!StripBlack(window, channel, pos + 2, 1));
    QVERIFY(StripBlack(window, channel, pos, 5));
    QVERIFY(StripBlack(window, channel, pos + 6, 5));
    QVERIFY(!StripBlack(window, channel, pos + 3, 0));
    if (pos > 0) {
        QVERIFY(!StripBlack(window, channel, pos - 1, 5));
    }
}

QTEST_MAIN(TestChannelBars)
#include "tst_channel_bars.moc"
