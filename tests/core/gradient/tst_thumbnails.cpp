#include "core/gradient/thumbnails.h"
#include "support/color_testing.h"
#include "support/thumbnail_reference.h"

#include <QTest>

using namespace tintlex;

class TestThumbnails : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyThumbnail_data();
    void everyThumbnail();
    void truncatingHalfFallsShortOfTheEnd();
    void hueDirections();
};

void TestThumbnails::everyThumbnail_data() {
    QTest::addColumn<Color>("left");
    QTest::addColumn<Color>("right");
    QTest::addColumn<Color>("middle");
    QTest::newRow("first-run colours") << Color::fromRgb(0, 0, 0) << Color::fromRgb(255, 255, 255)
                                       << Color::fromRgb(127, 127, 127);
    QTest::newRow("red, blue, green")
        << Color::fromRgb(255, 0, 0) << Color::fromRgb(0, 0, 255) << Color::fromRgb(0, 255, 0);
    QTest::newRow("equal ends") << Color::fromRgb(51, 102, 153) << Color::fromRgb(51, 102, 153)
                                << Color::fromRgb(51, 102, 153);
    QTest::newRow("grey to blue") << Color::fromRgb(128, 128, 128) << Color::fromRgb(0, 0, 255)
                                  << Color::fromRgb(250, 10, 90);
    QTest::newRow("pink middle, white right: overshoot")
        << Color::fromRgb(255, 0, 0) << Color::fromRgb(255, 255, 255)
        << Color::fromRgb(255, 153, 153);
    QTest::newRow("odd channels") << Color::fromRgb(1, 254, 77) << Color::fromRgb(200, 3, 128)
                                  << Color::fromRgb(33, 66, 99);
}

void TestThumbnails::everyThumbnail() {
    QFETCH(Color, left);
    QFETCH(Color, right);
    QFETCH(Color, middle);
    for (int kind = 0; kind < DesignedKindCount; ++kind) {
        const auto gradientKind = static_cast<GradientKind>(kind);
        for (int t = 0; t < ThumbnailCount(gradientKind); ++t) {
            const std::vector<Color> bands = ThumbnailBands(gradientKind, t, left, right, middle);
            const QList<Color> expected = reference::Bands(kind, t, left, right, middle);
            QCOMPARE(QList<Color>(bands.begin(), bands.end()), expected);
            QCOMPARE(int(bands.size()) * BandWidth(gradientKind), ThumbnailWidth);
        }
    }
}

void TestThumbnails::truncatingHalfFallsShortOfTheEnd() {
    const Color black = Color::fromRgb(0, 0, 0);
    const Color white = Color::fromRgb(255, 255, 255);
    // Value rising 0 to 100 in a truncating hue run: 99 at column 60, white only at 62.
    const auto upHue = ThumbnailBands(ThreeColor, 2, Color::fromRgb(255, 0, 0), white, black);
    QCOMPARE(upHue[30], Color::fromRgb(252, 252, 252));
    QCOMPARE(upHue[31], white);
    const auto rgb = ThumbnailBands(ThreeColor, 0, Color::fromRgb(255, 0, 0), white, black);
    QCOMPARE(rgb[30], white);
    // Saturation falling 40 to 0 overshoots to -1 at column 60; held at 0 it is white.
    for (int t : {1, 2, 4, 5, 7, 8}) {
        const auto bands = ThumbnailBands(ThreeColor, t, Color::fromRgb(255, 0, 0), white,
                                          Color::fromRgb(255, 153, 153));
        QCOMPARE(bands[30], white);
    }
}

void TestThumbnails::hueDirections() {
    const Color red = Color::fromRgb(255, 0, 0);
    const Color blue = Color::fromRgb(0, 0, 255);
    // Down from 360 to 240 through magenta: no green anywhere.
    for (Color band : ThumbnailBands(TwoColor, 1, red, blue, Color())) {
        QCOMPARE(ChannelOf(band, 1), 0);
    }
    // Up from 0 to 240 through yellow, green and cyan: no band has both red and blue.
    bool sawGreen = false;
    for (Color band : ThumbnailBands(TwoColor, 2, red, blue, Color())) {
        QVERIFY(ChannelOf(band, 0) == 0 || ChannelOf(band, 2) == 0);
        const Rgb rgb = SplitRgb(band);
        sawGreen = sawGreen || (rgb.green > rgb.red && rgb.green > rgb.blue);
    }
    QVERIFY(sawGreen);
}

QTEST_APPLESS_MAIN(TestThumbnails)
#include "tst_thumbnails.moc"
