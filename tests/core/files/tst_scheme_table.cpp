#include "core/files/scheme_table.h"

#include <QTest>

using namespace tintlex;

namespace {

const std::array<Color, 4> Colors = {Color::fromBgrNumber(0x000001), Color::fromBgrNumber(0x0000FF),
                                     Color::fromBgrNumber(0xFF0000),
                                     Color::fromBgrNumber(0x7F7F7F)};

// One record as the file holds it.
QByteArray Record(const QByteArray& name, const std::array<Color, 4>& colors, qint16 kind,
                  qint16 pattern) {
    QByteArray record = name + QByteArray(30 - name.size(), ' ');
    for (Color color : colors) {
        for (int shift = 0; shift < 32; shift += 8) {
            record += char((color.bgrNumber() >> shift) & 0xFF);
        }
    }
    record += char(kind & 0xFF);
    record += char((kind >> 8) & 0xFF);
    record += char(pattern & 0xFF);
    record += char((pattern >> 8) & 0xFF);
    return record;
}

QByteArray FreeRecords(int count) {
    QByteArray records;
    for (int i = 0; i < count; ++i) {
        records += QByteArray(30, ' ') + QByteArray(20, '\0');
    }
    return records;
}

} // namespace

class TestSchemeTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savedInNameOrder();
    void savingAgainReplacesInPlace();
    void namesCompare_data();
    void namesCompare();
    void longNameCutInTheFile();
    void freeRecordAmongTheListed();
    void savingTheNameOfASchemeBehindTheList();
    void deletingAListedFreeRecordLosesNoScheme();
    void fullTableRefuses();
    void deleteKeepsTheOthersInOrder();
    void shortFileReadsAsFreeRecords();
};

void TestSchemeTable::savedInNameOrder() {
    SchemeTable table;
    table.store("b", Colors, 1, 4);
    table.store("a", Colors, 0, 2);
    table.store("c", Colors, 2, 0);
    QCOMPARE(table.listedNames(), (QStringList{"a", "b", "c"}));
    QCOMPARE(table.count(), 3);
    const QByteArray expected = Record("a", Colors, 0, 2) + Record("b", Colors, 1, 4) +
                                Record("c", Colors, 2, 0) + FreeRecords(47);
    QCOMPARE(table.toBytes(), expected);
    QCOMPARE(table.toBytes().size(), 2500);
    QCOMPARE(SchemeTable::fromBytes(expected).toBytes(), expected);
}

void TestSchemeTable::savingAgainReplacesInPlace() {
    SchemeTable table;
    table.store("b", Colors, 1, 4);
    table.store("a", Colors, 0, 2);
    const std::array<Color, 4> other = {Color::fromBgrNumber(9), Color::fromBgrNumber(9),
                                        Color::fromBgrNumber(9), Color::fromBgrNumber(9)};
    QCOMPARE(table.store("b", other, 2, 0), SchemeTable::StoreResult::Replaced);
    QCOMPARE(table.listedNames(), (QStringList{"a", "b"}));
    QCOMPARE(table.entry(1).colors, other);
    QCOMPARE(table.entry(1).kind, 2);
}

void TestSchemeTable::namesCompare_data() {
    QTest::addColumn<QStringList>("saved");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("letter case makes two")
        << QStringList{"blue", "Blue"} << QStringList{"Blue", "blue"};
    QTest::newRow("a leading blank makes another, listed without it")
        << QStringList{"a", " a"} << QStringList{"a", "a"};
    QTest::newRow("code units, not the locale")
        << QStringList{"é", "z", "Z"} << QStringList{"Z", "z", "é"};
}

void TestSchemeTable::namesCompare() {
    QFETCH(QStringList, saved);
    QFETCH(QStringList, listed);
    SchemeTable table;
    for (const QString& name : saved) {
        QCOMPARE(table.store(name, Colors, 0, 0), SchemeTable::StoreResult::Added);
    }
    QCOMPARE(table.listedNames(), listed);
}

void TestSchemeTable::longNameCutInTheFile() {
    const QString name = QString(20, QChar(u'漢'));
    SchemeTable table;
    table.store(name, Colors, 0, 0);
    QCOMPARE(table.listedNames(), QStringList{name});
    const QByteArray bytes = table.toBytes();
    QCOMPARE(bytes.size(), 2500);
    QCOMPARE(bytes.left(30), QByteArray("\x8A\xBF").repeated(15));
    QCOMPARE(SchemeTable::fromBytes(bytes).listedNames(), QStringList{name.left(15)});
    // An odd number of bytes left: the double-byte character that does not fit is left out.
    SchemeTable odd;
    odd.store("a" + name, Colors, 0, 0);
    QCOMPARE(odd.toBytes().left(30), "a" + QByteArray("\x8A\xBF").repeated(14) + " ");
}

