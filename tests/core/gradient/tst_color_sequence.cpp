#include "core/color/color.h"
#include "core/gradient/color_sequence.h"
#include "core/gradient/segment.h"
#include "support/color_testing.h"

#include <QRandomGenerator>
#include <QTest>
#include <cmath>

using namespace tintlex;

namespace {

Color Grey(int level) {
    return Color::fromRgb(level, level, level);
}

// Colours as RRGGBB texts, "-" for a character the pattern leaves alone.
QStringList Texts(const std::vector<std::optional<Color>>& colors) {
    QStringList texts;
    for (const auto& color : colors) {
        if (!color) {
            texts << QStringLiteral("-");
            continue;
        }
        const Rgb rgb = SplitRgb(*color);
        texts << HexRgb(rgb.red, rgb.green, rgb.blue);
    }
    return texts;
}

QStringList GreyTexts(std::initializer_list<int> levels) {
    QStringList texts;
    for (int level : levels) {
        texts << HexRgb(level, level, level);
    }
    return texts;
}

} // namespace

class TestColorSequence : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sequence_data();
    void sequence();
    void hsvEndOfFirstHalfComesShortForEvenLengths();
    void longThreeColorText();
    void runsEndingAtZeroStayInRange();
    void everyColorIsAColor();
};

void TestColorSequence::sequence_data() {
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<Color>("left");
    QTest::addColumn<Color>("right");
    QTest::addColumn<Color>("middle");
    QTest::addColumn<QStringList>("expected");

    const Color red = Color::fromRgb(255, 0, 0);
    const Color blue = Color::fromRgb(0, 0, 255);
    const Color green = Color::fromRgb(0, 255, 0);
    const Color white = Grey(255);
    const Color black = Grey(0);

    QTest::newRow("two colours, halves round up") << 3 << int(TwoColor) << 0 << red << blue << green
                                                  << QStringList{"FF0000", "800080", "0000FF"};
    QTest::newRow("two colours, single-precision step 5/6")
        << 7 << int(TwoColor) << 0 << Color::fromRgb(0, 0, 0) << Color::fromRgb(5, 0, 0) << green
        << QStringList{"000000", "010000", "020000", "020000", "030000", "040000", "050000"};
    QTest::newRow("two colours, products in double precision")
        << 7 << int(TwoColor) << 0 << Color::fromRgb(253, 0, 0) << Color::fromRgb(0, 0, 0) << green
        << QStringList{"FD0000", "D30000", "A90000", "7E0000", "540000", "2A0000", "000000"};
    QTest::newRow("two colours, hue up through yellow")
        << 5 << int(TwoColor) << int(HueUp) << red << blue << green
        << QStringList{"FF0000", "FFFF00", "00FF00", "00FFFF", "0000FF"};
    QTest::newRow("two colours, hue down through magenta")
        << 5 << int(TwoColor) << int(HueDown) << red << blue << green
        << QStringList{"FF0000", "FF0080", "FF00FF", "8000FF", "0000FF"};
    QTest::newRow("two colours, hue start is the round trip, end exact")
        << 3 << int(TwoColor) << int(HueUp) << Color::fromRgb(51, 102, 153)
        << Color::fromRgb(51, 102, 153) << green << QStringList{"326699", "326699", "336699"};
    QTest::newRow("two colours, grey start runs down through the magentas")
        << 3 << int(TwoColor) << int(HueDown) << Grey(128) << blue << green
        << QStringList{"808080", "BF60BF", "0000FF"};

    QTest::newRow("three colours, greys, n 5") << 5 << int(ThreeColor) << 0 << Grey(0) << Grey(200)
                                               << Grey(100) << GreyTexts({0, 50, 100, 150, 200});
    QTest::newRow("three colours, greys, n 6: the last step doubles")
        << 6 << int(ThreeColor) << 0 << Grey(0) << Grey(200) << Grey(100)
        << GreyTexts({0, 33, 67, 100, 133, 200});
    QTest::newRow("three colours, greys, n 7")
        << 7 << int(ThreeColor) << 0 << Grey(0) << Grey(200) << Grey(100)
        << GreyTexts({0, 33, 67, 100, 133, 167, 200});
    QTest::newRow("three colours, hue up twice: back to red through magenta")
        << 5 << int(ThreeColor) << 8 << red << red << blue
        << QStringList{"FF0000", "00FF00", "0000FF", "FF00FF", "FF0000"};
    QTest::newRow("three colours, hue up then down: back to red through green")
        << 5 << int(ThreeColor) << 7 << red << red << blue
        << QStringList{"FF0000", "00FF00", "0000FF", "00FF00", "FF0000"};

    QTest::newRow("alternate 0") << 5 << int(Alternate) << 0 << red << blue << green
                                 << QStringList{"FF0000", "0000FF", "FF0000", "0000FF", "FF0000"};
    QTest::newRow("alternate 1") << 4 << int(Alternate) << 1 << red << blue << green
                                 << QStringList{"FF0000", "00FF00", "FF0000", "00FF00"};
    QTest::newRow("alternate 2") << 3 << int(Alternate) << 2 << red << blue << green
                                 << QStringList{"0000FF", "00FF00", "0000FF"};
    QTest::newRow("alternate 3") << 7 << int(Alternate) << 3 << red << blue << green
                                 << QStringList{"FF0000", "0000FF", "00FF00", "FF0000",
                                                "0000FF", "00FF00", "FF0000"};
    QTest::newRow("alternate 4") << 6 << int(Alternate) << 4 << red << blue << green
                                 << QStringList{"FF0000", "0000FF", "00FF00",
                                                "0000FF", "FF0000", "0000FF"};

    QTest::newRow("two colours, pattern 3 colours nothing")
        << 3 << int(TwoColor) << 3 << red << blue << green << QStringList{"-", "-", "-"};
    QTest::newRow("alternate, pattern 5 colours nothing")
        << 3 << int(Alternate) << 5 << red << blue << green << QStringList{"-", "-", "-"};
    QTest::newRow("alternate, pattern -1 colours nothing")
        << 3 << int(Alternate) << -1 << red << blue << green << QStringList{"-", "-", "-"};
    QTest::newRow("three colours, pattern 9: no first half, middle still exact")
        << 5 << int(ThreeColor) << 9 << Grey(0) << Grey(200) << Grey(100)
        << QStringList{"-", "-", "646464", "969696", "C8C8C8"};
    QTest::newRow("three colours, pattern -1: no second half and no exact right")
        << 5 << int(ThreeColor) << -1 << Grey(0) << Grey(200) << Grey(100)
        << QStringList{"000000", "323232", "646464", "-", "-"};
    QTest::newRow("three colours, pattern -4: only the middle of an odd length")
        << 5 << int(ThreeColor) << -4 << Grey(0) << Grey(200) << Grey(100)
        << QStringList{"-", "-", "646464", "-", "-"};
    QTest::newRow("three colours, pattern 12: second half only, no middle for even n")
        << 6 << int(ThreeColor) << 12 << Grey(0) << Grey(200) << Grey(100)
        << QStringList{"-", "-", "-", "-", "858585", "C8C8C8"};
    QTest::newRow("three colours, pattern -4 on an even length colours nothing")
        << 6 << int(ThreeColor) << -4 << Grey(0) << Grey(200) << Grey(100)
        << QStringList{"-", "-", "-", "-", "-", "-"};

    // Saturation and value falling to 0 overshoot to -1 in single precision at the end of the
    // first half (31 * float(-100 / 31) < -100); held at 0 the middle character is black.
    QStringList redToBlack;
    for (int i = 0; i < 62; ++i) {
        redToBlack << QString();
    }
    redToBlack[31] = QStringLiteral("000000");
    redToBlack[61] = QStringLiteral("FFFFFF");
    QTest::newRow("overshoot to -1 held at 0")
        << 62 << int(ThreeColor) << 3 << red << white << black << redToBlack;
}

