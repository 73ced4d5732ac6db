#include "core/color/contrast.h"
#include "core/color/oklab.h"
#include "core/gradient/color_sequence.h"
#include "core/gradient/readability.h"
#include "support/color_testing.h"

#include <QTest>
#include <cmath>

using namespace tintlex;

namespace {

GradientSettings BlueToYellowOn(Color background) {
    GradientSettings settings;
    settings.text = QStringLiteral("Readable gradient text");
    settings.colors[SlotLeft] = Color::fromRgb(0, 0, 255);
    settings.colors[SlotRight] = Color::fromRgb(255, 255, 0);
    settings.colors[SlotBackground] = background;
    return settings;
}

double Lowest(const GradientSettings& settings) {
    const auto sequence = GradientColors(settings, static_cast<int>(settings.text.size()));
    std::vector<Color> colors;
    colors.reserve(sequence.size());
    for (const auto& color : sequence) {
        colors.push_back(*color);
    }
    return LowestContrast(colors, settings.colors[SlotBackground]).lowest;
}

} // namespace

class TestReadability : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void lowestNamesTheWorstCharacter();
    void lightnessMovesUntilEveryCharacterReads_data();
    void lightnessMovesUntilEveryCharacterReads();
    void readableStaysAsItIs();
    void aColorThatReadsKeepsItsHue_data();
    void aColorThatReadsKeepsItsHue();
    void unreachableSaysSo();
    void everyStopMoves_data();
    void everyStopMoves();
};

void TestReadability::lowestNamesTheWorstCharacter() {
    const std::vector<Color> colors = {Color::fromRgb(0, 0, 0), Color::fromRgb(200, 200, 200),
                                       Color::fromRgb(80, 80, 80)};
    const ContrastReport report = LowestContrast(colors, Color::fromRgb(255, 255, 255));
    QCOMPARE(report.worst, 1);
    QCOMPARE(report.lowest,
             ContrastRatio(Color::fromRgb(200, 200, 200), Color::fromRgb(255, 255, 255)));
    QCOMPARE(LowestContrast({}, Color::fromRgb(0, 0, 0)).worst, -1);
}

void TestReadability::lightnessMovesUntilEveryCharacterReads_data() {
    QTest::addColumn<Color>("background");
    QTest::addColumn<int>("space");
    QTest::newRow("white, as designed") << Color::fromRgb(255, 255, 255) << 0;
    QTest::newRow("white, perceptual") << Color::fromRgb(255, 255, 255) << 1;
    QTest::newRow("black, as designed") << Color::fromRgb(0, 0, 0) << 0;
}

void TestReadability::lightnessMovesUntilEveryCharacterReads() {
    QFETCH(Color, background);
    QFETCH(int, space);
    GradientSettings settings = BlueToYellowOn(background);
    settings.space = static_cast<ColorSpace>(space);
    QVERIFY(Lowest(settings) < BodyTextContrast); // blue to yellow fails on either
    const auto readable = WithReadableColors(settings, BodyTextContrast);
    QVERIFY(readable.has_value());
    QVERIFY(Lowest(*readable) >= BodyTextContrast);
    QCOMPARE(readable->colors[SlotBackground], settings.colors[SlotBackground]);
    QCOMPARE(readable->text, settings.text);
    // Only the lightness moved: an end that still has colour keeps its hue.
    bool moved = false;
    for (const ColorSlot slot : {SlotLeft, SlotRight}) {
        const OkLch before = ToOkLch(ToOkLab(settings.colors[slot]));
        const OkLch after = ToOkLch(ToOkLab(readable->colors[slot]));
        moved = moved || after.lightness != before.lightness;
        if (after.chroma > 0.05) {
            QVERIFY2(std::abs(before.hue - after.hue) < 8, qPrintable(QString::number(after.hue)));
        }
    }
    QVERIFY(moved);
}

void TestReadability::readableStaysAsItIs() {
    GradientSettings settings = BlueToYellowOn(Color::fromRgb(255, 255, 255));
    settings.colors[SlotRight] = Color::fromRgb(0, 0, 128);
    const auto readable = WithReadableColors(settings, BodyTextContrast);
    QVERIFY(readable.has_value());
    QCOMPARE(readable->colors, settings.colors);
}

void TestReadability::aColorThatReadsKeepsItsHue_data() {
    QTest::addColumn<Color>("background");
    QTest::addColumn<std::vector<ColorStop>>("stops"); // two at the ends: the two-colour kind
    QTest::addColumn<std::vector<int>>("kept");        // the colours that read as they are
    const Color black = Color::fromRgb(0, 0, 0);
    const Color white = Color::fromRgb(255, 255, 255);
    const Color orange = Color::fromRgb(0xFF, 0x88, 0x00);
    // Orange is 9 : 1 on black; only the black end moves, and it takes orange's hue.
    QTest::newRow("black to orange on black")
        << black << std::vector<ColorStop>{{black, 0}, {orange, 100}} << std::vector<int>{1};
    QTest::newRow("white to navy on white")
        << white << std::vector<ColorStop>{{white, 0}, {Color::fromRgb(0, 0, 0x80), 100}}
        << std::vector<int>{1};
    QTest::newRow("stops: black, orange, yellow on black")
        << black
        << std::vector<ColorStop>{{black, 0}, {orange, 50}, {Color::fromRgb(255, 255, 0), 100}}
        << std::vector<int>{1, 2};
}

