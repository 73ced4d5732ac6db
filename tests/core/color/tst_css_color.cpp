#include "core/color/css_color.h"
#include "core/color/oklab.h"
#include "support/color_testing.h"

#include <QTest>
#include <cmath>
#include <numbers>

using namespace tintlex;

using Stops = std::vector<CssStop>;
Q_DECLARE_METATYPE(Stops)

namespace {

constexpr Color Red = Color::fromRgb(255, 0, 0);
constexpr Color Lime = Color::fromRgb(0, 255, 0);
constexpr Color Blue = Color::fromRgb(0, 0, 255);

// Where an OKLCH colour lands, mapped as every colour outside sRGB is.
Color Lch(double lightness, double chroma, double hue) {
    return FromOkLab(FromOkLch(OkLch{lightness, chroma, hue}));
}

QString Describe(const Stops& stops) {
    QStringList parts;
    for (const CssStop& stop : stops) {
        parts << HashHexRgb(stop.color) +
                     (stop.position ? QStringLiteral(" %1%").arg(*stop.position) : QString());
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

class TestCssColor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void colors_data();
    void colors();
    void colorErrors_data();
    void colorErrors();
    void stops_data();
    void stops();
    void stopErrors_data();
    void stopErrors();
    void mixingClauses_data();
    void mixingClauses();
    void writtenGradientReadsBack_data();
    void writtenGradientReadsBack();
};

void TestCssColor::colors_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Color>("expected");
    QTest::newRow("name") << "red" << Red;
    QTest::newRow("name, any case") << "RebeccaPurple" << Color::fromRgb(0x66, 0x33, 0x99);
    QTest::newRow("name, spaces") << "  LightGoldenRodYellow\t" << Color::fromRgb(0xfa, 0xfa, 0xd2);
    QTest::newRow("name, grey") << "darkslategrey" << Color::fromRgb(0x2f, 0x4f, 0x4f);
    QTest::newRow("#rgb") << "#0f0" << Lime;
    QTest::newRow("#rrggbb") << "#1E90ff" << Color::fromRgb(0x1e, 0x90, 0xff);
    QTest::newRow("#rgba opaque") << "#abcF" << Color::fromRgb(0xaa, 0xbb, 0xcc);
    QTest::newRow("#rrggbbaa opaque") << "#12abEFff" << Color::fromRgb(0x12, 0xab, 0xef);
    QTest::newRow("rgb commas") << "rgb(255, 99, 71)" << Color::fromRgb(255, 99, 71);
    QTest::newRow("rgba commas") << "rgba(131,58,180,1)" << Color::fromRgb(131, 58, 180);
    // 127.5, 63.75 and 25.5 rounded as browsers round them.
    QTest::newRow("rgb percentages") << "rgb(50%, 25%, 10%)" << Color::fromRgb(128, 64, 26);
    QTest::newRow("rgb halves up") << "rgb(0.5 126.5 254.5)" << Color::fromRgb(1, 127, 255);
    QTest::newRow("rgb clamped") << "rgb(300 -20 127.5)" << Color::fromRgb(255, 0, 128);
    QTest::newRow("rgb slash") << "RGB( 10 20 30 / 100% )" << Color::fromRgb(10, 20, 30);
    QTest::newRow("rgb none, mixed") << "rgb(none 50% 64)" << Color::fromRgb(0, 128, 64);
    QTest::newRow("rgba alpha above 1") << "rgba(0, 0, 255, 1.5)" << Blue;
    QTest::newRow("rgb exponent") << "rgb(1e2 0.5e1 +2.55E2)" << Color::fromRgb(100, 5, 255);
    QTest::newRow("hsl commas") << "hsl(120, 100%, 25%)" << Color::fromRgb(0, 128, 0);
    QTest::newRow("hsla commas") << "hsla(30, 100%, 50%, 1)" << Color::fromRgb(255, 128, 0);
    QTest::newRow("hsl slash") << "hsl(210 60% 40% / 1)" << Color::fromRgb(41, 102, 163);
    QTest::newRow("hsl turn") << "hsl(0.5turn 100% 50%)" << Color::fromRgb(0, 255, 255);
    QTest::newRow("hsl grad") << "hsl(200grad 100% 50%)" << Color::fromRgb(0, 255, 255);
    QTest::newRow("hsl rad") << "hsl(3.14159265rad 100% 50%)" << Color::fromRgb(0, 255, 255);
    QTest::newRow("hsl negative, numbers") << "hsl(-120deg 100 50)" << Blue;
    QTest::newRow("hsl past a turn") << "hsl(390 100% 50%)" << Color::fromRgb(255, 128, 0);
    QTest::newRow("hsl clamped") << "hsl(0 150% 120%)" << Color::fromRgb(255, 255, 255);
    // The published OKLab values of sRGB red, green and blue.
    QTest::newRow("oklab") << "oklab(0.627955 0.224863 0.125846)" << Red;
    QTest::newRow("oklab %") << "oklab(50% -25% 25%)" << FromOkLab({0.5, -0.1, 0.1});
    QTest::newRow("oklab lime") << "OKLab(0.866440 -0.233888 0.179498)" << Lime;
    QTest::newRow("oklch") << "oklch(0.452014 0.313214 264.052)" << Blue;
    QTest::newRow("oklch %, turn") << "oklch(45.2014% 78.3035% 0.733478turn)" << Blue;
    QTest::newRow("oklch lightness clamped")
        << "oklch(1.2 0.1 30)" << Color::fromRgb(255, 255, 255);
    QTest::newRow("oklch chroma clamped") << "oklch(0.5 -0.1 30)" << FromOkLab({0.5, 0.0, 0.0});
    // Outside sRGB: mapped at the same lightness and hue, not clipped channel by channel.
    QTest::newRow("oklab outside") << "oklab(0.9 -0.3 0.2)" << FromOkLab({0.9, -0.3, 0.2});
    QTest::newRow("oklch outside") << "oklch(0.7 0.35 145)" << Lch(0.7, 0.35, 145);
    QTest::newRow("oklch outside, %, rad")
        << "oklch(60% 50% 4.3633rad)" << Lch(0.6, 0.2, 4.3633 * 180 / std::numbers::pi);
    // Huge finite values: an angle is taken round its whole turns in its own unit (a whole
    // number of turns is no turn at all), a chroma beyond every colour mapped as the largest.
    QTest::newRow("hsl, 1e308 turns") << "hsl(1e308turn 50% 50%)" << Color::fromRgb(191, 64, 64);
    QTest::newRow("hsl, -1e300 turns") << "hsl(-1e300turn 50% 50%)" << Color::fromRgb(191, 64, 64);
    QTest::newRow("hsl, 1e308 degrees")
        << "hsl(1e308deg 50% 50%)"
        << ParseCssColor(QStringLiteral("hsl(%1 50% 50%)").arg(std::fmod(1e308, 360.0), 0, 'g', 17),
                         nullptr)
               .value_or(Color());
    QTest::newRow("oklch, 1e308 radians")
        << "oklch(0.5 0.2 1e308rad)"
        << Lch(0.5, 0.2, std::fmod(1e308, 2 * std::numbers::pi) * 180 / std::numbers::pi);
    QTest::newRow("oklch, 1e308 chroma") << "oklch(0.5 1e308 30)" << Lch(0.5, 1.0, 30);
    QTest::newRow("oklab, 1e200 a") << "oklab(0.5 1e200 0)" << FromOkLab({0.5, 1.0, 0.0});
    QTest::newRow("oklab, 1e308 a and b")
        << "oklab(0.5 1e308 -1e308)" << FromOkLab({0.5, 0.5, -0.5});
}

void TestCssColor::colors() {
    QFETCH(QString, text);
    QFETCH(Color, expected);
    QString error;
    const auto color = ParseCssColor(text, &error);
    QVERIFY2(color.has_value(), qPrintable(error));
    QCOMPARE(*color, expected);
}

void TestCssColor::colorErrors_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("saying"); // a part of the message
    QTest::newRow("unknown name") << "blurple"
                                  << "'blurple' is not a CSS color";
    QTest::newRow("five digits") << "#12345"
                                 << "'#12345'";
    QTest::newRow("not hex") << "#ggg"
                             << "hexadecimal";
    QTest::newRow("transparent") << "transparent"
                                 << "opaque";
    QTest::newRow("#rgba alpha") << "#f008"
                                 << "'#f008' is not opaque";
    QTest::newRow("#rrggbbaa alpha") << "#ff000080"
                                     << "'#ff000080' is not opaque";
    QTest::newRow("rgba alpha") << "rgba(255, 0, 0, 0.5)"
                                << "opaque";
    QTest::newRow("slash alpha") << "rgb(0 0 0 / 99.9%)"
                                 << "opaque";
    QTest::newRow("alpha none") << "hsl(0 0% 0% / none)"
                                << "opaque";
    QTest::newRow("two values") << "rgb(1, 2)"
                                << "three values";
    QTest::newRow("four values, no slash") << "rgb(1 2 3 4)"
                                           << "three values";
    QTest::newRow("commas and slash") << "rgb(1, 2, 3 / 1)"
                                      << "spaces";
    QTest::newRow("commas mixing kinds") << "rgb(50%, 25, 10%)"
                                         << "'25'";
    QTest::newRow("none with commas") << "rgb(none, 2, 3)"
                                      << "'none'";
    QTest::newRow("hsl length") << "hsl(120 100% 50px)"
                                << "'50px'";
    QTest::newRow("hsl commas, numbers") << "hsl(120, 100, 50)"
                                         << "'100'";
    QTest::newRow("hue unit") << "oklch(0.5 0.1 30px)"
                              << "'30px'";
    QTest::newRow("oklab commas") << "oklab(0.5, 0.1, 0.1)"
                                  << "spaces";
    QTest::newRow("other function") << "lab(50 20 30)"
                                    << "'lab(50 20 30)'";
    QTest::newRow("calc") << "rgb(calc(1) 2 3)"
                          << "plain numbers";
    QTest::newRow("trailing text") << "rgb(1 2 3)x"
                                   << "'rgb(1 2 3)x'";
    QTest::newRow("empty") << "  "
                           << "no color";
    QTest::newRow("an infinite hue") << "hsl(1e400deg 50% 50%)"
                                     << "'1e400deg' is not a value";
    QTest::newRow("an infinite chroma") << "oklch(0.5 1e999 30)"
                                        << "'1e999' is not a value";
}

