#include "core/gradient/color_sequence.h"
#include "core/gradient/color_stops.h"
#include "support/color_testing.h"

#include <QTest>

using namespace tintlex;

Q_DECLARE_METATYPE(std::vector<double>)

namespace {

// "?" for a missing position.
std::vector<std::optional<double>> Positions(const QString& text) {
    std::vector<std::optional<double>> positions;
    for (const QString& item : text.split(u' ')) {
        positions.push_back(item == u"?" ? std::nullopt : std::optional(item.toDouble()));
    }
    return positions;
}

QString Hexes(const std::vector<Color>& colors) {
    QStringList hexes;
    for (const Color color : colors) {
        hexes << HashHexRgb(color).mid(1);
    }
    return hexes.join(u' ');
}

} // namespace

class TestColorStops : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void positionsAreFilledAsCssFillsThem_data();
    void positionsAreFilledAsCssFillsThem();
    void stopsFromText_data();
    void stopsFromText();
    void twoStopsAtTheEndsAreTheTwoColourKind();
    void colorsAlongTheStops_data();
    void colorsAlongTheStops();
    void cssMixingOfTheFill_data();
    void cssMixingOfTheFill();
};

void TestColorStops::positionsAreFilledAsCssFillsThem_data() {
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("filled");
    QTest::newRow("none given") << "? ? ?"
                                << "0 50 100";
    QTest::newRow("the middle given") << "? 40 ?"
                                      << "0 40 100";
    QTest::newRow("a run before the last") << "? ? ? ? 80"
                                           << "0 20 40 60 80";
    QTest::newRow("a run between two") << "10 ? ? 70"
                                       << "10 30 50 70";
    QTest::newRow("one below an earlier is raised") << "50 20 ?"
                                                    << "50 50 100";
    QTest::newRow("held within 0 to 100") << "-10 ? 120"
                                          << "0 55 100";
}

void TestColorStops::positionsAreFilledAsCssFillsThem() {
    QFETCH(QString, given);
    QFETCH(QString, filled);
    const std::vector<std::optional<double>> positions = Positions(given);
    const std::vector<Color> colors(positions.size(), Color::fromRgb(1, 2, 3));
    QStringList seen;
    for (const ColorStop& stop : FilledStops(colors, positions)) {
        seen << QString::number(stop.position);
    }
    QCOMPARE(seen.join(u' '), filled);
}

void TestColorStops::stopsFromText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("stops"); // as StopsText writes them, or the start of the error
    QTest::newRow("positions filled") << "FF0000,00FF00@40,0000FF"
                                      << "FF0000@0,00FF00@40,0000FF@100";
    QTest::newRow("a percent sign and spaces") << " ff0000@10% , 0000ff "
                                               << "FF0000@10,0000FF@100";
    QTest::newRow("a hard edge") << "FF0000,FF0000@50,0000FF@50,0000FF"
                                 << "FF0000@0,FF0000@50,0000FF@50,0000FF@100";
    QTest::newRow("one stop") << "FF0000"
                              << "a gradient has 2 to 16 stops, not 1";
    QTest::newRow("seventeen stops") << QStringList(17, QStringLiteral("000000")).join(u',')
                                     << "a gradient has 2 to 16 stops, not 17";
    QTest::newRow("a short colour") << "F00,0000FF"
                                    << "a stop is six hexadecimal digits";
    QTest::newRow("a sign before the digits") << "+12345,0000FF"
                                              << "a stop is six hexadecimal digits";
    QTest::newRow("a 0x before the digits") << "0x1234,0000FF"
                                            << "a stop is six hexadecimal digits";
    QTest::newRow("a position beyond 100") << "FF0000@101,0000FF"
                                           << "a stop's position is a percentage";
    QTest::newRow("a position not a number") << "FF0000@x,0000FF"
                                             << "a stop's position is a percentage";
    QTest::newRow("a negative position") << "FF0000@-10,0000FF"
                                         << "a stop's position is a percentage";
    QTest::newRow("a negative position after another") << "FF0000@20,00FF00@-0.5%,0000FF"
                                                       << "a stop's position is a percentage";
}

void TestColorStops::stopsFromText() {
    QFETCH(QString, text);
    QFETCH(QString, stops);
    QString error;
    const std::vector<ColorStop> read = StopsFromText(text, &error);
    if (read.empty()) {
        QVERIFY2(error.startsWith(stops), qPrintable(error));
    } else {
        QCOMPARE(StopsText(read), stops);
        QString again;
        QCOMPARE(StopsFromText(StopsText(read), &again), read);
    }
}

void TestColorStops::twoStopsAtTheEndsAreTheTwoColourKind() {
    // Stops at 0 and 100 % step their run as the two-colour kind does, in every pattern and
    // space, so the two agree character for character.
    const Color left = Color::fromRgb(255, 106, 58);
    const Color right = Color::fromRgb(58, 160, 255);
    const std::vector<ColorStop> stops = {{left, 0.0}, {right, 100.0}};
    for (const ColorSpaceRow& row : ColorSpaces) {
        const ColorSpace space = row.space;
        for (const SegmentMode mode : {RgbLinear, HueDown, HueUp}) {
            for (int n = 3; n <= 60; ++n) {
                const auto designed = ColorSequence(n, TwoColor, mode, left, right, left, space);
                const std::vector<Color> along = StopColors(stops, n, mode, space);
                for (int i = 0; i < n; ++i) {
                    QCOMPARE(HashHexRgb(along[std::size_t(i)]),
                             HashHexRgb(designed[std::size_t(i)].value()));
                }
            }
        }
    }
}

