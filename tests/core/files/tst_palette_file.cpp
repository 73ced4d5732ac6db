#include "core/files/palette_file.h"

#include <QTest>

using namespace tintlex;

class TestPaletteFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void defaultPalette();
    void shortAndLongFiles();
};

void TestPaletteFile::defaultPalette() {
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

void TestPaletteFile::shortAndLongFiles() {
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

QTEST_APPLESS_MAIN(TestPaletteFile)
#include "tst_palette_file.moc"