void TestCssColor::colorErrors() {
    QFETCH(QString, text);
    QFETCH(QString, saying);
    QString error;
    const auto color = ParseCssColor(text, &error);
    QVERIFY2(!color.has_value(), qPrintable(HashHexRgb(color.value_or(Color()))));
    QVERIFY2(error.contains(saying), qPrintable(error));
}

void TestCssColor::stops_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Stops>("expected");
    const Color white = Color::fromRgb(255, 255, 255);
    QTest::newRow("list") << "red, blue" << Stops{{Red, {}}, {Blue, {}}};
    QTest::newRow("list with positions")
        << "red, #0f0 40%, oklch(0.6 0.2 250) 100%"
        << Stops{{Red, {}}, {Lime, 40.0}, {Lch(0.6, 0.2, 250), 100.0}};
    QTest::newRow("gradient, no direction")
        << "linear-gradient(red, blue)" << Stops{{Red, {}}, {Blue, {}}};
    QTest::newRow("90deg") << "linear-gradient(90deg, red, #0f0 40%, blue)"
                           << Stops{{Red, {}}, {Lime, 40.0}, {Blue, {}}};
    // Commas within a colour do not split the stops.
    QTest::newRow("to right, nested commas")
        << " LINEAR-GRADIENT( to  RIGHT , rgb(255, 0, 0) 0%, hsl(240, 100%, 50%) 100% ) "
        << Stops{{Red, 0.0}, {Blue, 100.0}};
    QTest::newRow("two positions") << "linear-gradient(0.25turn, red 10% 30%, blue)"
                                   << Stops{{Red, 10.0}, {Red, 30.0}, {Blue, {}}};
    QTest::newRow("grad, bare 0, past the end")
        << "linear-gradient(100grad, red 0, white 12.5%, blue 150%)"
        << Stops{{Red, 0.0}, {white, 12.5}, {Blue, 150.0}};
    QTest::newRow("past a turn, negative")
        << "linear-gradient(450deg,red -20%,blue)" << Stops{{Red, -20.0}, {Blue, {}}};
    QTest::newRow("rad") << "linear-gradient(1.5708rad, red, blue)" << Stops{{Red, {}}, {Blue, {}}};
    QString sixteen = QStringLiteral("linear-gradient(to right");
    Stops sixteenStops;
    for (int i = 0; i < 8; ++i) {
        sixteen += QStringLiteral(", red %1% %2%").arg(i * 10).arg(i * 10 + 5);
        sixteenStops.push_back({Red, i * 10.0});
        sixteenStops.push_back({Red, i * 10.0 + 5});
    }
    QTest::newRow("sixteen") << sixteen + u')' << sixteenStops;
}