void TestReadability::aColorThatReadsKeepsItsHue() {
    QFETCH(Color, background);
    QFETCH(std::vector<ColorStop>, stops);
    QFETCH(std::vector<int>, kept);
    GradientSettings settings = BlueToYellowOn(background);
    const bool twoColors = stops.size() == 2;
    if (twoColors) {
        settings.kind = TwoColor;
        settings.colors[SlotLeft] = stops[0].color;
        settings.colors[SlotRight] = stops[1].color;
    } else {
        settings.kind = Stops;
        settings.stops = stops;
    }
    QVERIFY(Lowest(settings) < BodyTextContrast);
    const auto readable = WithReadableColors(settings, BodyTextContrast);
    QVERIFY(readable.has_value());
    QVERIFY(Lowest(*readable) >= BodyTextContrast);
    const auto colorOf = [&](const GradientSettings& of, std::size_t k) {
        return twoColors ? of.colors[k == 0 ? SlotLeft : SlotRight] : of.stops[k].color;
    };
    for (std::size_t k = 0; k < stops.size(); ++k) {
        const bool keeps = std::find(kept.begin(), kept.end(), int(k)) != kept.end();
        QCOMPARE(colorOf(*readable, k) == stops[k].color, keeps);
    }
    // Every character keeps a hue of the gradient's own: no grey ramp, no new hue.
    const int n = static_cast<int>(settings.text.size());
    double lowestHue = 360.0;
    double highestHue = 0.0;
    for (const auto& color : GradientColors(settings, n)) {
        const OkLch lch = ToOkLch(ToOkLab(*color));
        if (lch.chroma > 0.05) {
            lowestHue = std::min(lowestHue, lch.hue);
            highestHue = std::max(highestHue, lch.hue);
        }
    }
    for (const auto& color : GradientColors(*readable, n)) {
        const OkLch lch = ToOkLch(ToOkLab(*color));
        QVERIFY2(lch.chroma > 0.03, qPrintable(HashHexRgb(*color)));
        if (lch.chroma > 0.05) {
            QVERIFY2(lch.hue > lowestHue - 3 && lch.hue < highestHue + 3,
                     qPrintable(HashHexRgb(*color)));
        }
    }
}

void TestReadability::unreachableSaysSo() {
    // On middle grey neither black nor white reaches 7 : 1.
    const GradientSettings settings = BlueToYellowOn(Color::fromRgb(0x77, 0x77, 0x77));
    QVERIFY(!WithReadableColors(settings, 7.0).has_value());
}

void TestReadability::everyStopMoves_data() {
    QTest::addColumn<Color>("background");
    QTest::addColumn<int>("pattern");
    QTest::newRow("white, red-green-blue runs") << Color::fromRgb(255, 255, 255) << 0;
    QTest::newRow("black, hue running up") << Color::fromRgb(0, 0, 0) << 2;
}

void TestReadability::everyStopMoves() {
    QFETCH(Color, background);
    QFETCH(int, pattern);
    GradientSettings settings = BlueToYellowOn(background);
    settings.kind = Stops;
    settings.patternByKind[Stops] = static_cast<std::int16_t>(pattern);
    // Light and dark stops together: one of them fails on either background.
    settings.stops = {{Color::fromRgb(0, 0, 160), 0},
                      {Color::fromRgb(255, 255, 0), 30},
                      {Color::fromRgb(255, 255, 255), 30},
                      {Color::fromRgb(0, 160, 0), 70},
                      {Color::fromRgb(40, 0, 40), 100}};
    QVERIFY(Lowest(settings) < BodyTextContrast);
    const auto readable = WithReadableColors(settings, BodyTextContrast);
    QVERIFY(readable.has_value());
    QVERIFY(Lowest(*readable) >= BodyTextContrast);
    // The stops moved where they stand; the slots, which the kind does not use, did not.
    QCOMPARE(readable->colors, settings.colors);
    QCOMPARE(readable->stops.size(), settings.stops.size());
    for (std::size_t k = 0; k < settings.stops.size(); ++k) {
        QCOMPARE(readable->stops[k].position, settings.stops[k].position);
    }
    QVERIFY(readable->stops != settings.stops);
}

QTEST_APPLESS_MAIN(TestReadability)
#include "tst_readability.moc"
