#include "core/text/codepage932.h"

#include <QRandomGenerator>
#include <QTest>
#include <array>

using namespace tintlex;

class TestCodePage932 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void compiledLengthTableIsTheConverters();
    void encode_data();
    void encode();
    void decodeIsTheWindowsVariant();
    void byteCountMatchesEncoding();
};

void TestCodePage932::encode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << "Ab<1>" << QByteArray("Ab<1>");
    QTest::newRow("half-width katakana") << u"ｱﾞ｡"_qs << QByteArray("\xB1\xDE\xA1");
    QTest::newRow("kanji and kana") << u"漢あ"_qs << QByteArray("\x8A\xBF\x82\xA0");
    QTest::newRow("full-width tilde") << u"～"_qs << QByteArray("\x81\x60");
    QTest::newRow("full-width hyphen-minus") << u"－"_qs << QByteArray("\x81\x7C");
    QTest::newRow("parallel") << u"∥"_qs << QByteArray("\x81\x61");
    QTest::newRow("backslash stays one byte") << "\\" << QByteArray("\x5C");
    QTest::newRow("e acute is not in the code page") << u"é"_qs << QByteArray("?");
    QTest::newRow("emoji is one question mark") << u"a\U0001F600b"_qs << QByteArray("a?b");
    QTest::newRow("ignorable characters are written too")
        << u"\u00AD\u200D\uFE0F"_qs << QByteArray("???");
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) + "x" << QByteArray("?x");
    QTest::newRow("empty") << "" << QByteArray();
}

void TestCodePage932::encode() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp932::Encode(text), bytes);
    QCOMPARE(cp932::ByteCount(text), bytes.size());
    const std::array<QStringView, 1> pieces{text};
    QCOMPARE(cp932::ByteCountOverUnits(pieces), bytes.size() - text.size());
}

void TestCodePage932::decodeIsTheWindowsVariant() {
    QCOMPARE(cp932::Decode("\x81\x60\x81\x7C\x81\x61\x5C\x7E"), u"～－∥\\~"_qs);
    QCOMPARE(cp932::Decode("\xB1\x8A\xBF"), u"ｱ漢"_qs);
    // Every printable ASCII byte reads as that character, alone (taken without the converter)
    // as beside a kana (taken through it).
    for (int value = 0x20; value < 0x7F; ++value) {
        const char byte = static_cast<char>(value);
        QCOMPARE(cp932::Decode(QByteArray(1, byte)), QString(QChar::fromLatin1(byte)));
        QCOMPARE(cp932::Decode(QByteArray(1, byte) + "\xB1"), QChar::fromLatin1(byte) + u"ｱ"_qs);
    }
    // A lead byte with nothing after it is no character.
    QCOMPARE(cp932::Decode("a\x81"), u"a\uFFFD"_qs);
}

void TestCodePage932::byteCountMatchesEncoding() {
    // Random text over the code page's edges: the count without encoding must agree with the
    // encoding, which must never hold ICU's own 0xFC 0xFC substitute.
    const char16_t edges[] = {0x00,   0x41,   0x7F,   0x80,   0xA5,   0xE9,   0x3000,
                              0x3099, 0x4E00, 0x9FFF, 0xD800, 0xDBFF, 0xDC00, 0xDFFF,
                              0xE000, 0xF8F0, 0xFF5E, 0xFF61, 0xFF9F, 0xFFFD, 0xFFFF};
    QRandomGenerator random(7);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = random.bounded(1, 40);
        for (int i = 0; i < length; ++i) {
            const char16_t unit = random.bounded(2) == 0
                                      ? edges[random.bounded(int(std::size(edges)))]
                                      : static_cast<char16_t>(random.bounded(0x10000));
            text += QChar(unit);
        }
        const QByteArray bytes = cp932::Encode(text);
        QCOMPARE(cp932::ByteCount(text), bytes.size());
        QVERIFY(!bytes.contains("\xFC\xFC"));
    }
}

void TestCodePage932::compiledLengthTableIsTheConverters() {
    const cp932::LengthTable fromConverter = cp932::LengthTableFromConverter();
    const cp932::LengthTable& compiled = cp932::CompiledLengthTable();
    for (std::size_t unit = 0; unit < compiled.size(); ++unit) {
        if (compiled[unit] != fromConverter[unit]) {
            QFAIL(qPrintable(QStringLiteral("U+%1: compiled %2, converter %3")
                                 .arg(unit, 4, 16, QChar(u'0'))
                                 .arg(compiled[unit])
                                 .arg(fromConverter[unit])));
        }
    }
}

QTEST_APPLESS_MAIN(TestCodePage932)
#include "tst_codepage932.moc"
