// The output choice row on its own: the choices it gives after keys on its controls, the
// number of one's own usable only while it is the destination, and the choices it shows.

#include "ui/widgets/output_choice_row.h"

#include <QApplication>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>

using namespace tintlex;

class TestOutputChoiceRow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keys_data();
    void keys();
    void showsWhatItIsGiven_data();
    void showsWhatItIsGiven();
    void ownNumberCountsCharacters();
    void discordTakesItsFormat();
    void ditherOnlyWithFewColours();
};

void TestOutputChoiceRow::keys_data() {
    QTest::addColumn<QString>("control"); // focused first
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("format"); // OutputFormat afterwards
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("moreLoss");
    QTest::addColumn<bool>("ownNumber"); // the number of one's own can be edited
    QTest::addColumn<int>("changes");    // changed() signals

    const int font = int(OutputFormat::HtmlFont);
    QTest::newRow("format: down to the second")
        << "formatCombo" << QKeySequence(Qt::Key_Down) << int(Formats[1].format) << false << 0
        << false << false << 1;
    QTest::newRow("format: down and up again")
        << "formatCombo" << QKeySequence(Qt::Key_Down, Qt::Key_Up) << font << false << 0 << false
        << false << 2;
    QTest::newRow("format: end is the last")
        << "formatCombo" << QKeySequence(Qt::Key_End) << int(Formats.back().format) << false << 0
        << false << false << 1;
    QTest::newRow("format: up at the first changes nothing")
        << "formatCombo" << QKeySequence(Qt::Key_Up) << font << false << 0 << false << false << 0;
    QTest::newRow("compact: space")
        << "compactBox" << QKeySequence(Qt::Key_Space) << font << true << 0 << false << false << 1;
    QTest::newRow("compact: space twice")
        << "compactBox" << QKeySequence(Qt::Key_Space, Qt::Key_Space) << font << false << 0 << false
        << false << 2;
    QTest::newRow("destination: the first named")
        << "destinationCombo" << QKeySequence(Qt::Key_Down) << font << false
        << NamedDestinations[1].limit << false << false << 1;
    QTest::newRow("destination: the last named")
        << "destinationCombo" << QKeySequence(Qt::Key_End, Qt::Key_Up) << font << false
        << NamedDestinations.back().limit << false << false << 2;
    QTest::newRow("destination: Discord takes its format")
        << "destinationCombo" << QKeySequence(Qt::Key_Down, Qt::Key_Down, Qt::Key_Down)
        << int(OutputFormat::Discord) << false << 2000 << false << false << 4;
    QTest::newRow("destination: one's own number")
        << "destinationCombo" << QKeySequence(Qt::Key_End) << font << false << 500 << false << true
        << 1;
    QTest::newRow("destination: one's own, then none again")
        << "destinationCombo" << QKeySequence(Qt::Key_End, Qt::Key_Home) << font << false << 0
        << false << false << 2;
    QTest::newRow("more loss: space")
        << "moreLossBox" << QKeySequence(Qt::Key_Space) << font << false << 0 << true << false << 1;
}

void TestOutputChoiceRow::keys() {
    QFETCH(QString, control);
    QFETCH(QKeySequence, keys);
    QFETCH(int, format);
    QFETCH(bool, compact);
    QFETCH(int, limit);
    QFETCH(bool, moreLoss);
    QFETCH(bool, ownNumber);
    QFETCH(int, changes);
    OutputChoiceRow row(nullptr);
    row.resize(522, 22);
    row.show();
    QVERIFY(QTest::qWaitForWindowActive(&row));
    auto* first = row.findChild<QWidget*>(control);
    QVERIFY(first != nullptr);
    first->setFocus(Qt::TabFocusReason);
    QSignalSpy changed(&row, &OutputChoiceRow::changed);
    for (int i = 0; i < keys.count(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), keys[i].key(), keys[i].keyboardModifiers());
    }
    const OutputChoice choice = row.choice();
    QCOMPARE(int(choice.format), format);
    QCOMPARE(choice.compact, compact);
    QCOMPARE(choice.lengthLimit().count, limit);
    QCOMPARE(choice.moreLoss, moreLoss);
    QCOMPARE(row.budgetSpin->isEnabled(), ownNumber);
    QCOMPARE(changed.size(), changes);
}