void TestCssColor::stops() {
    QFETCH(QString, text);
    QFETCH(Stops, expected);
    QString error;
    const Stops stops = ParseCssStops(text, &error);
    QVERIFY2(stops == expected, qPrintable(Describe(stops) + QStringLiteral(" / ") + error));
}

void TestCssColor::stopErrors_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("saying");
    const QString across = QStringLiteral("the text runs left to right");
    QTest::newRow("45deg") << "linear-gradient(45deg, red, blue)"
                           << "'45deg' does not run along the text";
    QTest::newRow("180deg") << "linear-gradient(180deg, red, blue)" << across;
    QTest::newRow("0") << "linear-gradient(0, red, blue)" << across;
    QTest::newRow("to left") << "linear-gradient(to left, red, blue)"
                             << "'to left'";
    QTest::newRow("to top right") << "linear-gradient(to top right, red, blue)" << across;
    QTest::newRow("another colour space") << "linear-gradient(in lab, red, blue)"
                                          << "mixing in 'lab' is not read";
    QTest::newRow("hue the shorter way") << "linear-gradient(in hsl, red, blue)"
                                         << "give increasing hue or decreasing hue";
    QTest::newRow("hue the longer way") << "linear-gradient(in oklch longer hue, red, blue)"
                                        << "give increasing hue or decreasing hue";
    QTest::newRow("no such way") << "linear-gradient(in oklch sideways hue, red, blue)"
                                 << "'sideways' hue is no way";
    QTest::newRow("a hue in oklab") << "linear-gradient(in oklab increasing hue, red, blue)"
                                    << "'oklab' has no hue";
    QTest::newRow("in and no space") << "linear-gradient(in, red, blue)"
                                     << "names no color space";
    QTest::newRow("mixing across") << "linear-gradient(in oklab 45deg, red, blue)"
                                   << "does not run along the text";
    QTest::newRow("mixing, then a stop") << "linear-gradient(in oklab red, blue)"
                                         << "does not run along the text";
    QTest::newRow("radial") << "radial-gradient(red, blue)"
                            << "radial-gradient()";
    QTest::newRow("repeating") << "repeating-linear-gradient(90deg, red, blue 10%)"
                               << "repeating-linear-gradient()";
    QTest::newRow("conic") << "conic-gradient(red, blue)"
                           << "conic-gradient()";
    QTest::newRow("length") << "linear-gradient(90deg, red 10px, blue)"
                            << "'10px'";
    QTest::newRow("bare number") << "red 10, blue"
                                 << "'10' is not a percentage";
    QTest::newRow("colour hint") << "linear-gradient(90deg, red, 30%, blue)"
                                 << "color hint";
    QTest::newRow("three positions") << "red 10% 20% 30%, blue"
                                     << "up to two";
    QTest::newRow("bad colour") << "red, bleu"
                                << "'bleu'";
    QTest::newRow("alpha in a stop") << "red, rgba(0, 0, 255, 0.5)"
                                     << "opaque";
    QTest::newRow("one stop") << "linear-gradient(90deg, red)"
                              << "fewer than two color stops";
    QTest::newRow("direction alone") << "linear-gradient(to right)"
                                     << "fewer than two color stops";
    QTest::newRow("one colour") << "red"
                                << "fewer than two color stops";
    QTest::newRow("empty stop") << "red, , blue"
                                << "empty stop";
    QTest::newRow("after the gradient") << "linear-gradient(90deg, red, blue) repeat-x"
                                        << "'repeat-x'";
    QTest::newRow("unpaired") << "red, rgb(1 2 3, blue"
                              << "without its pair";
    QTest::newRow("nothing") << ""
                             << "no colors";
    QString seventeen = QStringLiteral("red");
    for (int i = 1; i < 17; ++i) {
        seventeen += QStringLiteral(", blue");
    }
    QTest::newRow("17 stops") << seventeen << "17 color stops";
    QTest::newRow("17 stops, from two positions")
        << seventeen.replace(u"red"_qs, u"red 0% 1%"_qs) << "18 color stops";
}

