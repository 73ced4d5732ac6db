#include "core/color/oklab.h"
#include "core/gradient/color_sequence.h"
#include "core/gradient/segment.h"
#include "support/color_testing.h"

#include <QTest>
#include <algorithm>
#include <cmath>
#include <numbers>

using namespace tintlex;

namespace {

// The ratio of the largest to the smallest perceived step of a 21-colour run (1 is even).
double Evenness(const std::vector<std::optional<Color>>& colors) {
    double largest = 0;
    double smallest = 1e9;
    for (std::size_t i = 1; i < colors.size(); ++i) {
        const double step = DeltaE(ToOkLab(*colors[i - 1]), ToOkLab(*colors[i]));
        largest = std::max(largest, step);
        smallest = std::min(smallest, step);
    }
    return largest / smallest;
}

} // namespace

class TestOkLab : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void srgbReference_data();
    void srgbReference();
    void xyzReference_data();
    void xyzReference();
    void everyColorComesHome();
    void perceptualRunsAreEven_data();
    void perceptualRunsAreEven();
    void blackToWhiteMiddleIsHalfway();
    void greyEndKeepsTheOtherHue_data();
    void greyEndKeepsTheOtherHue();
    void hueDirectionIsKept();
    void outOfGamutLosesChromaNotHue();
    void matchesCssGamutMapping();
    void channelIsTheNearest();
};

void TestOkLab::srgbReference_data() {
    QTest::addColumn<Color>("color");
    QTest::addColumn<double>("lightness");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    // As published with the space, for linear sRGB (1, 0, 0) and so on.
    QTest::newRow("white") << Color::fromRgb(255, 255, 255) << 1.0 << 0.0 << 0.0;
    QTest::newRow("red") << Color::fromRgb(255, 0, 0) << 0.627955 << 0.224863 << 0.125846;
    QTest::newRow("green") << Color::fromRgb(0, 255, 0) << 0.866440 << -0.233888 << 0.179498;
    QTest::newRow("blue") << Color::fromRgb(0, 0, 255) << 0.452014 << -0.032457 << -0.311528;
    QTest::newRow("black") << Color::fromRgb(0, 0, 0) << 0.0 << 0.0 << 0.0;
}

void TestOkLab::srgbReference() {
    QFETCH(Color, color);
    QFETCH(double, lightness);
    QFETCH(double, a);
    QFETCH(double, b);
    const OkLab lab = ToOkLab(color);
    QVERIFY2(std::abs(lab.lightness - lightness) < 1e-6,
             qPrintable(QString::number(lab.lightness, 'f', 8)));
    QVERIFY2(std::abs(lab.a - a) < 1e-6, qPrintable(QString::number(lab.a, 'f', 8)));
    QVERIFY2(std::abs(lab.b - b) < 1e-6, qPrintable(QString::number(lab.b, 'f', 8)));
}

void TestOkLab::xyzReference_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("lightness");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    // The table of XYZ and OKLab pairs published with the space (three decimals).
    QTest::newRow("white point") << 0.950 << 1.000 << 1.089 << 1.000 << 0.000 << 0.000;
    QTest::newRow("X") << 1.000 << 0.000 << 0.000 << 0.450 << 1.236 << -0.019;
    QTest::newRow("Y") << 0.000 << 1.000 << 0.000 << 0.922 << -0.671 << 0.263;
    QTest::newRow("Z") << 0.000 << 0.000 << 1.000 << 0.153 << -1.415 << -0.449;
}

void TestOkLab::xyzReference() {
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(double, lightness);
    QFETCH(double, a);
    QFETCH(double, b);
    const OkLab lab = OkLabFromXyz(x, y, z);
    QVERIFY(std::abs(lab.lightness - lightness) < 0.0005 + 1e-6);
    QVERIFY(std::abs(lab.a - a) < 0.0005 + 1e-6);
    QVERIFY(std::abs(lab.b - b) < 0.0005 + 1e-6);
}

void TestOkLab::everyColorComesHome() {
    // All 16,777,216 colours to OKLab and back, exact after rounding to 8 bits.
    int wrong = 0;
    Color first;
    for (std::uint32_t number = 0; number <= 0xFFFFFFu; ++number) {
        const Color color = Color::fromBgrNumber(number);
        if (FromOkLab(ToOkLab(color)) != color) {
            if (wrong++ == 0) {
                first = color;
            }
        }
    }
    QVERIFY2(
        wrong == 0,
        qPrintable(QStringLiteral("%1 colours, the first %2").arg(wrong).arg(HashHexRgb(first))));
}

void TestOkLab::perceptualRunsAreEven_data() {
    QTest::addColumn<Color>("start");
    QTest::addColumn<Color>("end");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("designedAtLeast");
    QTest::addColumn<double>("perceptualAtMost");
    QTest::newRow("blue to yellow, RGB")
        << Color::fromRgb(0, 0, 255) << Color::fromRgb(255, 255, 0) << int(RgbLinear) << 2.0 << 1.3;
    QTest::newRow("white to blue, RGB")
        << Color::fromRgb(255, 255, 255) << Color::fromRgb(0, 0, 255) << int(RgbLinear) << 3.0
        << 1.3;
}

