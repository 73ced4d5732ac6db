#include "core/markup/irc_messages.h"
#include "core/markup/output_formats.h"
#include "core/text/sample_text.h"
#include "support/format_readers.h"

#include <QRegularExpression>
#include <QTest>
#include <QTextBoundaryFinder>
#include <set>

using namespace tintlex;
using namespace tintlex::test;

namespace {

// A text's characters, and a gradient from red to blue over them, or two halves of one colour
// each (long runs for the compact form).
struct Coloured {
    QString text;
    std::vector<QStringView> characters;
    std::vector<Color> colors;
};

Coloured ColouredText(const QString& text, bool halves) {
    Coloured coloured{text, {}, {}};
    coloured.characters = CharacterTexts(
        coloured.text, SplitCharacters(coloured.text, coloured.text.size(), coloured.text.size()));
    const auto n = static_cast<int>(coloured.characters.size());
    for (int i = 0; i < n; ++i) {
        const int step = halves ? (2 * i < n ? 0 : 255) : 255 * i / std::max(n - 1, 1);
        coloured.colors.push_back(Color::fromRgb(255 - step, 0, step));
    }
    return coloured;
}

// The places between the text's grapheme clusters.
std::set<qsizetype> GraphemeBoundaries(const QString& text) {
    std::set<qsizetype> places{0};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        places.insert(at);
    }
    return places;
}

QString Repeated(const QString& piece, int times) {
    QString text;
    for (int k = 0; k < times; ++k) {
        text += piece;
    }
    return text;
}

} // namespace

class TestIrcMessages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void longLinesBecomeMessagesThatFit_data();
    void longLinesBecomeMessagesThatFit();
    void aCharacterLongerThanTheLimitStandsAlone();
};

void TestIrcMessages::longLinesBecomeMessagesThatFit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decorations"); // b, i, u, s
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("limit"); // 0: IrcMessageBytes
    QTest::addColumn<int>("messages");
    const QString ascii =
        Repeated(u"The quick brown fox jumps over the lazy dog. "_qs, 7).left(300);
    QTest::newRow("fits: as written") << u"A short line"_qs << "" << false << 0 << 1;
    QTest::newRow("ASCII, 300 characters") << ascii << "" << false << 0 << 4;
    QTest::newRow("ASCII, bold, italic, underline") << ascii << "biu" << false << 0 << 4;
    QTest::newRow("ASCII, compact: a colour run cut") << Repeated(ascii, 2) << "" << true << 0 << 2;
    QTest::newRow("ASCII, compact, 100 bytes") << ascii << "b" << true << 100 << 4;
    QTest::newRow("Japanese") << Repeated(u"日本語のテキスト、"_qs, 20) << "" << false << 0 << 3;
    QTest::newRow("emoji with joiners and modifiers")
        << Repeated(u"👩‍👩‍👧 👍🏽 "_qs, 30) << "u" << false << 0 << 4;
    QTest::newRow("flags") << Repeated(u"🇯🇵🇫🇷"_qs, 40) << "" << false << 0 << 3;
    QTest::newRow("combining marks")
        << Repeated(u"e\u0301a\u0308\u0323"_qs, 60) << "" << false << 0 << 3;
    QTest::newRow("several lines, CR LF")
        << (ascii + u"\r\n"_qs + ascii.left(20) + u"\r\n"_qs + ascii) << "b" << false << 0 << 7;
    QTest::newRow("a small limit") << ascii.left(100) << "bius" << false << 40 << 12;
}