void TestCssColor::stopErrors() {
    QFETCH(QString, text);
    QFETCH(QString, saying);
    QString error;
    const Stops stops = ParseCssStops(text, &error);
    QVERIFY2(stops.empty(), qPrintable(Describe(stops)));
    QVERIFY2(error.contains(saying), qPrintable(error));
}

void TestCssColor::mixingClauses_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mixing");
    QTest::newRow("none") << "linear-gradient(90deg, red, blue)" << int(CssMixing::Srgb);
    QTest::newRow("a list") << "red, blue" << int(CssMixing::Srgb);
    QTest::newRow("in srgb") << "linear-gradient(90deg in srgb, red, blue)" << int(CssMixing::Srgb);
    QTest::newRow("in oklab alone")
        << "linear-gradient(in oklab, red, blue)" << int(CssMixing::Oklab);
    QTest::newRow("before the direction")
        << "linear-gradient(in hsl increasing hue 90deg, red, blue)"
        << int(CssMixing::HslIncreasingHue);
    QTest::newRow("after 'to right'")
        << "linear-gradient(to right in HSL Decreasing HUE, red, blue)"
        << int(CssMixing::HslDecreasingHue);
    QTest::newRow("oklch increasing") << "linear-gradient(0.25turn in oklch increasing hue, red, "
                                         "blue)"
                                      << int(CssMixing::OklchIncreasingHue);
    QTest::newRow("oklch decreasing") << "linear-gradient(in oklch decreasing hue, red, blue)"
                                      << int(CssMixing::OklchDecreasingHue);
}

