#include "core/color/color_words.h"

#include <QTest>

using namespace tintlex;

class TestColorWords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void words_data();
    void words();
};

void TestColorWords::words_data() {
    QTest::addColumn<int>("rgb"); // 0xRRGGBB
    QTest::addColumn<QString>("words");
    // The greys by lightness, the saturation too small to name a hue.
    QTest::newRow("black") << 0x000000 << u"黒"_qs;
    QTest::newRow("near black") << 0x101214 << u"黒"_qs;
    QTest::newRow("dark grey") << 0x404040 << u"暗い灰色"_qs;
    QTest::newRow("grey") << 0x808080 << u"灰色"_qs;
    QTest::newRow("slightly blue grey") << 0x7F7F8F << u"灰色"_qs;
    QTest::newRow("light grey") << 0xC0C0C0 << u"明るい灰色"_qs;
    QTest::newRow("white") << 0xFFFFFF << u"白"_qs;
    // The hues at full strength, both ends of red's range.
    QTest::newRow("red") << 0xFF0000 << u"赤"_qs;
    QTest::newRow("red toward magenta") << 0xFF0020 << u"赤"_qs;
    QTest::newRow("orange") << 0xFF8000 << u"橙"_qs;
    QTest::newRow("yellow") << 0xFFFF00 << u"黄"_qs;
    QTest::newRow("yellow green") << 0x80FF00 << u"黄緑"_qs;
    QTest::newRow("green") << 0x00FF00 << u"緑"_qs;
    QTest::newRow("cyan") << 0x00FFFF << u"水色"_qs;
    QTest::newRow("blue") << 0x0000FF << u"青"_qs;
    QTest::newRow("purple") << 0x8000FF << u"紫"_qs;
    QTest::newRow("magenta") << 0xFF00FF << u"赤紫"_qs;
    // Dark and light, and the two hues named otherwise then.
    QTest::newRow("dark red") << 0x800000 << u"暗い赤"_qs;
    QTest::newRow("dark blue") << 0x000080 << u"暗い青"_qs;
    QTest::newRow("lighter blue") << 0x6060FF << u"青"_qs;
    QTest::newRow("pale blue") << 0xC0C0FF << u"明るい青"_qs;
    QTest::newRow("brown") << 0x8B4513 << u"茶色"_qs;
    QTest::newRow("pink") << 0xFFC0CB << u"桃色"_qs;
}

void TestColorWords::words() {
    QFETCH(int, rgb);
    QFETCH(QString, words);
    QCOMPARE(ColorInWords(Color::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF)),
             words);
}

QTEST_APPLESS_MAIN(TestColorWords)
#include "tst_color_words.moc"