void TestOkLab::perceptualRunsAreEven() {
    QFETCH(Color, start);
    QFETCH(Color, end);
    QFETCH(int, mode);
    QFETCH(double, designedAtLeast);
    QFETCH(double, perceptualAtMost);
    const int pattern = mode;
    const auto designed = ColorSequence(21, TwoColor, pattern, start, end, Color());
    const auto perceptual =
        ColorSequence(21, TwoColor, pattern, start, end, Color(), ColorSpace::Perceptual);
    const double before = Evenness(designed);
    const double after = Evenness(perceptual);
    qInfo("evenness %s: as designed %.2f, perceptual %.2f", QTest::currentDataTag(), before, after);
    QVERIFY(before >= designedAtLeast);
    QVERIFY(after <= perceptualAtMost);
    QCOMPARE(*perceptual.front(), start);
    QCOMPARE(*perceptual.back(), end);
}

void TestOkLab::blackToWhiteMiddleIsHalfway() {
    const auto middle = [](ColorSpace space) {
        return ToOkLab(*ColorSequence(21, TwoColor, RgbLinear, Color::fromRgb(0, 0, 0),
                                      Color::fromRgb(255, 255, 255), Color(), space)[10])
            .lightness;
    };
    qInfo("middle lightness: as designed %.3f, perceptual %.3f", middle(ColorSpace::Srgb),
          middle(ColorSpace::Perceptual));
    QVERIFY(middle(ColorSpace::Srgb) > 0.58);
    QVERIFY(std::abs(middle(ColorSpace::Perceptual) - 0.5) < 0.005);
}

void TestOkLab::greyEndKeepsTheOtherHue_data() {
    QTest::addColumn<Color>("start");
    QTest::addColumn<Color>("end");
    QTest::addColumn<int>("mode");
    for (const int mode : {int(HueDown), int(HueUp)}) {
        QTest::addRow("red to grey, mode %d", mode)
            << Color::fromRgb(220, 30, 30) << Color::fromRgb(128, 128, 128) << mode;
        QTest::addRow("white to blue, mode %d", mode)
            << Color::fromRgb(255, 255, 255) << Color::fromRgb(30, 60, 230) << mode;
    }
}

void TestOkLab::greyEndKeepsTheOtherHue() {
    // Toward or from a grey, every step keeps the coloured end's hue: no detour.
    QFETCH(Color, start);
    QFETCH(Color, end);
    QFETCH(int, mode);
    const PerceptualRun run(start, end, static_cast<SegmentMode>(mode), 20);
    const OkLch coloured = ToOkLch(ToOkLab(ToOkLch(ToOkLab(start)).chroma > 0.01 ? start : end));
    for (int i = 1; i < 20; ++i) {
        const OkLch step = ToOkLch(ToOkLab(run.at(i)));
        if (step.chroma < 0.02) {
            continue; // too grey for its hue to show (or to be measured after rounding)
        }
        double difference = std::abs(step.hue - coloured.hue);
        difference = std::min(difference, 360 - difference);
        QVERIFY2(
            difference < 6,
            qPrintable(
                QStringLiteral("step %1: hue %2, not %3").arg(i).arg(step.hue).arg(coloured.hue)));
    }
}

void TestOkLab::hueDirectionIsKept() {
    // Red to blue: down through magenta, up through yellow and green.
    const Color red = Color::fromRgb(255, 0, 0);
    const Color blue = Color::fromRgb(0, 0, 255);
    const auto hueOf = [](Color color) { return ToOkLch(ToOkLab(color)).hue; };
    const PerceptualRun down(red, blue, HueDown, 10);
    const PerceptualRun up(red, blue, HueUp, 10);
    const double redHue = hueOf(red);
    const double blueHue = hueOf(blue);
    // Red's hue is about 29 degrees and blue's about 264: down passes 0, up passes 150.
    const double downMiddle = hueOf(down.at(5));
    const double upMiddle = hueOf(up.at(5));
    QVERIFY(downMiddle < redHue || downMiddle > blueHue);
    QVERIFY(upMiddle > redHue && upMiddle < blueHue);
}

void TestOkLab::outOfGamutLosesChromaNotHue() {
    // Far outside sRGB at a middle lightness and a hue of 140 degrees (green): the result keeps
    // lightness and hue within a small difference and lies inside.
    const OkLab wanted = FromOkLch({0.6, 0.4, 140.0});
    const Color mapped = FromOkLab(wanted);
    const OkLch shown = ToOkLch(ToOkLab(mapped));
    QVERIFY(std::abs(shown.lightness - 0.6) < 0.02);
    QVERIFY(std::abs(shown.hue - 140.0) < 3.0);
    QVERIFY(shown.chroma < 0.4);
    // Clipping channel by channel instead would have moved the hue: the mapped colour is the
    // one a chroma search finds, not the clipped one.
    const LinearRgb raw = LinearFromOkLab(wanted);
    const Color clipped = Color::fromRgb(ChannelFromLinear(raw.red), ChannelFromLinear(raw.green),
                                         ChannelFromLinear(raw.blue));
    QVERIFY(mapped != clipped);
}

