#include "core/files/stop_scheme_file.h"

#include <QTest>

using namespace tintlex;

namespace {

std::vector<ColorStop> Stops(const QString& text) {
    QString error;
    std::vector<ColorStop> stops = StopsFromText(text, &error);
    if (stops.empty()) {
        qWarning() << text << error;
    }
    return stops;
}

const QByteArray Header = "tintlex stop schemes 1\n";

// A file of the header and these lines, each ended.
QByteArray FileOf(const QList<QByteArray>& lines) {
    QByteArray bytes = Header;
    for (const QByteArray& line : lines) {
        bytes += line + '\n';
    }
    return bytes;
}

StopSchemeTable Read(const QByteArray& bytes) {
    const std::optional<StopSchemeTable> table = StopSchemeTable::fromBytes(bytes);
    if (!table) {
        qWarning() << "not read:" << bytes;
        return {};
    }
    return *table;
}

} // namespace

class TestStopSchemeFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void storedInNameOrderAndReadBack();
    void storingAgainReplaces();
    void namesAsKept_data();
    void namesAsKept();
    void fullTableRefuses();
    void removeKeepsTheOthersInOrder();
    void linesThatDoNotReadAreKept_data();
    void linesThatDoNotReadAreKept();
    void linesReadAsStopsAreTaken_data();
    void linesReadAsStopsAreTaken();
    void deletedSchemeStaysDeleted_data();
    void deletedSchemeStaysDeleted();
    void foreignFileIsRefused_data();
    void foreignFileIsRefused();
};

void TestStopSchemeFile::storedInNameOrderAndReadBack() {
    StopSchemeTable table;
    using Result = StopSchemeTable::StoreResult;
    QCOMPARE(
        table.store("sunset", Color::fromRgb(0, 0, 0), Stops("FF0000,FFA500@40,1E90FF"), RgbLinear),
        Result::Added);
    QCOMPARE(table.store(u"虹"_qs, Color::fromRgb(0x10, 0x20, 0x30),
                         Stops("FF0000,00FF00,0000FF,FF00FF"), HueUp),
             Result::Added);
    QCOMPARE(table.store("Ocean", Color::fromRgb(255, 255, 255),
                         Stops("000080@0,000080@50,00FFFF@50,00FFFF@100"), HueDown),
             Result::Added);
    QCOMPARE(table.listedNames(), (QStringList{"Ocean", "sunset", u"虹"_qs}));
    QCOMPARE(table.count(), 3);
    // Positions a third of the way are kept as the file writes them, so that what was stored
    // is what the file gives back.
    QCOMPARE(table.entry(2).stops[1].position, 33.33333333);
    const QByteArray expected = FileOf({
        "Ocean\tFFFFFF\t1\t000080@0,000080@50,00FFFF@50,00FFFF@100",
        "sunset\t000000\t0\tFF0000@0,FFA500@40,1E90FF@100",
        u"虹\t102030\t2\tFF0000@0,00FF00@33.33333333,0000FF@66.66666667,FF00FF@100"_qs.toUtf8(),
    });
    QCOMPARE(table.toBytes(), expected);

    const StopSchemeTable read = Read(expected);
    QCOMPARE(read.count(), 3);
    for (int i = 0; i < read.count(); ++i) {
        QCOMPARE(read.entry(i), table.entry(i));
    }
    QVERIFY(read.keptLines().empty());
    QCOMPARE(read.toBytes(), expected);
    // Lines out of name order are listed in it.
    const QByteArray shuffled = FileOf({
        "sunset\t000000\t0\tFF0000@0,FFA500@40,1E90FF@100",
        "Ocean\tFFFFFF\t1\t000080@0,000080@50,00FFFF@50,00FFFF@100",
        u"虹\t102030\t2\tFF0000@0,00FF00@33.33333333,0000FF@66.66666667,FF00FF@100"_qs.toUtf8(),
    });
    QCOMPARE(Read(shuffled).toBytes(), expected);
    // An empty file holds no scheme and may be written.
    const std::optional<StopSchemeTable> empty = StopSchemeTable::fromBytes({});
    QVERIFY(empty.has_value());
    QCOMPARE(empty->count(), 0);
    QCOMPARE(empty->toBytes(), Header);
}