void TestSchemeTable::freeRecordAmongTheListed() {
    const QByteArray file =
        Record("A", Colors, 0, 0) + FreeRecords(1) + Record("B", Colors, 1, 1) + FreeRecords(47);
    SchemeTable table = SchemeTable::fromBytes(file);
    QCOMPARE(table.count(), 2);
    QCOMPARE(table.listedNames(), (QStringList{"A", ""}));
    // Saving a new name must not overwrite B, which stands where the first free one should.
    table.store("C", Colors, 2, 0);
    QCOMPARE(table.count(), 3);
    QVERIFY(table.toBytes().contains(Record("B", Colors, 1, 1)));
    QVERIFY(table.toBytes().contains(Record("C", Colors, 2, 0)));
}

void TestSchemeTable::savingTheNameOfASchemeBehindTheList() {
    // A, a free record, then B and C: C stands behind the two listed entries.
    const QByteArray file = Record("A", Colors, 0, 0) + FreeRecords(1) + Record("B", Colors, 1, 1) +
                            Record("C", Colors, 1, 1) + FreeRecords(46);
    SchemeTable table = SchemeTable::fromBytes(file);
    QCOMPARE(table.count(), 3);
    QCOMPARE(table.listedNames(), (QStringList{"A", "", "B"}));
    // Saving C replaces that scheme and lists it, in name order: one C, holding what was saved.
    QCOMPARE(table.store("C", Colors, 2, 4), SchemeTable::StoreResult::Replaced);
    QCOMPARE(table.count(), 3);
    QCOMPARE(table.listedNames(), (QStringList{"A", "B", "C"}));
    QCOMPARE(table.entry(2).kind, 2);
    QCOMPARE(table.entry(2).pattern, 4);
    QCOMPARE(table.toBytes().count(Record("C", Colors, 1, 1).left(30)), 1);
}

void TestSchemeTable::deletingAListedFreeRecordLosesNoScheme() {
    // A, a free record, then 48 schemes: the last of them stands beyond the 49 listed.
    QByteArray file = Record("A", Colors, 0, 0) + FreeRecords(1);
    QStringList names = {"A"};
    for (int i = 0; i < 48; ++i) {
        const QByteArray name = "s" + QByteArray::number(i).rightJustified(2, '0');
        file += Record(name, Colors, 0, 0);
        names << QString::fromLatin1(name);
    }
    SchemeTable table = SchemeTable::fromBytes(file);
    QCOMPARE(table.count(), 49);
    table.remove(1); // the empty line of the list
    QCOMPARE(table.count(), 49);
    QCOMPARE(table.listedNames(), names);
    QCOMPARE(table.store("new", Colors, 0, 0), SchemeTable::StoreResult::Added);
    QCOMPARE(table.store("newer", Colors, 0, 0), SchemeTable::StoreResult::Full);
    for (const QString& name : names) {
        QVERIFY2(table.listedNames().contains(name), qPrintable(name));
    }
}

void TestSchemeTable::fullTableRefuses() {
    SchemeTable table;
    for (int i = 0; i < 50; ++i) {
        QCOMPARE(table.store(QStringLiteral("s%1").arg(i, 2, 10, QChar(u'0')), Colors, 0, 0),
                 SchemeTable::StoreResult::Added);
    }
    const QByteArray before = table.toBytes();
    QCOMPARE(table.store("new", Colors, 0, 0), SchemeTable::StoreResult::Full);
    QCOMPARE(table.toBytes(), before);
    QCOMPARE(table.count(), 50);
    QCOMPARE(table.store("s07", Colors, 1, 1), SchemeTable::StoreResult::Replaced);
}

void TestSchemeTable::deleteKeepsTheOthersInOrder() {
    SchemeTable table;
    table.store("b", Colors, 1, 4);
    table.store("a", Colors, 0, 2);
    table.store("c", Colors, 2, 0);
    table.remove(0);
    QCOMPARE(table.listedNames(), (QStringList{"b", "c"}));
    QCOMPARE(table.toBytes(),
             Record("b", Colors, 1, 4) + Record("c", Colors, 2, 0) + FreeRecords(48));
}

void TestSchemeTable::shortFileReadsAsFreeRecords() {
    const QByteArray file = Record("only", Colors, 0, 0) + QByteArray(20, 'x');
    const SchemeTable table = SchemeTable::fromBytes(file);
    QCOMPARE(table.listedNames(), QStringList{"only"});
    QCOMPARE(table.toBytes().size(), 2500);
}

QTEST_APPLESS_MAIN(TestSchemeTable)
#include "tst_scheme_table.moc"
