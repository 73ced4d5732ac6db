#include "core/editing/channel_math.h"
#include "support/color_testing.h"

#include <QTest>

using namespace tintlex;

class TestChannelMath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void barValue_data();
    void barValue();
    void markerPosition_data();
    void markerPosition();
    void captionColor_data();
    void captionColor();
    void fieldNumber_data();
    void fieldNumber();
    void decimalText_data();
    void decimalText();
    void externalColor_data();
    void externalColor();
};

void TestChannelMath::barValue_data() {
    QTest::addColumn<int>("channel");
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("value");
    const QList<int> rgbStrips = {0, 5, 9, 13, 17, 21};
    const QList<int> hueStrips = {0, 6, 12, 17, 23, 29};
    const QList<int> svStrips = {0, 2, 4, 5, 7, 8};
    for (int i = 0; i < 6; ++i) {
        const int x = 2 * i;
        QTest::addRow("red strip %d", x) << int(Red) << double(x) << double(rgbStrips[i]);
        QTest::addRow("hue strip %d", x) << int(Hue) << double(x) << double(hueStrips[i]);
        QTest::addRow("value strip %d", x) << int(Value) << double(x) << double(svStrips[i]);
    }
    const QList<int> lastX = {122, 124, 126};
    const QList<int> rgbLast = {245, 249, 253};
    const QList<int> hueLast = {345, 351, 357};
    const QList<int> svLast = {97, 98, 100};
    for (int i = 0; i < 3; ++i) {
        QTest::addRow("blue strip %d", lastX[i])
            << int(Blue) << double(lastX[i]) << double(rgbLast[i]);
        QTest::addRow("hue strip %d", lastX[i])
            << int(Hue) << double(lastX[i]) << double(hueLast[i]);
        QTest::addRow("saturation strip %d", lastX[i])
            << int(Saturation) << double(lastX[i]) << double(svLast[i]);
    }
    QTest::newRow("press at 64 on green") << int(Green) << 64.0 << 129.0;
    QTest::newRow("press at 64 on saturation") << int(Saturation) << 64.0 << 51.0;
    QTest::newRow("press at 64 on hue") << int(Hue) << 64.0 << 181.0;
    QTest::newRow("last column is the maximum") << int(Hue) << 127.0 << 359.0;
    QTest::newRow("beyond the end, clamped later") << int(Red) << 128.0 << 258.0;
    QTest::newRow("left of the start rounds up toward 0") << int(Red) << -1.0 << -2.0;
    QTest::newRow("fraction of a pixel") << int(Red) << 0.5 << 2.0;
}

void TestChannelMath::barValue() {
    QFETCH(int, channel);
    QFETCH(double, position);
    QFETCH(double, value);
    QCOMPARE(BarValueAt(channel, position, 128), value);
}

void TestChannelMath::markerPosition_data() {
    QTest::addColumn<int>("channel");
    QTest::addColumn<double>("number");
    QTest::addColumn<int>("position");
    QTest::newRow("red 0") << int(Red) << 0.0 << 0;
    QTest::newRow("red 1") << int(Red) << 1.0 << 1;
    QTest::newRow("red 128") << int(Red) << 128.0 << 64;
    QTest::newRow("red 255") << int(Red) << 255.0 << 127;
    QTest::newRow("hue 180") << int(Hue) << 180.0 << 64;
    QTest::newRow("hue 359") << int(Hue) << 359.0 << 127;
    QTest::newRow("saturation 1") << int(Saturation) << 1.0 << 2;
    QTest::newRow("saturation 50") << int(Saturation) << 50.0 << 64;
    QTest::newRow("value 100") << int(Value) << 100.0 << 127;
}

void TestChannelMath::markerPosition() {
    QFETCH(int, channel);
    QFETCH(double, number);
    QFETCH(int, position);
    QCOMPARE(MarkerPosition(channel, number, 128), position);
}

void TestChannelMath::captionColor_data() {
    QTest::addColumn<Color>("slot");
    QTest::addColumn<Color>("caption");
    QTest::newRow("red") << Color::fromRgb(255, 0, 0) << Color::fromRgb(128, 128, 64);
    QTest::newRow("white") << Color::fromRgb(255, 255, 255) << Color::fromRgb(128, 128, 64);
    QTest::newRow("black") << Color::fromRgb(0, 0, 0) << Color::fromRgb(128, 128, 64);
    QTest::newRow("grey of value 50") << Color::fromRgb(128, 128, 128) << Color::fromRgb(0, 0, 0);
    QTest::newRow("blue") << Color::fromRgb(0, 0, 255) << Color::fromRgb(64, 128, 128);
    QTest::newRow("yellow") << Color::fromRgb(255, 255, 0) << Color::fromRgb(128, 64, 64);
}

void TestChannelMath::captionColor() {
    QFETCH(Color, slot);
    QFETCH(Color, caption);
    QCOMPARE(CaptionColor(slot), caption);
}

void TestChannelMath::fieldNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("leading zeros") << "007" << 7.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("stops at a letter") << "12abc" << 12.0;
    QTest::newRow("blanks anywhere") << " 1 2\t" << 12.0;
    QTest::newRow("negative") << "-5" << -5.0;
    QTest::newRow("fraction") << "2.5" << 2.5;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("exponent") << "1e2" << 100.0;
    // D is an exponent as E is, in fields and in the settings file alike.
    QTest::newRow("exponent D") << "4d1" << 40.0;
    QTest::newRow("exponent D, capital, of a fraction") << "1.5D1" << 15.0;
    QTest::newRow("exponent D with a sign") << "25d-1" << 2.5;
    QTest::newRow("exponent D of zero") << "2D0" << 2.0;
    QTest::newRow("D without digits ends the number") << "4d" << 4.0;
    QTest::newRow("huge") << "1e999" << qInf();
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("full-width digits are no digits") << u"１２"_qs << 0.0;
}

void TestChannelMath::fieldNumber() {
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(FieldNumber(text), number);
}

void TestChannelMath::decimalText_data() {
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 7.0 << "7";
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative") << -1.0 << "-1";
    QTest::newRow("fraction kept") << 2.5 << "2.5";
}

void TestChannelMath::decimalText() {
    QFETCH(double, number);
    QFETCH(QString, text);
    QCOMPARE(DecimalText(number), text);
}

void TestChannelMath::externalColor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<uint>("color");
    QTest::newRow("blue digits first: red") << "0000FF" << true << 0xFFu;
    QTest::newRow("lower case") << "ff" << true << 0xFFu;
    QTest::newRow("trailing blank") << "FF " << true << 0xFFu;
    QTest::newRow("blanks inside") << "\tF\nF" << true << 0xFFu;
    QTest::newRow("pure blue") << "FF0000" << true << 0xFF0000u;
    QTest::newRow("no digit is black") << "zz" << true << 0u;
    QTest::newRow("stops at the first other") << "12G4" << true << 0x12u;
    QTest::newRow("white") << "ffffff" << true << 0xFFFFFFu;
    QTest::newRow("above 0xFFFFFF") << "1000000" << false << 0u;
    QTest::newRow("far above") << "FFFFFFFFFFFFFFFFFFFF" << false << 0u;
    QTest::newRow("leading zeros are fine") << "000000000FF" << true << 0xFFu;
}

void TestChannelMath::externalColor() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(uint, color);
    const auto result = ExternalColor(text);
    QCOMPARE(result.has_value(), accepted);
    if (accepted) {
        QCOMPARE(result->bgrNumber(), color);
    }
}

QTEST_APPLESS_MAIN(TestChannelMath)
#include "tst_channel_math.moc"