void TestStopSchemeFile::storingAgainReplaces() {
    StopSchemeTable table;
    table.store("b", Color::fromRgb(1, 2, 3), Stops("FF0000,0000FF"), RgbLinear);
    table.store("a", Color::fromRgb(1, 2, 3), Stops("FF0000,0000FF"), RgbLinear);
    table.store("c", Color::fromRgb(1, 2, 3), Stops("FF0000,0000FF"), RgbLinear);
    QCOMPARE(table.store("b  ", Color::fromRgb(9, 9, 9), Stops("00FF00,FFFFFF@70"), HueUp),
             StopSchemeTable::StoreResult::Replaced);
    QCOMPARE(table.listedNames(), (QStringList{"a", "b", "c"}));
    QCOMPARE(table.indexOf("b"), 1);
    QCOMPARE(table.entry(1).background, Color::fromRgb(9, 9, 9));
    QCOMPARE(table.entry(1).stops, Stops("00FF00@0,FFFFFF@70"));
    QCOMPARE(table.entry(1).pattern, HueUp);
    // A leading space makes another name, listed beside the first.
    QCOMPARE(table.store(" b", Color::fromRgb(0, 0, 0), Stops("FF0000,0000FF"), RgbLinear),
             StopSchemeTable::StoreResult::Added);
    QCOMPARE(table.listedNames(), (QStringList{"b", "a", "b", "c"}));
    QCOMPARE(table.indexOf(" b"), 0);
    QCOMPARE(table.indexOf("d"), -1);
}

void TestStopSchemeFile::namesAsKept_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QByteArray>("written"); // the name field of the file
    const QString thirty = QString(30, u'n');
    QTest::newRow("plain") << "forest"
                           << "forest" << QByteArray("forest");
    QTest::newRow("a tab") << "left\tright"
                           << "left right" << QByteArray("left right");
    QTest::newRow("line breaks") << "one\ntwo\r\nthree"
                                 << "one two  three" << QByteArray("one two  three");
    QTest::newRow("a line separator") << u"one\u2028two"_qs << "one two" << QByteArray("one two");
    // Each kept as the file's UTF-8 gives it back.
    QTest::newRow("a lone surrogate")
        << u"a"_qs + QChar(0xD800) + u"b"_qs << u"a\uFFFDb"_qs << u"a\uFFFDb"_qs.toUtf8();
    QTest::newRow("beginning with U+FEFF")
        << u"\uFEFFname"_qs << u"\uFEFFname"_qs << QByteArray("\xEF\xBB\xBFname");
    QTest::newRow("spaces around") << "  mid  "
                                   << "mid" << QByteArray("  mid");
    QTest::newRow("cut to thirty") << thirty + u"tail"_qs << thirty << thirty.toUtf8();
    QTest::newRow("thirty with a tab at the end")
        << QString(29, u'n') + u"\tx"_qs << QString(29, u'n') << QString(29, u'n').toUtf8();
    // An emoji is two UTF-16 units: one that would be cut in half is left out whole.
    QTest::newRow("never half a character")
        << QString(29, u'n') + u"😀"_qs << QString(29, u'n') << QString(29, u'n').toUtf8();
    QTest::newRow("a whole character at the end")
        << QString(28, u'n') + u"😀x"_qs << QString(28, u'n') + u"😀"_qs
        << (QString(28, u'n') + u"😀"_qs).toUtf8();
}

void TestStopSchemeFile::namesAsKept() {
    QFETCH(QString, name);
    QFETCH(QString, listed);
    QFETCH(QByteArray, written);
    StopSchemeTable table;
    QCOMPARE(table.store(name, Color::fromRgb(0, 0, 0), Stops("FF0000,0000FF"), RgbLinear),
             StopSchemeTable::StoreResult::Added);
    QCOMPARE(table.listedNames(), QStringList{listed});
    QCOMPARE(table.entry(0).name.size(), 30);
    QCOMPARE(table.indexOf(name), 0);
    const QByteArray bytes = table.toBytes();
    QCOMPARE(bytes, FileOf({written + "\t000000\t0\tFF0000@0,0000FF@100"}));
    const StopSchemeTable read = Read(bytes);
    QCOMPARE(read.count(), 1);
    QCOMPARE(read.entry(0), table.entry(0));
}

