#include "core/gradient/segment.h"
#include "support/color_testing.h"

#include <QSet>
#include <QTest>
#include <random>
#include <vector>

using namespace tintlex;

class TestSegment : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyRunFillsAsItSteps_data();
    void everyRunFillsAsItSteps();
    void truncatedStepsAreTheRoundedOnes();
    void runsShowTheirEnds_data();
    void runsShowTheirEnds();
    void eachCssMixingMatchesOneFill();
};

namespace {

constexpr std::array<SegmentMode, 3> Modes = {RgbLinear, HueDown, HueUp};

} // namespace

void TestSegment::everyRunFillsAsItSteps_data() {
    QTest::addColumn<int>("space");
    QTest::addColumn<int>("mode");
    for (const ColorSpaceRow& row : ColorSpaces) {
        for (const SegmentMode mode : Modes) {
            QTest::newRow(qPrintable(
                QStringLiteral("%1, mode %2").arg(QString::fromUtf16(row.name)).arg(int(mode))))
                << int(row.space) << int(mode);
        }
    }
}

void TestSegment::everyRunFillsAsItSteps() {
    // Whatever the run, its three ways of giving colours agree: a step at a time, a stretch of
    // steps, and steps at places (as the stops take them); the kinds, the stops and the
    // thumbnails each use one of them.
    QFETCH(int, space);
    QFETCH(int, mode);
    std::mt19937 random(20270104);
    std::uniform_int_distribution<int> channel(0, 255);
    const auto anyColor = [&] {
        return Color::fromRgb(channel(random), channel(random), channel(random));
    };
    for (int trial = 0; trial < 40; ++trial) {
        for (const int divisor : {1, 2, 7, 31, 100}) {
            const RunPlan plan{anyColor(), anyColor(), static_cast<SegmentMode>(mode), divisor,
                               trial % 2 == 0 ? RunRounding::Truncate : RunRounding::HalfUp};
            WithRun(plan, static_cast<ColorSpace>(space), [&](const auto& run) {
                std::vector<Color> filled(std::size_t(divisor) + 1);
                run.fill(filled.data(), 0, divisor);
                std::vector<Color> placed(std::size_t(divisor) + 1);
                // Every place takes the step of the place before it, the first its own.
                run.fillAt(placed.data(), 0, divisor + 1,
                           [](int place) { return place == 0 ? 0 : place - 1; });
                for (int i = 0; i <= divisor; ++i) {
                    QCOMPARE(HashHexRgb(filled[std::size_t(i)]), HashHexRgb(run.at(i)));
                    QCOMPARE(HashHexRgb(placed[std::size_t(i)]),
                             HashHexRgb(run.at(i == 0 ? 0 : i - 1)));
                }
            });
        }
    }
}

void TestSegment::truncatedStepsAreTheRoundedOnes() {
    // The stops take an RGB run's colours by truncation wherever the run says it may: the
    // colours are then those of rounding half up.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> channel(0, 255);
    int truncated = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const int divisor = 1 + trial % 300;
        const RgbRun run(RunPlan{Color::fromRgb(channel(random), channel(random), channel(random)),
                                 Color::fromRgb(channel(random), channel(random), channel(random)),
                                 RgbLinear, divisor});
        if (!run.truncates(0, divisor)) {
            continue;
        }
        ++truncated;
        for (int i = 0; i <= divisor; ++i) {
            QCOMPARE(HashHexRgb(run.truncatedAt(i)), HashHexRgb(run.at(i)));
        }
    }
    QVERIFY(truncated > 1000); // the colours of any run are in range
}

void TestSegment::runsShowTheirEnds_data() {
    QTest::addColumn<int>("space");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("shown");
    // #FF6A3A in whole hue, saturation and value is 14°, 77 %, 100 %: #FF6C3B.
    QTest::newRow("RGB, exact") << int(ColorSpace::Srgb) << int(RgbLinear) << "#FF6A3A";
    QTest::newRow("HSV down, after the round trip")
        << int(ColorSpace::Srgb) << int(HueDown) << "#FF6C3B";
    QTest::newRow("HSV up, after the round trip")
        << int(ColorSpace::Srgb) << int(HueUp) << "#FF6C3B";
    QTest::newRow("OKLab, exact") << int(ColorSpace::Perceptual) << int(RgbLinear) << "#FF6A3A";
    QTest::newRow("OKLCH, exact") << int(ColorSpace::Perceptual) << int(HueUp) << "#FF6A3A";
}

void TestSegment::runsShowTheirEnds() {
    QFETCH(int, space);
    QFETCH(int, mode);
    QFETCH(QString, shown);
    const Color color = Color::fromRgb(255, 106, 58);
    QCOMPARE(HashHexRgb(RunEndColor(static_cast<SegmentMode>(mode), color,
                                    static_cast<ColorSpace>(space))),
             shown);
}

void TestSegment::eachCssMixingMatchesOneFill() {
    // A CSS gradient's mixing reads back as one pattern and space: no two rows claim one.
    QSet<int> seen;
    for (const ColorSpaceRow& row : ColorSpaces) {
        for (const std::optional<CssMixing>& mixing : row.cssMixing) {
            if (mixing) {
                QVERIFY2(!seen.contains(int(*mixing)), qPrintable(CssMixingClause(*mixing)));
                seen.insert(int(*mixing));
            }
        }
    }
    QVERIFY(seen.contains(int(CssMixing::Srgb)));
}

QTEST_APPLESS_MAIN(TestSegment)
#include "tst_segment.moc"