void TestColorSequence::sequence() {
    QFETCH(int, n);
    QFETCH(int, kind);
    QFETCH(int, pattern);
    QFETCH(Color, left);
    QFETCH(Color, right);
    QFETCH(Color, middle);
    QFETCH(QStringList, expected);

    const auto colors =
        ColorSequence(n, static_cast<GradientKind>(kind), pattern, left, right, middle);
    QCOMPARE(static_cast<int>(colors.size()), n);
    // An empty text in the table leaves that character unchecked.
    const QStringList actual = Texts(colors);
    for (int i = 0; i < n; ++i) {
        if (!expected.at(i).isEmpty()) {
            QCOMPARE(actual.at(i), expected.at(i));
        }
    }
}

void TestColorSequence::hsvEndOfFirstHalfComesShortForEvenLengths() {
    // Middle hue 100 at full saturation and value: (85, 255, 0). Over c = 3 the hue step is
    // 33.333332, three of which stay below 100.
    const Color red = Color::fromRgb(255, 0, 0);
    const Color middle = Color::fromRgb(85, 255, 0);
    QCOMPARE(RgbToHsv(85, 255, 0), (Hsv{100, 100, 100}));

    const auto even = ColorSequence(6, ThreeColor, 6, red, Color::fromRgb(0, 0, 255), middle);
    QCOMPARE(Texts(even).at(3), HexRgb(89, 255, 0)); // hue 99
    const auto odd = ColorSequence(7, ThreeColor, 6, red, Color::fromRgb(0, 0, 255), middle);
    QCOMPARE(Texts(odd).at(3), QStringLiteral("55FF00")); // exactly the middle
}

