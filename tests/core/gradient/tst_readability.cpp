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
    const auto sequence =
        ColorSequence(static_cast<int>(settings.text.size()), settings.kind, settings.pattern(),
                      settings.colors[SlotLeft], settings.colors[SlotRight],
                      settings.colors[SlotMiddle], settings.space);
    std::vector<Color> colors;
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
    void unreachableSaysSo();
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

void TestReadability::unreachableSaysSo() {
    // On middle grey neither black nor white reaches 7 : 1.
    const GradientSettings settings = BlueToYellowOn(Color::fromRgb(0x77, 0x77, 0x77));
    QVERIFY(!WithReadableColors(settings, 7.0).has_value());
}

QTEST_APPLESS_MAIN(TestReadability)
#include "tst_readability.moc"