void TestColorStops::colorsAlongTheStops_data() {
    QTest::addColumn<QString>("stops");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("colors");
    // Five characters sit at 0, 25, 50, 75 and 100 %.
    QTest::newRow("a hard edge: the later colour starts at it")
        << "FF0000,FF0000@50,0000FF@50,0000FF" << 5 << "FF0000 FF0000 0000FF 0000FF 0000FF";
    QTest::newRow("before the first stop and after the last")
        << "FF0000@30,0000FF@70" << 5 << "FF0000 FF0000 800080 0000FF 0000FF";
    QTest::newRow("three stops on characters")
        << "000000,FFFFFF,000000" << 5 << "000000 808080 FFFFFF 808080 000000";
    // Four characters at 0, 33.3, 66.7 and 100 %: the middle stop falls between them.
    QTest::newRow("a stop between characters")
        << "000000,FFFFFF,000000" << 4 << "000000 AAAAAA AAAAAA 000000";
    QTest::newRow("one character: the start") << "123456,ABCDEF" << 1 << "123456";
}

void TestColorStops::colorsAlongTheStops() {
    QFETCH(QString, stops);
    QFETCH(int, count);
    QFETCH(QString, colors);
    QString error;
    const std::vector<ColorStop> read = StopsFromText(stops, &error);
    QVERIFY2(!read.empty(), qPrintable(error));
    QCOMPARE(Hexes(StopColors(read, count, RgbLinear, ColorSpace::Srgb)), colors);
}

void TestColorStops::cssMixingOfTheFill_data() {
    QTest::addColumn<QString>("stops");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("space");
    QTest::addColumn<QString>("said"); // the clause, or the start of the refusal after '!'
    const int srgb = int(ColorSpace::Srgb);
    const int perceptual = int(ColorSpace::Perceptual);
    QTest::newRow("red-green-blue in sRGB: no clause, greys too")
        << "808080,0000FF" << int(RgbLinear) << srgb << "";
    QTest::newRow("oklab") << "FF0000,FFFF00@40,0000FF" << int(RgbLinear) << perceptual
                           << "in oklab";
    // Between green and blue the line leaves sRGB: browsers clip, the tool maps.
    QTest::newRow("oklab beyond sRGB") << "FF0000,00FF00@40,0000FF" << int(RgbLinear) << perceptual
                                       << "!mixed 'in oklab', a browser's colors";
    QTest::newRow("hsl up") << "FF8080,4060FF" << int(HueUp) << srgb << "in hsl increasing hue";
    QTest::newRow("hsl down") << "FF0000,FFFF00@30,0000FF" << int(HueDown) << srgb
                              << "in hsl decreasing hue";
    // HSV and HSL part where saturation and lightness change much.
    QTest::newRow("hsl unlike hsv")
        << "80FF80,200010" << int(HueUp) << srgb << "!mixed 'in hsl increasing hue'";
    QTest::newRow("hsl from a grey")
        << "808080,0000FF" << int(HueUp) << srgb << "!#808080 has no hue of its own";
    QTest::newRow("oklch down") << "FF8080,4060FF" << int(HueDown) << perceptual
                                << "in oklch decreasing hue";
    QTest::newRow("oklch up") << "E06060,60A0E0" << int(HueUp) << perceptual
                              << "in oklch increasing hue";
    // Up from pink to blue passes green beyond sRGB.
    QTest::newRow("oklch beyond sRGB")
        << "FF8080,4060FF" << int(HueUp) << perceptual << "!mixed 'in oklch increasing hue'";
    QTest::newRow("oklch from a near grey")
        << "808088,00FF00" << int(HueUp) << perceptual << "!#808088 has no hue of its own";
}

void TestColorStops::cssMixingOfTheFill() {
    QFETCH(QString, stops);
    QFETCH(int, mode);
    QFETCH(int, space);
    QFETCH(QString, said);
    QString error;
    const std::vector<ColorStop> read = StopsFromText(stops, &error);
    QVERIFY2(!read.empty(), qPrintable(error));
    const StopsFill fill{static_cast<SegmentMode>(mode), static_cast<ColorSpace>(space)};
    const std::optional<CssMixing> mixing = CssMixingOf(read, fill, &error);
    if (said.startsWith(u'!')) {
        QVERIFY2(!mixing, qPrintable(CssMixingClause(mixing.value_or(CssMixing::Srgb))));
        QVERIFY2(error.startsWith(said.mid(1)), qPrintable(error));
        return;
    }
    QVERIFY2(mixing.has_value(), qPrintable(error));
    QCOMPARE(CssMixingClause(*mixing), said);
    // And back: the clause gives the same fill.
    QCOMPARE(StopsFillOf(read, *mixing, &error), std::optional(fill));
}

QTEST_APPLESS_MAIN(TestColorStops)
#include "tst_color_stops.moc"
