#include "core/color/oklab.h"
#include "core/color/terminal_palette.h"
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

const char* NameOf(TerminalPalette palette) {
    return palette == TerminalPalette::Of256 ? "256" : "16";
}

} // namespace

class TestTerminalPalette : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paletteColoursAreTheirOwnNearest_data();
    void paletteColoursAreTheirOwnNearest();
    void ditheringKeepsWhatTheNearestLoses_data();
    void ditheringKeepsWhatTheNearestLoses();
};

void TestTerminalPalette::paletteColoursAreTheirOwnNearest_data() {
    QTest::addColumn<TerminalPalette>("palette");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    QTest::newRow("256: the cube and greys") << TerminalPalette::Of256 << 16 << 256;
    QTest::newRow("16") << TerminalPalette::Of16 << 0 << 16;
}

void TestTerminalPalette::paletteColoursAreTheirOwnNearest() {
    // Dithered colours are written through the nearest: each must come out as itself.
    QFETCH(TerminalPalette, palette);
    QFETCH(int, first);
    QFETCH(int, end);
    for (int i = first; i < end; ++i) {
        QCOMPARE(NearestIn(palette, Xterm256()[static_cast<std::size_t>(i)]), i);
    }
}

void TestTerminalPalette::ditheringKeepsWhatTheNearestLoses_data() {
    QTest::addColumn<TerminalPalette>("palette");
    QTest::addColumn<Color>("color");
    // The 256 lie close enough together that mixing neighbours always gains; among the 16 a
    // colour may have no neighbour near enough to mix with (a grey beside 127), and then the
    // nearest stays.
    for (const TerminalPalette palette : {TerminalPalette::Of256, TerminalPalette::Of16}) {
        for (const Color color : {Color::fromRgb(255, 128, 0), Color::fromRgb(40, 90, 160),
                                  Color::fromRgb(123, 123, 123), Color::fromRgb(200, 30, 120)}) {
            QTest::addRow("%s, %06X", NameOf(palette), color.bgrNumber()) << palette << color;
        }
    }
}

void TestTerminalPalette::ditheringKeepsWhatTheNearestLoses() {
    // A run of one colour that the palette lacks: every character a palette colour, and the
    // run's mean nearer the colour than the nearest palette colour alone; a palette colour
    // stays itself.
    QFETCH(TerminalPalette, palette);
    QFETCH(Color, color);
    const std::vector<Color> run(64, color);
    const std::vector<Color> dithered = Dithered(run, palette);
    QCOMPARE(dithered.size(), run.size());
    for (const Color shown : dithered) {
        QCOMPARE(Xterm256()[static_cast<std::size_t>(NearestIn(palette, shown))], shown);
    }
    const Color nearest = Xterm256()[static_cast<std::size_t>(NearestIn(palette, color))];
    const double meanLoss = DeltaE(MeanOf(dithered), ToOkLab(color));
    const double nearestLoss = DeltaE(ToOkLab(nearest), ToOkLab(color));
    const bool gains = palette == TerminalPalette::Of256 || color != Color::fromRgb(123, 123, 123);
    QVERIFY2(gains ? meanLoss < nearestLoss : meanLoss <= nearestLoss + 1e-12,
             qPrintable(QStringLiteral("%1 against %2").arg(meanLoss).arg(nearestLoss)));
    const std::vector<Color> exact(8, nearest);
    QCOMPARE(Dithered(exact, palette), exact);
}

QTEST_APPLESS_MAIN(TestTerminalPalette)
#include "tst_terminal_palette.moc"
