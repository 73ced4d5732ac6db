#include "core/color/oklab.h"
#include "core/color/palettes.h"
#include "support/color_testing.h"

#include <QTest>

using namespace tintlex;

namespace {

// The mean of colours in OKLab.
OkLab MeanOf(const std::vector<Color>& colors) {
    OkLab sum{};
    for (const Color color : colors) {
        const OkLab lab = ToOkLab(color);
        sum.lightness += lab.lightness;
        sum.a += lab.a;
        sum.b += lab.b;
    }
    const auto count = static_cast<double>(colors.size());
    return {sum.lightness / count, sum.a / count, sum.b / count};
}

QByteArray NameOf(Palette palette) {
    return QString::fromUtf16(PaletteOf(palette).name).toUtf8();
}

// How many colours the palette's source numbers: a palette added without its count here fails
// to build (the switch names every value).
int CountInSource(Palette palette) {
    switch (palette) {
    case Palette::Xterm256:
        return 240; // 16 to 255
    case Palette::System16:
        return 16;
    case Palette::Discord:
        return 8; // SGR 30 to 37
    case Palette::Irc:
        return 99; // 0 to 98
    case Palette::Bedrock:
        return 28;
    }
    return -1;
}

} // namespace

class TestPalettes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void entriesAreTheirSourcesColours_data();
    void entriesAreTheirSourcesColours();
    void everyRowIsItsSourcesPalette_data();
    void everyRowIsItsSourcesPalette();
    void ditheringKeepsWhatTheNearestLoses_data();
    void ditheringKeepsWhatTheNearestLoses();
    void ditheringForgetsAnUnreachableColour_data();
    void ditheringForgetsAnUnreachableColour();
    void aLineSpreadsOverTheRememberedAnswers_data();
    void aLineSpreadsOverTheRememberedAnswers();
};

void TestPalettes::entriesAreTheirSourcesColours_data() {
    QTest::addColumn<Palette>("palette");
    QTest::addColumn<int>("index"); // Bedrock: the code's place in BedrockCodes
    QTest::addColumn<QString>("hex");
    QTest::newRow("256: 196, the cube's red") << Palette::Xterm256 << 196 - 16 << "FF0000";
    QTest::newRow("256: 244, a grey") << Palette::Xterm256 << 244 - 16 << "808080";
    QTest::newRow("16: 12, bright blue") << Palette::System16 << 12 << "5C5CFF";
    QTest::newRow("Discord: 31 red") << Palette::Discord << 1 << "DC322F";
    QTest::newRow("Discord: 30 grey") << Palette::Discord << 0 << "4F545C";
    QTest::newRow("IRC: 2 navy") << Palette::Irc << 2 << "00007F";
    QTest::newRow("IRC: 15 light grey") << Palette::Irc << 15 << "D2D2D2";
    QTest::newRow("IRC: 16") << Palette::Irc << 16 << "470000";
    QTest::newRow("IRC: 65") << Palette::Irc << 65 << "FFB459";
    QTest::newRow("IRC: 98 white") << Palette::Irc << 98 << "FFFFFF";
    QTest::newRow("Bedrock: 6 gold") << Palette::Bedrock << 6 << "FFAA00";
    QTest::newRow("Bedrock: g minecoin gold")
        << Palette::Bedrock << int(BedrockCodes.find(u'g')) << "DDD605";
    QTest::newRow("Bedrock: m redstone")
        << Palette::Bedrock << int(BedrockCodes.find(u'm')) << "971607";
    QTest::newRow("Bedrock: v resin")
        << Palette::Bedrock << int(BedrockCodes.find(u'v')) << "EB7114";
}

void TestPalettes::entriesAreTheirSourcesColours() {
    QFETCH(Palette, palette);
    QFETCH(int, index);
    QFETCH(QString, hex);
    QCOMPARE(HashHexRgb(ColorsOf(palette)[static_cast<std::size_t>(index)]), u'#' + hex);
}

