#include "core/editing/channel_math.h"
#include "main_window_fixture.h"
#include "platform/qt_color.h"
#include "ui/handlers/bar_dragging.h"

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

// A point in a bar's widget for a position in its drawing area.
QPoint OnBar(int x) {
    return {PictureBox::SunkenWidth + x, 4};
}

} // namespace

class TestChannelBars : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void stripsOfABlackColor();
    void stripsOfAGrey();
    void markerUnderTheValue_data();
    void markerUnderTheValue();
    void dragging();
    void hueDragStepsTwoOrThree();
    void stripPressLeftOfTheMarkerArea();
    void spin_data();
    void spin();
    void heldSpinButtonRepeats();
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

void TestChannelBars::dragging() {
    MainWindowFixture window;
    PictureBox* bar = window.form.channelBars[Green];
    QLineEdit* field = window.form.channelFields[Green];
    QTest::mousePress(bar, Qt::LeftButton, {}, OnBar(0));
    QCOMPARE(field->text(), QStringLiteral("0"));
    QVERIFY(window.controller.dragging().dragging());
    QTest::mouseMove(bar, OnBar(127));
    QCOMPARE(field->text(), QStringLiteral("255"));
    QTest::mouseMove(bar, OnBar(400)); // past the right end
    QCOMPARE(field->text(), QStringLiteral("255"));
    QTest::mouseMove(bar, OnBar(64));
    QCOMPARE(field->text(), QStringLiteral("129"));
    QTest::mouseMove(bar, OnBar(-50)); // past the left end
    QCOMPARE(field->text(), QStringLiteral("0"));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, OnBar(-50));
    QVERIFY(!window.controller.dragging().dragging());
    QTest::mouseMove(bar, OnBar(100)); // no button: nothing
    QCOMPARE(field->text(), QStringLiteral("0"));
}

void TestChannelBars::hueDragStepsTwoOrThree() {
    MainWindowFixture window;
    window.setSlot(SlotLeft, Color::fromRgb(255, 0, 0));
    PictureBox* bar = window.form.channelBars[Hue];
    QTest::mousePress(bar, Qt::LeftButton, {}, OnBar(0));
    int previous = 0;
    for (int x = 1; x < 128; ++x) {
        QTest::mouseMove(bar, OnBar(x));
        const int hue = window.form.channelFields[Hue]->text().toInt();
        QVERIFY2(hue - previous == 2 || hue - previous == 3, qPrintable(QString::number(x)));
        previous = hue;
    }
    QCOMPARE(previous, 359);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, OnBar(127));
}

void TestChannelBars::stripPressLeftOfTheMarkerArea() {
    MainWindowFixture window;
    for (int x : {0, 1, 2}) {
        window.form.channelFields[Red]->setText(QStringLiteral("50"));
        QTest::mousePress(window.form.barMarkers[Red], Qt::LeftButton, {}, QPoint(x, 3));
        QCOMPARE(window.form.channelFields[Red]->text(), QStringLiteral("0"));
        QTest::mouseRelease(window.form.barMarkers[Red], Qt::LeftButton, {}, QPoint(x, 3));
    }
    QTest::mousePress(window.form.barMarkers[Red], Qt::LeftButton, {}, QPoint(130, 3));
    QCOMPARE(window.form.channelFields[Red]->text(), QStringLiteral("255"));
}

void TestChannelBars::spin_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("result");
    QTest::newRow("value up with shift at 95") << 11 << "95" << int(Qt::ShiftModifier) << "100";
    QTest::newRow("red down with ctrl at 4") << 0 << "4" << int(Qt::ControlModifier) << "0";
    QTest::newRow("red down at 4") << 0 << "4" << 0 << "3";
    QTest::newRow("hue up at 359") << 7 << "359" << 0 << "359";
    QTest::newRow("hue up with alt") << 7 << "100" << int(Qt::AltModifier) << "110";
}

void TestChannelBars::spin() {
    QFETCH(int, button);
    QFETCH(QString, start);
    QFETCH(int, modifiers);
    QFETCH(QString, result);
    MainWindowFixture window;
    QLineEdit* field = window.form.channelFields[static_cast<std::size_t>(button / 2)];
    field->setText(start);
    QTest::mouseClick(window.form.stepButtons[static_cast<std::size_t>(button)], Qt::LeftButton,
                      Qt::KeyboardModifiers(modifiers), QPoint(4, 9));
    QCOMPARE(field->text(), result);
}

void TestChannelBars::heldSpinButtonRepeats() {
    MainWindowFixture window;
    QPushButton* increase = window.form.stepButtons[1];
    QTest::mousePress(increase, Qt::LeftButton, {}, QPoint(4, 9));
    QCOMPARE(window.form.channelFields[Red]->text(), QStringLiteral("1"));
    QTest::qWait(BarDragging::RepeatDelayMs - 150); // not yet repeating
    QCOMPARE(window.form.channelFields[Red]->text(), QStringLiteral("1"));
    QTRY_VERIFY(window.form.channelFields[Red]->text().toInt() > 3);
    QTest::mouseRelease(increase, Qt::LeftButton, {}, QPoint(4, 9));
    const QString stopped = window.form.channelFields[Red]->text();
    QTest::qWait(100);
    QCOMPARE(window.form.channelFields[Red]->text(), stopped);
}

QTEST_MAIN(TestChannelBars)
#include "tst_channel_bars.moc"
