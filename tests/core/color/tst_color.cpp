#include "core/color/color.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace tintlex;

class TestColor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rgbToHsv_data();
    void rgbToHsv();
    void hsvToRgb_data();
    void hsvToRgb();
    void directConversionAgreesOverTheWholeRange();
    void everyGreyHasNoHueNorSaturation();
    void hueNeverReaches360();
    void channelOf_data();
    void channelOf();
    void hexRgb_data();
    void hexRgb();
    void colorOfNumberAndSixDigitsAgree_data() { hexRgb_data(); }
    void colorOfNumberAndSixDigitsAgree();
    void leadingHexNumber_data();
    void leadingHexNumber();
    void leadingHexNumberInDoubleTakesAnyLength();
};

void TestColor::rgbToHsv_data() {
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<int>("value");

    QTest::newRow("red") << 255 << 0 << 0 << 0 << 100 << 100;
    QTest::newRow("green") << 0 << 255 << 0 << 120 << 100 << 100;
    QTest::newRow("blue") << 0 << 0 << 255 << 240 << 100 << 100;
    QTest::newRow("white") << 255 << 255 << 255 << 0 << 0 << 100;
    QTest::newRow("black") << 0 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("grey 128") << 128 << 128 << 128 << 0 << 0 << 50;
    QTest::newRow("orange") << 255 << 128 << 0 << 30 << 100 << 100;
    QTest::newRow("negative hue gets 360 added") << 255 << 0 << 10 << 358 << 100 << 100;
    QTest::newRow("-0.235 rounds to 0, nothing added") << 255 << 0 << 1 << 0 << 100 << 100;
    QTest::newRow("112.5 rounds to even") << 1 << 8 << 0 << 112 << 100 << 3;
    QTest::newRow("12,34,56") << 12 << 34 << 56 << 210 << 79 << 22;
    QTest::newRow("51,102,153") << 51 << 102 << 153 << 210 << 67 << 60;
    QTest::newRow("red-green tie decided by red") << 255 << 255 << 0 << 60 << 100 << 100;
    QTest::newRow("green-blue tie decided by green") << 0 << 255 << 255 << 180 << 100 << 100;
    QTest::newRow("red-blue tie decided by red") << 255 << 0 << 255 << 300 << 100 << 100;
}

void TestColor::rgbToHsv() {
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(int, hue);
    QFETCH(int, saturation);
    QFETCH(int, value);
    const Hsv hsv = RgbToHsv(red, green, blue);
    QCOMPARE(hsv.hue, hue);
    QCOMPARE(hsv.saturation, saturation);
    QCOMPARE(hsv.value, value);
}

void TestColor::hsvToRgb_data() {
    QTest::addColumn<int>("hue");
    QTest::addColumn<int>("saturation");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");

    QTest::newRow("red") << 0 << 100 << 100 << 255 << 0 << 0;
    QTest::newRow("green") << 120 << 100 << 100 << 0 << 255 << 0;
    QTest::newRow("127.5 rounds to even") << 30 << 100 << 100 << 255 << 128 << 0;
    QTest::newRow("8.5 rounds to even") << 2 << 100 << 100 << 255 << 8 << 0;
    QTest::newRow("178.5 rounds to even") << 0 << 30 << 100 << 255 << 178 << 178;
    QTest::newRow("grey 50") << 0 << 0 << 50 << 128 << 128 << 128;
    QTest::newRow("0.3*255 is 76.5 in doubles") << 0 << 0 << 30 << 76 << 76 << 76;
    QTest::newRow("hue 359") << 359 << 100 << 100 << 255 << 0 << 4;
    QTest::newRow("round trip is not exact") << 210 << 67 << 60 << 50 << 102 << 153;
    QTest::newRow("240,50,50") << 240 << 50 << 50 << 64 << 64 << 128;
    QTest::newRow("hue 360 is black") << 360 << 100 << 100 << 0 << 0 << 0;
    QTest::newRow("negative hue is black") << -1 << 100 << 100 << 0 << 0 << 0;
}

void TestColor::hsvToRgb() {
    QFETCH(int, hue);
    QFETCH(int, saturation);
    QFETCH(int, value);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    const Rgb rgb = HsvToRgb(static_cast<std::int16_t>(hue), static_cast<std::int16_t>(saturation),
                             static_cast<std::int16_t>(value));
    QCOMPARE(rgb, (Rgb{red, green, blue}));
}

void TestColor::directConversionAgreesOverTheWholeRange() {
    // The per-character conversion takes the usual ranges straight; it must give what the
    // general one gives for every hue, saturation and value.
    for (std::int16_t hue = 0; hue < 360; ++hue) {
        for (std::int16_t saturation = 0; saturation <= 100; ++saturation) {
            for (std::int16_t value = 0; value <= 100; ++value) {
                if (HsvToRgb(hue, saturation, value) != HsvToRgbAnyRange(hue, saturation, value)) {
                    QFAIL(qPrintable(QStringLiteral("differs at %1, %2, %3")
                                         .arg(hue)
                                         .arg(saturation)
                                         .arg(value)));
                }
            }
        }
    }
}

