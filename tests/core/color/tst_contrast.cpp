#include "core/color/color.h"
#include "core/color/contrast.h"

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
    QTest::addColumn<uint>("text");
    QTest::addColumn<uint>("background");
    QTest::addColumn<double>("ratio");     // of the two as given
    QTest::addColumn<bool>("keptAsGiven"); // already 4.5 : 1
    QTest::newRow("black on white") << RGB(0, 0, 0) << RGB(255, 255, 255) << 21.0 << true;
    QTest::newRow("the same grey") << RGB(128, 128, 128) << RGB(128, 128, 128) << 1.0 << false;
    QTest::newRow("767676 on EFEFEF")
        << RGB(0x76, 0x76, 0x76) << RGB(0xEF, 0xEF, 0xEF) << 3.95 << false;
    QTest::newRow("595959 on EFEFEF")
        << RGB(0x59, 0x59, 0x59) << RGB(0xEF, 0xEF, 0xEF) << 6.09 << true;
    QTest::newRow("grey on black, lightened") << RGB(60, 60, 60) << RGB(0, 0, 0) << 1.90 << false;
}

void TestContrast::contrast() {
    QFETCH(uint, text);
    QFETCH(uint, background);
    QFETCH(double, ratio);
    QFETCH(bool, keptAsGiven);
    QVERIFY(std::abs(ContrastRatio(text, background) - ratio) < 0.01);
    const ColorRef readable = WithContrast(text, background, BodyTextContrast);
    QVERIFY(ContrastRatio(readable, background) >= BodyTextContrast);
    QCOMPARE(readable == text, keptAsGiven);
}

void TestContrast::darkenAgainst_data() {
    QTest::addColumn<uint>("background");
    QTest::addColumn<bool>("darken");
    QTest::newRow("white") << RGB(255, 255, 255) << true;
    QTest::newRow("black") << RGB(0, 0, 0) << false;
    // Black and white stand out equally from a grey between 757575 and 767676.
    QTest::newRow("767676, black stands out more") << RGB(0x76, 0x76, 0x76) << true;
    QTest::newRow("757575, white stands out more") << RGB(0x75, 0x75, 0x75) << false;
    QTest::newRow("saturated yellow") << RGB(255, 255, 0) << true;
    QTest::newRow("saturated blue") << RGB(0, 0, 255) << false;
}

void TestContrast::darkenAgainst() {
    QFETCH(uint, background);
    QFETCH(bool, darken);
    QCOMPARE(DarkenAgainst(background), darken);
}

QTEST_APPLESS_MAIN(TestContrast)
#include "tst_contrast.moc"