void TestPalettes::everyRowIsItsSourcesPalette_data() {
    QTest::addColumn<Palette>("palette");
    for (const PaletteRow& row : Palettes) {
        QTest::newRow(NameOf(row.palette).constData()) << row.palette;
    }
}

void TestPalettes::everyRowIsItsSourcesPalette() {
    // Each row holds as many colours as its source numbers, and each colour of a palette is
    // shown as itself: by its own place where the row says its colours are each unlike the
    // others, else by the first place of its colour (IRC's 0-15 are read by every client).
    QFETCH(Palette, palette);
    const PaletteRow& row = PaletteOf(palette);
    QCOMPARE(row.palette, palette);
    const std::span<const Color> colors = ColorsOf(palette);
    QCOMPARE(colors.data(), row.colors.data());
    QCOMPARE(static_cast<int>(colors.size()), CountInSource(palette));
    bool repeated = false;
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const auto nearest = static_cast<std::size_t>(NearestIn(palette, colors[i]));
        QCOMPARE(colors[nearest], colors[i]);
        QVERIFY(nearest <= i);
        if (!row.repeats) {
            QCOMPARE(nearest, i);
        }
        repeated = repeated || nearest < i;
    }
    QCOMPARE(repeated, row.repeats);
    // A code character for each colour, each its own, where the format writes codes.
    if (!row.codes.empty()) {
        QCOMPARE(row.codes.size(), colors.size());
        for (std::size_t i = 0; i < row.codes.size(); ++i) {
            QCOMPARE(row.codes.find(row.codes[i]), i);
        }
    }
}

void TestPalettes::ditheringKeepsWhatTheNearestLoses_data() {
    QTest::addColumn<Palette>("palette");
    QTest::addColumn<Color>("color");
    // The 256 lie close enough together that mixing neighbours always gains; among fewer colours
    // a colour may have no neighbour near enough to mix with (a grey beside the 16's 127), and
    // then the nearest stays: never worse.
    for (const PaletteRow& row : Palettes) {
        const Palette palette = row.palette;
        for (const Color color : {Color::fromRgb(255, 128, 0), Color::fromRgb(40, 90, 160),
                                  Color::fromRgb(123, 123, 123), Color::fromRgb(200, 30, 120)}) {
            QTest::addRow("%s, %06X", NameOf(palette).constData(), color.bgrNumber())
                << palette << color;
        }
    }
}

void TestPalettes::ditheringKeepsWhatTheNearestLoses() {
    // A run of one colour that the palette lacks: every character a palette colour, and the
    // run's mean nearer the colour than the nearest palette colour alone; a palette colour
    // stays itself.
    QFETCH(Palette, palette);
    QFETCH(Color, color);
    const std::span<const Color> colors = ColorsOf(palette);
    const std::vector<Color> run(64, color);
    const std::vector<Color> dithered = Dithered(run, palette);
    QCOMPARE(dithered.size(), run.size());
    for (const Color shown : dithered) {
        QCOMPARE(colors[static_cast<std::size_t>(NearestIn(palette, shown))], shown);
    }
    const Color nearest = colors[static_cast<std::size_t>(NearestIn(palette, color))];
    const double meanLoss = DeltaE(MeanOf(dithered), ToOkLab(color));
    const double nearestLoss = DeltaE(ToOkLab(nearest), ToOkLab(color));
    const bool gains = palette == Palette::Xterm256 ||
                       (palette == Palette::System16 && color != Color::fromRgb(123, 123, 123));
    QVERIFY2(gains ? meanLoss < nearestLoss : meanLoss <= nearestLoss + 1e-12,
             qPrintable(QStringLiteral("%1 against %2").arg(meanLoss).arg(nearestLoss)));
    const std::vector<Color> exact(8, nearest);
    QCOMPARE(Dithered(exact, palette), exact);
}