void TestCssColor::mixingClauses() {
    QFETCH(QString, text);
    QFETCH(int, mixing);
    QString error;
    CssMixing read = CssMixing::Oklab; // overwritten, sRGB without a clause
    const Stops stops = ParseCssStops(text, &error, &read);
    QVERIFY2(stops == (Stops{{Red, {}}, {Blue, {}}}),
             qPrintable(Describe(stops) + QStringLiteral(" / ") + error));
    QCOMPARE(int(read), mixing);
    // Written with its clause, the gradient reads back the same.
    const QString written = WriteCssGradient(stops, read);
    QCOMPARE(written.contains(u" in "_qs), read != CssMixing::Srgb);
    CssMixing again = CssMixing::Srgb;
    QCOMPARE(ParseCssStops(written, &error, &again), stops);
    QCOMPARE(again, read);
}

void TestCssColor::writtenGradientReadsBack_data() {
    QTest::addColumn<Stops>("stops");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << Stops{{Red, 0.0},
                                    {Color::fromRgb(0x1e, 0x90, 0xff), 40.0},
                                    {Blue, 12.5},
                                    {Color::fromRgb(255, 255, 255), {}}}
                           << "linear-gradient(90deg, #ff0000 0%, #1e90ff 40%, #0000ff 12.5%, "
                              "#ffffff)";
    // Every digit that tells the number apart, and no more.
    QTest::newRow("awkward positions")
        << Stops{{Red, 0.1}, {Lime, 100.0 / 3}, {Blue, -3.25}, {Red, 1e-7}, {Lime, 1e21}}
        << "linear-gradient(90deg, #ff0000 0.1%, #00ff00 33.333333333333336%, #0000ff -3.25%, "
           "#ff0000 1e-07%, #00ff00 1e+21%)";
}

void TestCssColor::writtenGradientReadsBack() {
    QFETCH(Stops, stops);
    QFETCH(QString, written);
    QCOMPARE(WriteCssGradient(stops), written);
    QString error;
    const Stops read = ParseCssStops(written, &error);
    QVERIFY2(read == stops, qPrintable(Describe(read) + QStringLiteral(" / ") + error));
}

QTEST_GUILESS_MAIN(TestCssColor)
#include "tst_css_color.moc"
