#include "core/editing/palette_math.h"
#include "core/files/palette_file.h"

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
    void defaultPalette();
    void shortAndLongFiles();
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

void TestPaletteMath::defaultPalette() {
    const QList<int> hues = {0,   6,   13,  19,  26,  32,  39,  45,  51,  58,  64,  71,  77,  84,
                             90,  96,  103, 109, 116, 122, 129, 135, 141, 148, 154, 161, 167, 174,
                             180, 186, 193, 199, 206, 212, 219, 225, 231, 238, 244, 251, 257, 264,
                             270, 276, 283, 289, 296, 302, 309, 315, 321, 328, 334, 341, 347, 354};
    const QList<int> greys = {0, 36, 74, 110, 145, 181, 219, 255};
    const PaletteColors cells = DefaultPalette();
    for (int i = 0; i < 56; ++i) {
        const Rgb rgb = HsvToRgb(std::int16_t(hues[i]), 100, 100);
        QCOMPARE(cells[std::size_t(i)], Color::fromRgb(rgb.red, rgb.green, rgb.blue));
    }
    for (int j = 0; j < 8; ++j) {
        QCOMPARE(cells[std::size_t(56 + j)], Color::fromRgb(greys[j], greys[j], greys[j]));
    }
    QCOMPARE(cells[0], Color::fromRgb(255, 0, 0));
    QCOMPARE(cells[28], Color::fromRgb(0, 255, 255));

    const QByteArray bytes = PaletteBytes(cells);
    QCOMPARE(bytes.size(), 256);
    QCOMPARE(bytes.left(8), QByteArray("\xFF\x00\x00\x00\xFF\x19\x00\x00", 8));
    QCOMPARE(bytes.right(4), QByteArray("\xFF\xFF\xFF\x00", 4));
    QCOMPARE(PaletteFromBytes(bytes), cells);
}

void TestPaletteMath::shortAndLongFiles() {
    const PaletteColors cells = DefaultPalette();
    const QByteArray full = PaletteBytes(cells);
    // 100 bytes: 25 whole records; the 26th is incomplete; the rest black.
    const PaletteColors shortRead = PaletteFromBytes(full.left(100));
    for (int i = 0; i < 64; ++i) {
        QCOMPARE(shortRead[std::size_t(i)], i < 25 ? cells[std::size_t(i)] : Color());
    }
    // 300 bytes: the first 256 read, the last 44 kept through a save.
    const QByteArray tail(44, 'x');
    const QByteArray longFile = full + tail;
    QCOMPARE(PaletteFromBytes(longFile), cells);
    PaletteColors edited = cells;
    edited[63] = Color::fromRgb(1, 2, 3);
    const QByteArray saved = PaletteBytes(edited, longFile);
    QCOMPARE(saved.size(), 300);
    QCOMPARE(saved.right(44), tail);
    QCOMPARE(PaletteFromBytes(saved)[63], Color::fromRgb(1, 2, 3));
}

QTEST_APPLESS_MAIN(TestPaletteMath)
#include "tst_palette_math.moc"