void TestPalettes::ditheringForgetsAnUnreachableColour_data() {
    QTest::addColumn<Palette>("palette");
    QTest::addColumn<Color>("far");  // far outside the palette's reach
    QTest::addColumn<Color>("then"); // one of the palette's own colours
    QTest::newRow("Discord: black, then white")
        << Palette::Discord << Color::fromRgb(0, 0, 0) << Color::fromRgb(255, 255, 255);
    QTest::newRow("Discord: pure green, then pink")
        << Palette::Discord << Color::fromRgb(0, 255, 0) << Color::fromRgb(0xd3, 0x36, 0x82);
    QTest::newRow("Discord: deep violet, then yellow")
        << Palette::Discord << Color::fromRgb(60, 0, 160) << Color::fromRgb(0xb5, 0x89, 0x00);
    QTest::newRow("16: pure orange, then bright blue")
        << Palette::System16 << Color::fromRgb(255, 128, 0) << Color::fromRgb(0x5c, 0x5c, 0xff);
}

void TestPalettes::ditheringForgetsAnUnreachableColour() {
    // What a long run of a colour the palette cannot reach misses is carried only so far: a
    // palette colour after it shows as itself within two characters, not pulled off for as
    // long as the error took to grow.
    QFETCH(Palette, palette);
    QFETCH(Color, far);
    QFETCH(Color, then);
    std::vector<Color> colors(200, far);
    colors.insert(colors.end(), 20, then);
    const std::vector<Color> shown = Dithered(colors, palette);
    QCOMPARE(shown.size(), colors.size());
    for (std::size_t i = 202; i < shown.size(); ++i) {
        QCOMPARE(shown[i], then);
    }
}

void TestPalettes::aLineSpreadsOverTheRememberedAnswers_data() {
    QTest::addColumn<Palette>("palette");
    QTest::addColumn<Color>("from");
    QTest::addColumn<Color>("to");
    const Color black = Color::fromRgb(0, 0, 0);
    const Color white = Color::fromRgb(255, 255, 255);
    for (const PaletteRow& row : Palettes) {
        const Palette palette = row.palette;
        const QByteArray name = NameOf(palette);
        QTest::addRow("%s: black to white", name.constData()) << palette << black << white;
        QTest::addRow("%s: red to blue", name.constData())
            << palette << Color::fromRgb(255, 0, 0) << Color::fromRgb(0, 0, 255);
        QTest::addRow("%s: black to red", name.constData())
            << palette << black << Color::fromRgb(255, 0, 0);
        QTest::addRow("%s: teal to orange", name.constData())
            << palette << Color::fromRgb(0, 128, 128) << Color::fromRgb(255, 165, 0);
    }
}

void TestPalettes::aLineSpreadsOverTheRememberedAnswers() {
    // A line's 256 colours, asked again on every line of a text, are answered from what was
    // remembered the line before: greys as well as colours (were several to share a place,
    // each line would search the palette for them again).
    QFETCH(Palette, palette);
    QFETCH(Color, from);
    QFETCH(Color, to);
    const Rgb a = SplitRgb(from);
    const Rgb b = SplitRgb(to);
    const auto step = [](int start, int end, int i) { return start + (end - start) * i / 255; };
    std::vector<Color> line;
    std::vector<int> nearest;
    for (int i = 0; i < 256; ++i) {
        line.push_back(Color::fromRgb(step(a.red, b.red, i), step(a.green, b.green, i),
                                      step(a.blue, b.blue, i)));
        nearest.push_back(NearestIn(palette, line.back()));
    }
    const std::uint64_t before = NearestSearches();
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            QCOMPARE(NearestIn(palette, line[i]), nearest[i]);
        }
    }
    QCOMPARE(NearestSearches() - before, std::uint64_t{0});
}

QTEST_APPLESS_MAIN(TestPalettes)
#include "tst_palettes.moc"