void TestStopSchemeFile::fullTableRefuses() {
    StopSchemeTable table;
    QList<QByteArray> lines;
    for (int i = 0; i < StopSchemeTable::Capacity; ++i) {
        const QString name = QStringLiteral("s%1").arg(i, 2, 10, QChar(u'0'));
        QCOMPARE(table.store(name, Color::fromRgb(0, 0, 0), Stops("FF0000,0000FF"), RgbLinear),
                 StopSchemeTable::StoreResult::Added);
        lines << name.toUtf8() + "\t000000\t0\tFF0000@0,0000FF@100";
    }
    const QByteArray full = table.toBytes();
    QCOMPARE(full, FileOf(lines));
    QCOMPARE(table.store("new", Color::fromRgb(0, 0, 0), Stops("FF0000,0000FF"), RgbLinear),
             StopSchemeTable::StoreResult::Full);
    QCOMPARE(table.toBytes(), full);
    QCOMPARE(table.store("s07", Color::fromRgb(0, 0, 0), Stops("00FF00,0000FF"), RgbLinear),
             StopSchemeTable::StoreResult::Replaced);
    QCOMPARE(table.count(), StopSchemeTable::Capacity);

    // A 51st line in the file is kept, not listed, and listed once there is room.
    const QByteArray extra = "zz\t000000\t0\tFF0000@0,0000FF@100";
    StopSchemeTable read = Read(FileOf(lines + QList<QByteArray>{extra}));
    QCOMPARE(read.count(), StopSchemeTable::Capacity);
    QCOMPARE(read.keptLines(), std::vector<QByteArray>{extra});
    read.remove(0);
    QCOMPARE(Read(read.toBytes()).listedNames().back(), QStringLiteral("zz"));
}

void TestStopSchemeFile::removeKeepsTheOthersInOrder() {
    StopSchemeTable table;
    for (const char* name : {"d", "b", "a", "c"}) {
        table.store(name, Color::fromRgb(0, 0, 0), Stops("FF0000,0000FF"), RgbLinear);
    }
    table.remove(1);
    QCOMPARE(table.listedNames(), (QStringList{"a", "c", "d"}));
    table.remove(3); // none there
    table.remove(-1);
    QCOMPARE(table.listedNames(), (QStringList{"a", "c", "d"}));
    table.remove(2);
    table.remove(0);
    QCOMPARE(table.listedNames(), QStringList{"c"});
    QCOMPARE(table.toBytes(), FileOf({"c\t000000\t0\tFF0000@0,0000FF@100"}));
}

void TestStopSchemeFile::linesThatDoNotReadAreKept_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("a colour of five digits") << QByteArray("m\t00000\t0\tFF0000@0,0000FF@100");
    QTest::newRow("a colour with a hash") << QByteArray("m\t#000000\t0\tFF0000@0,0000FF@100");
    QTest::newRow("a stop colour not hexadecimal")
        << QByteArray("m\t000000\t0\tFF00GG@0,0000FF@100");
    QTest::newRow("one stop") << QByteArray("m\t000000\t0\tFF0000@0");
    QTest::newRow("seventeen stops")
        << ("m\t000000\t0\t" + QByteArray("FF0000@0,").repeated(16) + "0000FF@100");
    QTest::newRow("a position beyond 100") << QByteArray("m\t000000\t0\tFF0000@0,0000FF@101");
    QTest::newRow("pattern 3") << QByteArray("m\t000000\t3\tFF0000@0,0000FF@100");
    QTest::newRow("pattern -1") << QByteArray("m\t000000\t-1\tFF0000@0,0000FF@100");
    QTest::newRow("pattern not a number") << QByteArray("m\t000000\tx\tFF0000@0,0000FF@100");
    QTest::newRow("three fields") << QByteArray("m\t000000\tFF0000@0,0000FF@100");
    QTest::newRow("five fields") << QByteArray("m\t000000\t0\tFF0000@0,0000FF@100\textra");
    QTest::newRow("no name") << QByteArray("\t000000\t0\tFF0000@0,0000FF@100");
    QTest::newRow("a name of spaces") << QByteArray("   \t000000\t0\tFF0000@0,0000FF@100");
    QTest::newRow("a name of 31 characters")
        << (QByteArray(31, 'm') + "\t000000\t0\tFF0000@0,0000FF@100");
    QTest::newRow("a carriage return") << QByteArray("m\t000000\t0\tFF0000@0,0000FF@100\r");
    QTest::newRow("not UTF-8") << QByteArray("m\xFF\t000000\t0\tFF0000@0,0000FF@100");
    QTest::newRow("an empty line") << QByteArray();
    QTest::newRow("a stop with a line break") << QByteArray("m\t000000\t0\tFF0000,\v0000FF");
    QTest::newRow("pattern 01") << QByteArray("m\t000000\t01\tFF0000@0,0000FF@100");
}