void TestOutputChoiceRow::showsWhatItIsGiven_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<QString>("named"); // the destination chosen, by name; empty for none
    QTest::addColumn<int>("limit");     // of one's own
    QTest::addColumn<bool>("moreLoss");
    QTest::addColumn<int>("destination"); // the entry the list shows
    QTest::addColumn<bool>("ownNumber");

    const int own = OutputChoiceRow::OwnLimitEntry;
    QTest::newRow("the defaults") << int(OutputFormat::HtmlFont) << false << QString() << 0 << false
                                  << 0 << false;
    QTest::newRow("a named destination shows itself")
        << int(Formats[2].format) << true << QString::fromLatin1(NamedDestinations[2].name) << 0
        << false << 2 << false;
    QTest::newRow("another limit is one's own")
        << int(Formats[1].format) << false << QString() << 300 << true << own << true;
    // A pair stored by an older version stays as it was.
    QTest::newRow("a stored format with Discord")
        << int(OutputFormat::BBCode) << false << QStringLiteral("discord") << 0 << false << 3
        << false;
    QTest::newRow("the largest limit")
        << int(OutputFormat::HtmlFont) << true << QString() << MostLimit << true << own << true;
    // One's own number is never taken for the destination with that limit.
    for (const NamedDestination& destination : NamedDestinations) {
        if (destination.limit > 0) {
            QTest::addRow("one's own %d", destination.limit)
                << int(OutputFormat::Tellraw) << false << QString() << destination.limit << false
                << own << true;
        }
    }
}

void TestOutputChoiceRow::showsWhatItIsGiven() {
    QFETCH(int, format);
    QFETCH(bool, compact);
    QFETCH(QString, named);
    QFETCH(int, limit);
    QFETCH(bool, moreLoss);
    QFETCH(int, destination);
    QFETCH(bool, ownNumber);
    OutputChoiceRow row(nullptr);
    // Away from the defaults first, so that every control has something to show.
    OutputChoice away;
    away.format = Formats.back().format;
    away.compact = !compact;
    away.ownLimit = 12345;
    away.moreLoss = !moreLoss;
    row.setChoice(away);
    QCOMPARE(row.choice(), away);

    OutputChoice chosen;
    chosen.format = static_cast<OutputFormat>(format);
    chosen.compact = compact;
    chosen.destination = named.isEmpty() ? nullptr : DestinationNamed(named);
    chosen.ownLimit = limit;
    chosen.moreLoss = moreLoss;
    row.setChoice(chosen);
    QCOMPARE(row.choice(), chosen);
    QCOMPARE(row.destinationCombo->currentData().toString(),
             named.isEmpty() && limit == 0 ? QStringLiteral("none") : named);
    QCOMPARE(row.destinationCombo->currentIndex(), destination);
    QCOMPARE(row.budgetSpin->isEnabled(), ownNumber);
}

void TestOutputChoiceRow::ownNumberCountsCharacters() {
    // One's own number is a number of characters, even the one Minecraft's chat has; shown
    // again, it stays one's own.
    for (const NamedDestination& destination : NamedDestinations) {
        if (destination.limit == 0) {
            continue;
        }
        OutputChoiceRow row(nullptr);
        row.destinationCombo->setCurrentIndex(OutputChoiceRow::OwnLimitEntry);
        row.budgetSpin->setValue(destination.limit);
        const OutputChoice own = row.choice();
        QCOMPARE(own.lengthLimit(), (LengthLimit{destination.limit, LengthUnit::CodePoints}));
        row.setChoice(OutputChoice{});
        row.setChoice(own);
        QCOMPARE(row.destinationCombo->currentIndex(), OutputChoiceRow::OwnLimitEntry);
        QCOMPARE(row.choice(), own);
    }
}

void TestOutputChoiceRow::discordTakesItsFormat() {
    // Discord shows colour only in its ansi block: choosing it takes that format, and another
    // format then leaves the destination.
    OutputChoiceRow row(nullptr);
    row.destinationCombo->setCurrentIndex(3);
    QCOMPARE(row.choice().format, OutputFormat::Discord);
    QCOMPARE(row.choice().lengthLimit().count, 2000);
    row.formatCombo->setCurrentIndex(int(OutputFormat::Irc));
    QCOMPARE(row.choice().format, OutputFormat::Irc);
    QCOMPARE(row.choice().lengthLimit().count, 0);
    row.destinationCombo->setCurrentIndex(1); // a forum's limit keeps the format
    QCOMPARE(row.choice().format, OutputFormat::Irc);
}

void TestOutputChoiceRow::ditherOnlyWithFewColours() {
    OutputChoiceRow row(nullptr);
    for (const FormatRow& format : Formats) {
        row.formatCombo->setCurrentIndex(int(format.format));
        QCOMPARE(row.ditherBox->isEnabled(), format.palette.has_value());
    }
    OutputChoice chosen;
    chosen.format = OutputFormat::Ansi256;
    chosen.dither = true;
    row.setChoice(chosen);
    QCOMPARE(row.choice(), chosen);
    QVERIFY(row.ditherBox->isEnabled());
}

QTEST_MAIN(TestOutputChoiceRow)
#include "tst_output_choice_row.moc"
