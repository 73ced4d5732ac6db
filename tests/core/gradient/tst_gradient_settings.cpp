#include "core/gradient/gradient_settings.h"
#include "support/sample_characters.h"

#include <QTest>

using namespace tintlex;

class TestGradientSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textLongEnough_data();
    void textLongEnough();
};

void TestGradientSettings::textLongEnough_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("longEnough");

    QTest::newRow("4 letters, three colours") << "abcd" << int(ThreeColor) << false;
    QTest::newRow("5 letters, three colours") << "abcde" << int(ThreeColor) << true;
    QTest::newRow("4 letters, two colours") << "abcd" << int(TwoColor) << true;
    QTest::newRow("4 letters, alternate") << "abcd" << int(Alternate) << true;
    QTest::newRow("2 letters, alternate") << "ab" << int(Alternate) << false;
    QTest::newRow("empty") << "" << int(TwoColor) << false;
    QTest::newRow("two emoji are four units but two characters")
        << ThumbsUpMedium + ThumbsUpMedium << int(TwoColor) << false;
    QTest::newRow("three flags") << FlagJapan + FlagJapan + FlagJapan << int(TwoColor) << true;
    QTest::newRow("half-width kana with mark counts units") << u"ｶﾞｷ"_qs << int(TwoColor) << true;
    QTest::newRow("long text counts beyond the cut")
        << QString(99, u'a') + ThumbsUpMedium << int(ThreeColor) << true;
}

void TestGradientSettings::textLongEnough() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(bool, longEnough);
    QCOMPARE(TextLongEnough(text, static_cast<GradientKind>(kind)), longEnough);
}

QTEST_APPLESS_MAIN(TestGradientSettings)
#include "tst_gradient_settings.moc"
