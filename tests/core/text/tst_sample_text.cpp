#include "core/text/sample_text.h"
#include "support/sample_characters.h"

#include <QRandomGenerator>
#include <QTest>

using namespace tintlex;

namespace {

QStringList Pieces(const QString& text, const std::vector<CharacterSpan>& spans) {
    QStringList pieces;
    for (const CharacterSpan& span : spans) {
        pieces << text.mid(span.start, span.length);
    }
    return pieces;
}

QStringList Repeat(const QString& piece, int count) {
    QStringList pieces;
    for (int i = 0; i < count; ++i) {
        pieces << piece;
    }
    return pieces;
}

} // namespace

class TestSampleText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sample_data();
    void sample();
    void codePageTextIsSplitByUnits();
};

void TestSampleText::sample_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("characters");

    QTest::newRow("ascii") << "ABC" << QStringList{"A", "B", "C"};
    QTest::newRow("emoji with skin tone kept whole")
        << ThumbsUpMedium + "ab" << QStringList{ThumbsUpMedium, "a", "b"};
    QTest::newRow("flag kept whole") << "x" + FlagJapan + "y" << QStringList{"x", FlagJapan, "y"};
    // Regional indicators pair from the start of their run, whatever stands before them.
    QTest::newRow("flag after an emoji kept whole") << "x" + Grinning + FlagUs + "\n"
                                                    << QStringList{"x", Grinning, FlagUs, "\n"};
    QTest::newRow("flag after an emoji with a modifier kept whole")
        << "x" + ThumbsUpMedium + FlagJapan + "e"
        << QStringList{"x", ThumbsUpMedium, FlagJapan, "e"};
    QTest::newRow("two flags after an emoji")
        << Grinning + FlagUs + FlagJapan << QStringList{Grinning, FlagUs, FlagJapan};
    QTest::newRow("three regional indicators: a flag and a lone one")
        << FlagUs + FlagJapan.left(2) + "a" << QStringList{FlagUs, FlagJapan.left(2), "a"};
    QTest::newRow("joined family is one") << FamilyZwj + "a" << QStringList{FamilyZwj, "a"};
    // CR LF is one cluster, never joined to an emoji beside it; being of the code page, it
    // counts by its code units as the rest of such text does.
    QTest::newRow("an emoji before CR LF")
        << Grinning + "\r\na" << QStringList{Grinning, "\r", "\n", "a"};
    QTest::newRow("an emoji with a modifier after CR LF")
        << "a\r\n" + ThumbsUpMedium << QStringList{"a", "\r", "\n", ThumbsUpMedium};
    QTest::newRow("a flag between CR LFs")
        << "\r\n" + FlagJapan + "\r\n" << QStringList{"\r", "\n", FlagJapan, "\r", "\n"};
    QTest::newRow("a joined family after CR LF, an emoji after a lone CR")
        << "\r\n" + FamilyZwj + "\r" + Grinning
        << QStringList{"\r", "\n", FamilyZwj, "\r", Grinning};
    QTest::newRow("decomposed kana kept with its mark")
        << DecomposedGa + "ab" << QStringList{DecomposedGa, "a", "b"};
    QTest::newRow("half-width kana and voiced mark stay two")
        << QStringLiteral(u"ｶﾞｷ") << QStringList{u"ｶ"_qs, u"ﾞ"_qs, u"ｷ"_qs};
    QTest::newRow("kanji by units")
        << QStringLiteral(u"漢字～") << QStringList{u"漢"_qs, u"字"_qs, u"～"_qs};

    QTest::newRow("150 ascii cut to 100") << QString(150, u'a') << Repeat("a", 100);
    QTest::newRow("emoji ending at 100 kept") << QString(96, u'a') + ThumbsUpMedium + "zz"
                                              << Repeat("a", 96) + QStringList{ThumbsUpMedium};
    QTest::newRow("emoji across the cut left out")
        << QString(99, u'a') + ThumbsUpMedium << Repeat("a", 99);
    QTest::newRow("combining mark across the cut takes its letter out")
        << QString(99, u'a') + EAcute << Repeat("a", 99);
    QTest::newRow("cut before a letter is clean")
        << QString(100, u'a') + EAcute << Repeat("a", 100);
}

void TestSampleText::sample() {
    QFETCH(QString, text);
    QFETCH(QStringList, characters);
    QCOMPARE(Pieces(text, SampleCharacters(text)), characters);
}

void TestSampleText::codePageTextIsSplitByUnits() {
    // Text made only of characters the Japanese code page holds: every code unit is one
    // character, the first hundred are the sample, as the tool always counted.
    const QString pool = QStringLiteral(u"aZ0 <>&\"ｱｶﾞﾟ｡ぁかﾞ゛゜漢字～－∥＼\\\r\n\t");
    QRandomGenerator random(932);
    for (int round = 0; round < 500; ++round) {
        QString text;
        const int length = random.bounded(0, 160);
        for (int i = 0; i < length; ++i) {
            text += pool.at(random.bounded(pool.size()));
        }
        const auto spans = SampleCharacters(text);
        QCOMPARE(static_cast<int>(spans.size()), std::min(length, 100));
        for (std::size_t i = 0; i < spans.size(); ++i) {
            QCOMPARE(spans[i], (CharacterSpan{static_cast<qsizetype>(i), 1}));
        }
        QCOMPARE(CharacterCount(text, 1000), length);
    }
}

QTEST_APPLESS_MAIN(TestSampleText)
#include "tst_sample_text.moc"