void TestStopSchemeFile::linesThatDoNotReadAreKept() {
    QFETCH(QByteArray, line);
    const QByteArray a = "a\t000000\t0\tFF0000@0,0000FF@100";
    const QByteArray z = "z\t000000\t2\tFF0000@0,0000FF@100";
    StopSchemeTable table = Read(FileOf({a, line, z}));
    QCOMPARE(table.listedNames(), (QStringList{"a", "z"}));
    QCOMPARE(table.keptLines(), std::vector<QByteArray>{line});
    QCOMPARE(table.toBytes(), FileOf({a, z, line}));
    // Saving and deleting schemes writes the line back as it was.
    table.store("m", Color::fromRgb(0, 0, 0), Stops("FF0000,0000FF"), RgbLinear);
    table.remove(0);
    const QByteArray m = "m\t000000\t0\tFF0000@0,0000FF@100";
    QCOMPARE(table.toBytes(), FileOf({m, z, line}));
}

void TestStopSchemeFile::linesReadAsStopsAreTaken_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("stops");    // as --stops takes them
    QTest::addColumn<QByteArray>("saved"); // the line once the scheme is saved again
    QTest::newRow("positions left out, as the README writes a line")
        << QByteArray("m\t000000\t0\tFF0000,0000FF") << "FF0000,0000FF"
        << QByteArray("m\t000000\t0\tFF0000@0,0000FF@100");
    QTest::newRow("a middle position left out")
        << QByteArray("m\t000000\t1\tFF0000,00FF00,0000FF@100") << "FF0000@0,00FF00@50,0000FF@100"
        << QByteArray("m\t000000\t1\tFF0000@0,00FF00@50,0000FF@100");
    QTest::newRow("lower-case digits")
        << QByteArray("m\tabcdef\t2\tff0000@0,0000ff@100") << "FF0000,0000FF"
        << QByteArray("m\tABCDEF\t2\tFF0000@0,0000FF@100");
    QTest::newRow("positions spelt otherwise")
        << QByteArray("m\t000000\t0\tFF0000@0.0, 0000FF @ 100%") << "FF0000,0000FF"
        << QByteArray("m\t000000\t0\tFF0000@0,0000FF@100");
    QTest::newRow("stops out of order, raised as CSS raises them")
        << QByteArray("m\t000000\t0\tFF0000@60,0000FF@40") << "FF0000@60,0000FF@60"
        << QByteArray("m\t000000\t0\tFF0000@60,0000FF@60");
}

void TestStopSchemeFile::linesReadAsStopsAreTaken() {
    QFETCH(QByteArray, line);
    QFETCH(QString, stops);
    QFETCH(QByteArray, saved);
    const QByteArray a = "a\t000000\t0\tFF0000@0,0000FF@100";
    const QByteArray z = "z\t000000\t2\tFF0000@0,0000FF@100";
    StopSchemeTable table = Read(FileOf({z, line, a}));
    QCOMPARE(table.listedNames(), (QStringList{"a", "m", "z"}));
    QVERIFY(table.keptLines().empty());
    QCOMPARE(table.entry(1).stops, Stops(stops));
    // Written back as it was, until the scheme is saved again.
    QCOMPARE(table.toBytes(), FileOf({a, line, z}));
    table.remove(0);
    QCOMPARE(table.toBytes(), FileOf({line, z}));
    const StopScheme m = table.entry(0);
    QCOMPARE(table.store("m", m.background, m.stops, m.pattern),
             StopSchemeTable::StoreResult::Replaced);
    QCOMPARE(table.toBytes(), FileOf({saved, z}));
    QCOMPARE(Read(table.toBytes()).entry(0), m);
}

