// The destinations by name: each row found by its name, the number a file of an older version
// stored read as its row, and the rule of a destination that shows one format only.

#include "core/markup/destinations.h"
#include "core/markup/output_formats.h"

#include <QTest>

using namespace tintlex;

class TestDestinations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyRowByNameAndByItsNumber_data();
    void everyRowByNameAndByItsNumber();
    void aDestinationOfOneFormatTakesNoOther_data();
    void aDestinationOfOneFormatTakesNoOther();
};

void TestDestinations::everyRowByNameAndByItsNumber_data() {
    QTest::addColumn<int>("row"); // of NamedDestinations
    for (std::size_t row = 0; row < NamedDestinations.size(); ++row) {
        QTest::newRow(NamedDestinations[row].name) << int(row);
    }
}

void TestDestinations::everyRowByNameAndByItsNumber() {
    QFETCH(int, row);
    const NamedDestination& destination = NamedDestinations[static_cast<std::size_t>(row)];
    const QString name = QString::fromLatin1(destination.name);
    QCOMPARE(DestinationNamed(name), &destination);
    QCOMPARE(DestinationNameList().contains(name), destination.limit > 0);
    // A number alone reads as the destination with that limit: no two rows share one.
    QCOMPARE(DestinationWithLimit(destination.limit),
             destination.limit > 0 ? &destination : nullptr);
    QCOMPARE(LimitOf(destination), (LengthLimit{destination.limit, destination.unit}));
    QCOMPARE(OwnLimit(destination.limit), (LengthLimit{destination.limit, LengthUnit::CodePoints}));
    // The settings file's value for a limit of one's own names no destination.
    QVERIFY(name != u"own");
    QVERIFY(DestinationNamed(u"own") == nullptr);
}

void TestDestinations::aDestinationOfOneFormatTakesNoOther_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("format");
    for (std::size_t row = 0; row < NamedDestinations.size(); ++row) {
        for (const FormatRow& format : Formats) {
            QTest::addRow("%s, %s", NamedDestinations[row].name, format.label)
                << int(row) << int(format.format);
        }
    }
}

void TestDestinations::aDestinationOfOneFormatTakesNoOther() {
    // Discord shows colours in its ansi block only: it takes that format and no other; every
    // other destination takes each format as it is.
    QFETCH(int, row);
    QFETCH(int, format);
    const NamedDestination& destination = NamedDestinations[static_cast<std::size_t>(row)];
    const auto chosen = static_cast<OutputFormat>(format);
    const bool discord = destination.name == QByteArrayView("discord");
    QCOMPARE(TakesFormat(destination, chosen), !discord || chosen == OutputFormat::Discord);
    QCOMPARE(FormatFor(destination, chosen), discord ? OutputFormat::Discord : chosen);
    QVERIFY(TakesFormat(destination, FormatFor(destination, chosen)));
}

QTEST_APPLESS_MAIN(TestDestinations)
#include "tst_destinations.moc"