// CSS Color 4's gamut mapping to sRGB, step by step as it is written there: a search
// for the chroma whose clipped colour is just within the noticeable difference.
Color CssGamutMapped(const OkLch& origin) {
    if (origin.lightness >= 1) {
        return Color::fromRgb(255, 255, 255);
    }
    if (origin.lightness <= 0) {
        return Color::fromRgb(0, 0, 0);
    }
    const auto clip = [](const OkLch& lch) {
        const LinearRgb rgb = LinearFromOkLab(FromOkLch(lch));
        return LinearRgb{std::clamp(rgb.red, 0.0, 1.0), std::clamp(rgb.green, 0.0, 1.0),
                         std::clamp(rgb.blue, 0.0, 1.0)};
    };
    const auto inGamut = [](const OkLch& lch) {
        const LinearRgb rgb = LinearFromOkLab(FromOkLch(lch));
        return std::min({rgb.red, rgb.green, rgb.blue}) >= 0 &&
               std::max({rgb.red, rgb.green, rgb.blue}) <= 1;
    };
    const auto error = [](const LinearRgb& clipped, const OkLch& lch) {
        return DeltaE(OkLabFromLinear(clipped.red, clipped.green, clipped.blue), FromOkLch(lch));
    };
    const auto color = [](const LinearRgb& rgb) {
        return Color::fromRgb(ChannelFromLinear(rgb.red), ChannelFromLinear(rgb.green),
                              ChannelFromLinear(rgb.blue));
    };
    if (inGamut(origin)) {
        return color(clip(origin));
    }
    constexpr double epsilon = 0.0001;
    OkLch current = origin;
    LinearRgb clipped = clip(current);
    if (error(clipped, current) < JustNoticeable) {
        return color(clipped);
    }
    double min = 0;
    double max = origin.chroma;
    bool minInGamut = true;
    while (max - min > epsilon) {
        current.chroma = (min + max) / 2;
        if (minInGamut && inGamut(current)) {
            min = current.chroma;
            continue;
        }
        clipped = clip(current);
        const double e = error(clipped, current);
        if (e < JustNoticeable) {
            if (JustNoticeable - e < epsilon) {
                return color(clipped);
            }
            minInGamut = false;
            min = current.chroma;
        } else {
            max = current.chroma;
        }
    }
    return color(clipped);
}

void TestOkLab::matchesCssGamutMapping() {
    // Inside and outside sRGB, near and far, at every lightness and hue: the colour shown is
    // the one CSS Color 4's search shows, or one the eye cannot tell from it. (Near black OKLab
    // magnifies a channel unit or two past the just-noticeable difference; where the search's
    // clipping error runs along the difference itself, where it stops is a matter of chance.)
    int samples = 0;
    int identical = 0;
    for (double lightness = 0.02; lightness < 1; lightness += 0.04) {
        for (const double chroma : {0.12, 0.2, 0.26, 0.5}) {
            for (double hue = 0; hue < 360; hue += 1.25) {
                const OkLch lch = {lightness, chroma, hue};
                const Color expected = CssGamutMapped(lch);
                const double radians = hue * std::numbers::pi / 180;
                for (const Color mapped :
                     {FromOkLab(FromOkLch(lch)),
                      FromOkLch(lightness, chroma, hue, std::cos(radians), std::sin(radians))}) {
                    int units = 0;
                    for (int channel = 0; channel < 3; ++channel) {
                        units = std::max(units, std::abs(ChannelOf(mapped, channel) -
                                                         ChannelOf(expected, channel)));
                    }
                    const double difference = DeltaE(ToOkLab(mapped), ToOkLab(expected));
                    QVERIFY2(units <= 2 || difference < JustNoticeable,
                             qPrintable(QStringLiteral("L %1 C %2 h %3: %4, not %5")
                                            .arg(lightness)
                                            .arg(chroma)
                                            .arg(hue)
                                            .arg(HashHexRgb(mapped), HashHexRgb(expected))));
                    ++samples;
                    identical += units == 0 ? 1 : 0;
                }
            }
        }
    }
    qInfo("%d of %d colours as CSS Color 4 maps them", identical, samples);
    QVERIFY(identical >= samples * 95 / 100);
}

void TestOkLab::channelIsTheNearest() {
    // Either side of the midpoint between two channels' linear light, and beyond both ends.
    for (int channel = 0; channel < 255; ++channel) {
        const double middle = (LinearFromChannel(channel) + LinearFromChannel(channel + 1)) / 2;
        QCOMPARE(ChannelFromLinear(middle - 1e-12), channel);
        QCOMPARE(ChannelFromLinear(middle + 1e-12), channel + 1);
        QCOMPARE(ChannelFromLinear(LinearFromChannel(channel)), channel);
    }
    QCOMPARE(ChannelFromLinear(-0.5), 0);
    QCOMPARE(ChannelFromLinear(1.5), 255);
    QCOMPARE(ChannelFromLinear(std::nan("")), 0);
}

QTEST_APPLESS_MAIN(TestOkLab)
#include "tst_oklab.moc"