void TestColorSequence::longThreeColorText() {
    const auto colors = ColorSequence(100, ThreeColor, 0, Grey(0), Grey(200), Grey(100));
    QCOMPARE(Texts(colors).at(50), HexRgb(100, 100, 100));
    QCOMPARE(Texts(colors).at(51), HexRgb(102, 102, 102));
    QCOMPARE(Texts(colors).at(98), HexRgb(196, 196, 196));
    QCOMPARE(Texts(colors).at(99), HexRgb(200, 200, 200));
}

void TestColorSequence::runsEndingAtZeroStayInRange() {
    // A hue falling to 0 can overshoot to -1 at the end of a first half; it must wrap to 359
    // (a red) rather than leave the colour wheel (black).
    const Color blue = Color::fromRgb(0, 0, 255);
    const Color red = Color::fromRgb(255, 0, 0);
    int overshooting = 0;
    for (int n = 6; n <= 100; n += 2) {
        const int c = n / 2;
        const float step = static_cast<float>(-240) / static_cast<float>(c);
        if (std::floor(c * static_cast<double>(step) + 240.0) < 0) {
            ++overshooting;
        }
        const auto colors = ColorSequence(n, ThreeColor, 3, blue, Color::fromRgb(0, 255, 0), red);
        const Rgb end = SplitRgb(*colors[static_cast<std::size_t>(c)]);
        QVERIFY2(end.red == 255 && end.green == 0 && end.blue <= 4,
                 qPrintable(QStringLiteral("n %1: %2").arg(n).arg(Texts(colors).at(c))));
    }
    QVERIFY2(overshooting > 0, "no length overshoots; the check above proves nothing");
}

void TestColorSequence::everyColorIsAColor() {
    QRandomGenerator random(20261213);
    for (int round = 0; round < 3000; ++round) {
        const auto kind = static_cast<GradientKind>(random.bounded(3));
        const int pattern = random.bounded(MaxPatternOfKind[kind] + 1);
        const int n = random.bounded(MinimumLength(kind), MaxSampleChars + 1);
        const auto pick = [&] {
            // Extremes are where the single-precision runs overshoot.
            static constexpr int levels[] = {0, 1, 127, 128, 153, 254, 255};
            return Color::fromRgb(levels[random.bounded(7)], levels[random.bounded(7)],
                                  levels[random.bounded(7)]);
        };
        const auto colors = ColorSequence(n, kind, pattern, pick(), pick(), pick());
        for (const auto& color : colors) {
            QVERIFY(color.has_value());
            QVERIFY(color->bgrNumber() <= 0xFFFFFFu);
        }
    }
}

QTEST_APPLESS_MAIN(TestColorSequence)
#include "tst_color_sequence.moc"
