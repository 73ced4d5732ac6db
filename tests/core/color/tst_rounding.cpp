#include "core/color/rounding.h"

#include <QTest>

using namespace tintlex;

class TestRounding : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundHalfEven_data();
    void roundHalfEven();
    void singleStepIsTheNearestFloat();
};

void TestRounding::roundHalfEven_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("rounded");
    QTest::newRow("2.5") << 2.5 << 2.0;
    QTest::newRow("3.5") << 3.5 << 4.0;
    QTest::newRow("127.5") << 127.5 << 128.0;
    QTest::newRow("76.5") << 76.5 << 76.0;
    QTest::newRow("-2.35") << -2.35 << -2.0;
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("0.49999999999999994") << 0.49999999999999994 << 0.0;
    QTest::newRow("2^51 + 0.5 to even") << 2251799813685248.5 << 2251799813685248.0;
    QTest::newRow("2^51 + 1.5 to even") << 2251799813685249.5 << 2251799813685250.0;
    QTest::newRow("-2^51 - 1.5 to even") << -2251799813685249.5 << -2251799813685250.0;
    QTest::newRow("huge stays") << 1.4e143 << 1.4e143;
    QTest::newRow("infinite stays") << qInf() << qInf();
}

void TestRounding::roundHalfEven() {
    QFETCH(double, x);
    QFETCH(double, rounded);
    QCOMPARE(RoundHalfEven(x), rounded);
}

void TestRounding::singleStepIsTheNearestFloat() {
    // 5/6 in single precision lies just below 5/6; three steps of it then round to 2, not 3.
    const float step = SingleStep(5, 6);
    QVERIFY(static_cast<double>(step) < 5.0 / 6.0);
    QCOMPARE(RoundHalfUp(StepValue(3, step, 0.0)), 2.0);
    // Every quotient that a run can meet is the float nearest to the exact value.
    for (int difference = -719; difference <= 719; ++difference) {
        for (int divisor = 1; divisor <= 99; ++divisor) {
            const double exact = static_cast<double>(difference) / divisor;
            const float step = SingleStep(difference, divisor);
            const float below = std::nextafter(step, -1e9f);
            const float above = std::nextafter(step, 1e9f);
            QVERIFY(std::abs(exact - step) <= std::abs(exact - below));
            QVERIFY(std::abs(exact - step) <= std::abs(exact - above));
        }
    }
}

QTEST_APPLESS_MAIN(TestRounding)
#include "tst_rounding.moc"
