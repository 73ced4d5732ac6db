#include "core/color/color.h"
#include "core/color/contrast.h"

#include <QTest>

using namespace tintlex;

class TestContrast : public QObject {
    Q_OBJECT

private Q_SLOTS:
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

QTEST_APPLESS_MAIN(TestContrast)
#include "tst_contrast.moc"
