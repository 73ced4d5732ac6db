#include "core/color/color.h"
#include "core/color/contrast.h"
#include "support/color_testing.h"

#include <QTest>

using namespace tintlex;

class TestContrast : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void darkenAgainst_data();
    void darkenAgainst();
    void contrast_data();
    void contrast();
};

void TestContrast::contrast_data() {
    QTest::addColumn<Color>("text");
    QTest::addColumn<Color>("background");
    QTest::addColumn<double>("ratio");     // of the two as given
    QTest::addColumn<bool>("keptAsGiven"); // already 4.5 : 1
    QTest::newRow("black on white")
        << Color::fromRgb(0, 0, 0) << Color::fromRgb(255, 255, 255) << 21.0 << true;
    QTest::newRow("the same grey")
        << Color::fromRgb(128, 128, 128) << Color::fromRgb(128, 128, 128) << 1.0 << false;
    QTest::newRow("767676 on EFEFEF")
        << Color::fromRgb(0x76, 0x76, 0x76) << Color::fromRgb(0xEF, 0xEF, 0xEF) << 3.95 << false;
    QTest::newRow("595959 on EFEFEF")
        << Color::fromRgb(0x59, 0x59, 0x59) << Color::fromRgb(0xEF, 0xEF, 0xEF) << 6.09 << true;
    QTest::newRow("grey on black, lightened")
        << Color::fromRgb(60, 60, 60) << Color::fromRgb(0, 0, 0) << 1.90 << false;
}

void TestContrast::contrast() {
    QFETCH(Color, text);
    QFETCH(Color, background);
    QFETCH(double, ratio);
    QFETCH(bool, keptAsGiven);
    QVERIFY(std::abs(ContrastRatio(text, background) - ratio) < 0.01);
    const Color readable = WithContrast(text, background, BodyTextContrast);
    QVERIFY(ContrastRatio(readable, background) >= BodyTextContrast);
    QCOMPARE(readable == text, keptAsGiven);
}

void TestContrast::darkenAgainst_data() {
    QTest::addColumn<Color>("background");
    QTest::addColumn<bool>("darken");
    QTest::newRow("white") << Color::fromRgb(255, 255, 255) << true;
    QTest::newRow("black") << Color::fromRgb(0, 0, 0) << false;
    // Black and white stand out equally from a grey between 757575 and 767676.
    QTest::newRow("767676, black stands out more") << Color::fromRgb(0x76, 0x76, 0x76) << true;
    QTest::newRow("757575, white stands out more") << Color::fromRgb(0x75, 0x75, 0x75) << false;
    QTest::newRow("saturated yellow") << Color::fromRgb(255, 255, 0) << true;
    QTest::newRow("saturated blue") << Color::fromRgb(0, 0, 255) << false;
}

void TestContrast::darkenAgainst() {
    QFETCH(Color, background);
    QFETCH(bool, darken);
    QCOMPARE(DarkenAgainst(background), darken);
}

QTEST_APPLESS_MAIN(TestContrast)
#include "tst_contrast.moc"