void TestIrcMessages::longLinesBecomeMessagesThatFit() {
    QFETCH(QString, text);
    QFETCH(QString, decorations);
    QFETCH(bool, compact);
    QFETCH(int, limit);
    QFETCH(int, messages);
    const Coloured coloured = ColouredText(text, compact);
    const Decorations asked{decorations.contains(u'b'), decorations.contains(u'i'),
                            decorations.contains(u'u'), decorations.contains(u's'), false};
    const FittedOutput fitted = FitOutput(coloured.characters, coloured.colors, asked,
                                          OutputFormat::Irc, compact, LengthLimit{limit}, false);
    const qsizetype most = limit > 0 ? limit : IrcMessageBytes;
    QVERIFY(fitted.fits);
    QVERIFY(fitted.characters <= most);

    // Written as one message a line before, read back the same.
    const QString whole = compact ? WriteOutput(coloured.characters,
                                                CompactRuns(coloured.characters, coloured.colors,
                                                            asked, OutputFormat::Irc, 0.0),
                                                asked, OutputFormat::Irc, true)
                                  : WriteOutput(coloured.characters, coloured.colors, asked,
                                                OutputFormat::Irc, false);
    if (messages == 1 && !compact) {
        QCOMPARE(fitted.text, whole);
    }
    const std::optional<std::vector<Shown>> shown = ReadIrc(fitted.text);
    QVERIFY(shown);
    QCOMPARE(shown, ReadIrc(whole));

    // Each message fits, with room for a sender and a target of the bytes documented; each
    // holds a character and ends after one, at a place between the text's graphemes.
    static const QRegularExpression endsInACode(
        u"(\\x03\\d{0,2}(,\\d{1,2})?|[\\x02\\x1d\\x1f\\x1e])$"_qs);
    const std::set<qsizetype> boundaries = GraphemeBoundaries(text);
    const QStringList lines = fitted.text.split(u'\n');
    QCOMPARE(lines.size() - text.count(u'\n'), messages);
    qsizetype shownUpTo = 0; // of the text, in code units
    for (qsizetype k = 0; k < lines.size(); ++k) {
        QString message = lines[k];
        if (message.endsWith(u'\r')) {
            message.chop(1);
        }
        const qsizetype bytes = Utf8Bytes(message);
        QVERIFY2(bytes <= most, qPrintable(QString::number(bytes)));
        QVERIFY(1 + IrcPrefixAndTargetBytes + 9 + 2 + Utf8Bytes(message) + 2 <= IrcLineBytes ||
                limit > 0);
        const std::optional<std::vector<Shown>> own = ReadIrc(message + u'\x0f');
        QVERIFY(own);
        QVERIFY(!own->empty());
        for (const Shown& one : *own) {
            shownUpTo += one.text.size();
        }
        QVERIFY2(boundaries.contains(shownUpTo), qPrintable(message));
        if (text.mid(shownUpTo).startsWith(u"\r\n"_qs)) {
            shownUpTo += 2; // the line's end, after the codes the writer puts before it
        } else if (k + 1 < lines.size()) {
            // Cut after a character, which is no blank (servers drop those at a message's end).
            QVERIFY2(!endsInACode.match(message).hasMatch(), qPrintable(message));
            QVERIFY2(!own->back().text.front().isSpace(), qPrintable(message));
        }
    }
    QCOMPARE(shownUpTo, text.size());

    // Streamed, the same messages.
    if (limit == 0) {
        QByteArray streamed;
        StreamOutput(coloured.characters, coloured.colors, asked, OutputFormat::Irc, compact,
                     [&](QByteArrayView piece) { streamed += piece; });
        QCOMPARE(QString::fromUtf8(streamed), fitted.text);
    }
}

void TestIrcMessages::aCharacterLongerThanTheLimitStandsAlone() {
    // A family of seven joined emoji is 46 bytes: past a limit of 30, alone and not cut.
    const QString family = u"👨‍👩‍👧‍👦‍👨‍👩‍👧"_qs;
    const Coloured coloured = ColouredText(u"ab"_qs + family + u"cd"_qs, false);
    const FittedOutput fitted = FitOutput(coloured.characters, coloured.colors, {},
                                          OutputFormat::Irc, false, LengthLimit{30}, false);
    QVERIFY(!fitted.fits);
    const QStringList lines = fitted.text.split(u'\n');
    QCOMPARE(lines.size(), 3); // "ab", the family, "cd"
    QVERIFY(lines[1].endsWith(family));
    QVERIFY(Utf8Bytes(lines[1]) > 30);
    QCOMPARE(ReadIrc(fitted.text), ReadIrc(WriteOutput(coloured.characters, coloured.colors, {},
                                                       OutputFormat::Irc, false)));
}

QTEST_MAIN(TestIrcMessages)
#include "tst_irc_messages.moc"