void TestStopSchemeFile::deletedSchemeStaysDeleted_data() {
    QTest::addColumn<QList<QByteArray>>("lines");
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QStringList>("listed"); // after the delete
    QTest::addColumn<QList<QByteArray>>("kept");
    const QByteArray a = "a\t000000\t0\tFF0000@0,0000FF@100";
    const QByteArray b = "b\t000000\t0\tFF0000@0,0000FF@100";
    const QByteArray otherA = "a\t808080\t1\tFF0000@0,00FF00@50,0000FF@100";
    const QByteArray bad = "a\t80808\t1\tFF0000@0,0000FF@100";
    QTest::newRow("a line of the same name after it")
        << QList<QByteArray>{a, b, otherA} << "a" << QStringList{"b"} << QList<QByteArray>{};
    QTest::newRow("two more, one written as --stops takes it")
        << QList<QByteArray>{otherA, a, b, "a\t000000\t2\tFF0000,0000FF"} << "a" << QStringList{"b"}
        << QList<QByteArray>{};
    QTest::newRow("a line of its name that does not read stays")
        << QList<QByteArray>{a, bad, b} << "a" << QStringList{"b"} << QList<QByteArray>{bad};
    QTest::newRow("a line of another name listed twice stays")
        << QList<QByteArray>{a, b, "b\t111111\t0\tFF0000@0,0000FF@100"} << "a" << QStringList{"b"}
        << QList<QByteArray>{"b\t111111\t0\tFF0000@0,0000FF@100"};
    // A 51st line is listed in the place a delete makes, at once: the window shows what
    // --print --scheme reads.
    QList<QByteArray> full;
    QStringList after;
    for (int i = 0; i < StopSchemeTable::Capacity; ++i) {
        const QByteArray name = QByteArray::number(10 + i);
        full << name + "\t000000\t0\tFF0000,0000FF";
        if (i > 0) {
            after << QString::fromLatin1(name);
        }
    }
    const QByteArray extra1 = "x1\t000000\t0\tFF0000,0000FF";
    const QByteArray extra2 = "x2\t000000\t0\tFF0000,0000FF";
    QTest::newRow("lines beyond the fiftieth")
        << full + QList<QByteArray>{bad, extra1, extra2} << "10" << after + QStringList{"x1"}
        << QList<QByteArray>{bad, extra2};
}

void TestStopSchemeFile::deletedSchemeStaysDeleted() {
    QFETCH(QList<QByteArray>, lines);
    QFETCH(QString, deleted);
    QFETCH(QStringList, listed);
    QFETCH(QList<QByteArray>, kept);
    StopSchemeTable table = Read(FileOf(lines));
    table.remove(table.indexOf(deleted));
    QCOMPARE(table.listedNames(), listed);
    QCOMPARE(table.keptLines(), std::vector<QByteArray>(kept.begin(), kept.end()));
    // What the file gives back, as the next start and --print --scheme read it.
    const StopSchemeTable read = Read(table.toBytes());
    QCOMPARE(read.listedNames(), listed);
    QCOMPARE(read.keptLines(), table.keptLines());
}

void TestStopSchemeFile::foreignFileIsRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray line = "a\t000000\t0\tFF0000@0,0000FF@100\n";
    QTest::newRow("a later version") << "tintlex stop schemes 2\n" + line;
    QTest::newRow("no first line") << line;
    QTest::newRow("a first line ended by CR LF") << "tintlex stop schemes 1\r\n" + line;
    QTest::newRow("a byte order mark") << "\xEF\xBB\xBFtintlex stop schemes 1\n" + line;
    QTest::newRow("a blank first line") << "\n" + Header + line;
    QTest::newRow("a designed scheme file") << QByteArray(30, ' ') + QByteArray(20, '\0');
}

void TestStopSchemeFile::foreignFileIsRefused() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!StopSchemeTable::fromBytes(bytes).has_value());
    // The header alone, without its line feed, is ours.
    QVERIFY(StopSchemeTable::fromBytes(Header.chopped(1)).has_value());
}

QTEST_APPLESS_MAIN(TestStopSchemeFile)
#include "tst_stop_scheme_file.moc"
