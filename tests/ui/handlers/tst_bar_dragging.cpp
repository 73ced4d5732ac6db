#include "platform/qt_color.h"
#include "support/main_window_fixture.h"
#include "ui/handlers/bar_dragging.h"

#include <QTest>

using namespace tintlex;

namespace {

// A point in a bar's widget for a position in its drawing area.
QPoint OnBar(int x) {
    return {PictureBox::SunkenWidth + x, 4};
}

} // namespace

class TestBarDragging : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dragging();
    void hueDragStepsTwoOrThree();
    void stripPressLeftOfTheMarkerArea();
    void spin_data();
    void spin();
    void heldSpinButtonRepeats();
};

void TestBarDragging::dragging() {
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

void TestBarDragging::hueDragStepsTwoOrThree() {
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

void TestBarDragging::stripPressLeftOfTheMarkerArea() {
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

void TestBarDragging::spin_data() {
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

void TestBarDragging::spin() {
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

void TestBarDragging::heldSpinButtonRepeats() {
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

QTEST_MAIN(TestBarDragging)
#include "tst_bar_dragging.moc"