void TestColor::everyGreyHasNoHueNorSaturation() {
    for (int level = 0; level <= 255; ++level) {
        const Hsv hsv = RgbToHsv(level, level, level);
        QCOMPARE(hsv.hue, 0);
        QCOMPARE(hsv.saturation, 0);
    }
}

void TestColor::hueNeverReaches360() {
    // Reds with a little more blue than green are where a hue of 360 could appear.
    for (int green = 0; green < 256; green += 5) {
        for (int blue = green; blue < 256; ++blue) {
            const Hsv hsv = RgbToHsv(255, green, blue);
            QVERIFY2(hsv.hue >= 0 && hsv.hue < 360, qPrintable(QString::number(hsv.hue)));
        }
    }
}

void TestColor::channelOf_data() {
    QTest::addColumn<uint>("color");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("channel");
    QTest::newRow("red of 0x123456") << 0x123456u << 0 << 0x56;
    QTest::newRow("green of 0x123456") << 0x123456u << 1 << 0x34;
    QTest::newRow("blue of 0x123456") << 0x123456u << 2 << 0x12;
    QTest::newRow("blue of pure blue") << 0xFF0000u << 2 << 255;
    QTest::newRow("red of pure blue") << 0xFF0000u << 0 << 0;
}

void TestColor::channelOf() {
    QFETCH(uint, color);
    QFETCH(int, index);
    QFETCH(int, channel);
    QCOMPARE(ChannelOf(Color::fromBgrNumber(color), index), channel);
}

void TestColor::hexRgb_data() {
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("text");
    QTest::newRow("orange") << 255 << 128 << 0 << "FF8000";
    QTest::newRow("padded") << 0 << 0 << 10 << "00000A";
    QTest::newRow("black") << 0 << 0 << 0 << "000000";
    QTest::newRow("red digits first") << 0x12 << 0xAB << 0xEF << "12ABEF";
}

void TestColor::hexRgb() {
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, text);
    QCOMPARE(HexRgb(red, green, blue), text);
}

void TestColor::colorOfNumberAndSixDigitsAgree() {
    // 0xRRGGBB in a table and RRGGBB in a field or file are the one colour, red first.
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, text);
    const Color color = ColorOfNumber(static_cast<std::uint32_t>(red << 16 | green << 8 | blue));
    QCOMPARE(SplitRgb(color), (Rgb{red, green, blue}));
    QCOMPARE(ColorFromSixHexDigits(text), std::optional<Color>(color));
    QCOMPARE(HashHexRgb(color), u'#' + text);
}

void TestColor::leadingHexNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("skipBlanks");
    QTest::addColumn<int>("expected"); // -1: no number

    QTest::newRow("both cases") << "aB09fF" << false << 0xAB09FF;
    QTest::newRow("stops at the first other character") << "1aF!9" << false << 0x1AF;
    QTest::newRow("no digit reads as 0") << "" << false << 0;
    QTest::newRow("a leading other character reads as 0") << "g12" << false << 0;
    QTest::newRow("the largest taken") << "FFFFFF" << false << 0xFFFFFF;
    QTest::newRow("past the largest") << "1000000" << false << -1;
    QTest::newRow("zeros before do not count") << "0000000FF" << false << 0xFF;
    QTest::newRow("a blank ends it") << "12 3" << false << 0x12;
    QTest::newRow("blanks passed over") << " 1 2\t3\n" << true << 0x123;
    QTest::newRow("past the largest with blanks") << "FF FF FF 0" << true << -1;
}

void TestColor::leadingHexNumber() {
    QFETCH(QString, text);
    QFETCH(bool, skipBlanks);
    QFETCH(int, expected);
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; };
    const std::optional<std::uint32_t> number =
        skipBlanks ? LeadingHexNumber(QStringView(text), std::uint32_t{0xFFFFFFu}, blank)
                   : LeadingHexNumber(QStringView(text), std::uint32_t{0xFFFFFFu});
    QCOMPARE(number.has_value(), expected >= 0);
    if (number) {
        QCOMPARE(*number, static_cast<std::uint32_t>(expected));
    }
}

void TestColor::leadingHexNumberInDoubleTakesAnyLength() {
    // Twenty digits F: each step rounds to the nearest double, which from the fourteenth digit
    // on is the next power of two.
    const auto number = LeadingHexNumber(QStringView(u"FFFFFFFFFFFFFFFFFFFF"),
                                         std::numeric_limits<double>::infinity());
    QVERIFY(number.has_value());
    QCOMPARE(*number, std::ldexp(1.0, 80));
}

QTEST_APPLESS_MAIN(TestColor)
#include "tst_color.moc"
