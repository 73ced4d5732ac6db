#include "core/editing/palette_math.h"
#include "support/color_testing.h"

#include <QTest>

using namespace tintlex;

class TestPaletteMath : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cellAt_data();
    void cellAt();
    void pressTakes_data();
    void pressTakes();
    void hexField_data();
    void hexField();
    void hexKeys_data();
    void hexKeys();
};

void TestPaletteMath::cellAt_data() {
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<int>("cell"); // -1: none
    QTest::newRow("top left") << 0.f << 0.f << 0;
    QTest::newRow("bottom right pixel") << 126.f << 126.f << 63;
    QTest::newRow("the line right of column 0") << 15.f << 0.f << 0;
    QTest::newRow("column 1") << 16.f << 0.f << 1;
    QTest::newRow("15.5 rounds to 16: row 1") << 0.f << 15.5f << 8;
    QTest::newRow("14.5 rounds to 14: row 0") << 0.f << 14.5f << 0;
    QTest::newRow("left of the grid") << -1.f << 5.f << -1;
    QTest::newRow("just left of the grid, rounding to 0") << -0.5f << 5.f << 0;
    QTest::newRow("right of the grid") << 127.f << 5.f << -1;
    QTest::newRow("far below") << 5.f << 900.f << -1;
}

void TestPaletteMath::cellAt() {
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(int, cell);
    QCOMPARE(PaletteCellAt(QPointF(x, y)).value_or(-1), cell);
}

void TestPaletteMath::pressTakes_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("takes");
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers alt = Qt::AltModifier;
    const Qt::KeyboardModifiers meta = Qt::MetaModifier;
    QTest::newRow("left") << Qt::LeftButton << none << true;
    QTest::newRow("left with Shift") << Qt::LeftButton << shift << false;
    QTest::newRow("left with Ctrl") << Qt::LeftButton << ctrl << true;
    QTest::newRow("left with Shift and Ctrl") << Qt::LeftButton << (shift | ctrl) << true;
    QTest::newRow("left with Alt") << Qt::LeftButton << alt << true;
    QTest::newRow("left with Meta") << Qt::LeftButton << meta << true;
    QTest::newRow("left with Shift and Meta") << Qt::LeftButton << (shift | meta) << false;
    QTest::newRow("right") << Qt::RightButton << none << false;
    QTest::newRow("right with Shift") << Qt::RightButton << shift << true;
    QTest::newRow("right with Ctrl") << Qt::RightButton << ctrl << false;
    QTest::newRow("middle") << Qt::MiddleButton << none << false;
    QTest::newRow("middle with Shift") << Qt::MiddleButton << shift << true;
}

void TestPaletteMath::pressTakes() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, takes);
    QCOMPARE(PressTakes(button, modifiers), takes);
}

void TestPaletteMath::hexField_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Color>("color");
    QTest::newRow("empty") << "" << Color::fromRgb(0, 0, 0);
    QTest::newRow("f") << "f" << Color::fromRgb(0, 0, 0);
    QTest::newRow("ff") << "ff" << Color::fromRgb(255, 0, 0);
    QTest::newRow("ff8") << "ff8" << Color::fromRgb(255, 0, 0);
    QTest::newRow("ff80") << "ff80" << Color::fromRgb(255, 128, 0);
    QTest::newRow("ff80c") << "ff80c" << Color::fromRgb(255, 128, 0);
    QTest::newRow("ff80c0") << "ff80c0" << Color::fromRgb(255, 128, 192);
    QTest::newRow("upper case") << "ABCDEF" << Color::fromRgb(171, 205, 239);
    QTest::newRow("seven characters") << "ff80c01" << Color::fromRgb(0, 0, 0);
    QTest::newRow("a pair read up to a bad character") << "fg80c0" << Color::fromRgb(15, 128, 192);
    QTest::newRow("a pair without a leading digit") << "zz80c0" << Color::fromRgb(0, 128, 192);
}

void TestPaletteMath::hexField() {
    QFETCH(QString, text);
    QFETCH(Color, color);
    QCOMPARE(HexFieldColor(text), color);
}

void TestPaletteMath::hexKeys_data() {
    QTest::addColumn<QChar>("key");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("f") << QChar(u'f') << 0 << 0 << true;
    QTest::newRow("A") << QChar(u'A') << 3 << 0 << true;
    QTest::newRow("seventh digit") << QChar(u'7') << 6 << 0 << false;
    QTest::newRow("over a selection when full") << QChar(u'7') << 6 << 1 << true;
    QTest::newRow("g") << QChar(u'g') << 0 << 0 << false;
    QTest::newRow("space") << QChar(u' ') << 0 << 0 << false;
    QTest::newRow("#") << QChar(u'#') << 0 << 0 << false;
    QTest::newRow("backspace when full") << QChar(u'\b') << 6 << 0 << true;
    QTest::newRow("a control character") << QChar(u'\x16') << 0 << 0 << false;
    QTest::newRow("full-width digit") << QChar(u'１') << 0 << 0 << false;
}

void TestPaletteMath::hexKeys() {
    QFETCH(QChar, key);
    QFETCH(int, length);
    QFETCH(int, selected);
    QFETCH(bool, accepted);
    QCOMPARE(HexKeyAccepted(key, length, selected), accepted);
}

QTEST_APPLESS_MAIN(TestPaletteMath)
#include "tst_palette_math.moc"
