#include "core/files/settings_record.h"
#include "core/files/settings_text.h"
#include "support/line_ends.h"

#include <QTest>

using namespace tintlex;

class TestSettingsRecord : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void settingsFromScratch();
    void everySettingReadsBackAsWritten();
    void aSaveOfUnchangedSettingsKeepsEveryByte_data();
    void aSaveOfUnchangedSettingsKeepsEveryByte();
    void settingsValues_data();
    void settingsValues();
    void storedChoicesReadTolerantly_data();
    void storedChoicesReadTolerantly();
    void limitsReadByNameOrByNumber_data();
    void limitsReadByNameOrByNumber();
    void limitsWrittenByNameAndNumber_data();
    void limitsWrittenByNameAndNumber();
    void windowPaletteKeptOnceChosen_data();
    void windowPaletteKeptOnceChosen();
};

void TestSettingsRecord::settingsFromScratch() {
    SettingsRecord record;
    record.version = QStringLiteral("1.03");
    record.mainLeft = 1815;
    record.mainTop = 3390;
    record.colors = {Color(), Color(), Color::fromBgrNumber(0xFFFFFF),
                     Color::fromBgrNumber(0x7F7F7F)};
    record.paletteLeft = 5100;
    record.paletteTop = 2265;
    SettingsText settingsText;
    WriteSettings(settingsText, record);
    QCOMPARE(settingsText.bytes(),
             Crlf("[system]\nVersion=1.03\nLeft=1815\nTop=3390\n[data]\nText=\nfocus=0\n"
                  "G_Type0=0\nG_Type1=0\nG_Type2=0\nG_Type3=0\nPalette0=0\nPalette1=0\n"
                  "Palette2=FFFFFF\nPalette3=7F7F7F\nBold=0\nItalic=0\nUnderline=0\n"
                  "Strikethru=0\nCrlf=0\n[palette]\nLeft=5100\nTop=2265\n"));
}

void TestSettingsRecord::everySettingReadsBackAsWritten() {
    // Every field away from its default: a key written but not read (or read under another
    // name) comes back as the default and fails here.
    SettingsRecord record;
    record.version = QStringLiteral("1.03");
    record.mainLeft = -1815;
    record.mainTop = 3390.5;
    record.text = QStringLiteral("  グラデーション \"見出し\"  ");
    record.focus = 2;
    record.kind = 1;
    record.patterns = {2, 8, 4};
    record.colors = {Color::fromBgrNumber(0x010203), Color::fromBgrNumber(0xFF),
                     Color::fromBgrNumber(0xFFFFFF), Color::fromBgrNumber(0x7F7F7F)};
    record.checks = {1, 1, 1, 1, 1};
    record.paletteLeft = 5100;
    record.paletteTop = -7;
    record.output = {OutputFormat::Irc, true, nullptr, 255, true, true};
    record.darkPalette = true;
    SettingsText settingsText;
    WriteSettings(settingsText, record);
    const SettingsRecord read = ReadSettings(SettingsText(settingsText.bytes()));
    QCOMPARE(read.mainLeft, record.mainLeft);
    QCOMPARE(read.mainTop, record.mainTop);
    QCOMPARE(read.text, record.text);
    QCOMPARE(read.focus, record.focus);
    QCOMPARE(read.kind, record.kind);
    QCOMPARE(read.patterns, record.patterns);
    QCOMPARE(read.colors, record.colors);
    QCOMPARE(read.checks, record.checks);
    QCOMPARE(read.paletteLeft, record.paletteLeft);
    QCOMPARE(read.paletteTop, record.paletteTop);
    QCOMPARE(read.output, record.output);
    QCOMPARE(read.darkPalette, record.darkPalette);
    QVERIFY(read.version.isEmpty()); // written for the reader of the file, never read
}

void TestSettingsRecord::aSaveOfUnchangedSettingsKeepsEveryByte_data() {
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<bool>("finalLineEnd");

    QTest::newRow("LF") << QByteArray("\n") << true;
    QTest::newRow("lone CR") << QByteArray("\r") << true;
    QTest::newRow("LF without a final line end") << QByteArray("\n") << false;
    QTest::newRow("CR LF without a final line end") << QByteArray("\r\n") << false;
}

void TestSettingsRecord::aSaveOfUnchangedSettingsKeepsEveryByte() {
    // A save writes every key of the file; the last key of the file is the last line.
    QFETCH(QByteArray, lineEnd);
    QFETCH(bool, finalLineEnd);
    SettingsRecord record;
    record.version = QStringLiteral("1.03");
    record.mainLeft = 1815;
    record.text = QStringLiteral(" a b ");
    record.colors = {Color(), Color::fromBgrNumber(0xFF8000), Color::fromBgrNumber(0xFFFFFF),
                     Color::fromBgrNumber(0x7F7F7F)};
    record.checks = {1, 0, 1, 0, 1};
    record.paletteTop = 2265;
    SettingsText scratch;
    WriteSettings(scratch, record);
    QByteArray file = scratch.bytes().replace("\r\n", lineEnd);
    if (!finalLineEnd) {
        file.chop(lineEnd.size());
    }
    SettingsText settingsText(file);
    SettingsRecord read = ReadSettings(settingsText);
    QCOMPARE(read.text, record.text);
    QCOMPARE(read.paletteTop, record.paletteTop);
    read.version = record.version; // the program writes its own
    WriteSettings(settingsText, read);
    QCOMPARE(settingsText.bytes(), file);
}

void TestSettingsRecord::settingsValues_data() {
    QTest::addColumn<QByteArray>("data"); // lines of the [data] section
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("focus");
    QTest::addColumn<int>("pattern1");
    QTest::addColumn<uint>("left");
    QTest::addColumn<int>("bold");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty file: every default") << QByteArray() << 0 << 0 << 0 << 0u << 0 << "";
    QTest::newRow("plain values")
        << QByteArray("G_Type0=2\nfocus=3\nG_Type2=7\nPalette1=ff8000\nBold=1\nText= hi \n") << 2
        << 3 << 7 << 0xFF8000u << 1 << "hi";
    QTest::newRow("keys in capitals")
        << QByteArray("G_TYPE0=1\nFOCUS=2\nPALETTE1=FF\n") << 1 << 2 << 0 << 0xFFu << 0 << "";
    QTest::newRow("hexadecimal number and halves to even")
        << QByteArray("G_Type0=&h2\nfocus=2.5\nG_Type2=1.5\n") << 2 << 2 << 2 << 0u << 0 << "";
    QTest::newRow("values the window cannot take")
        << QByteArray("G_Type0=3\nfocus=-1\nG_Type2=9\nPalette1=1000000\nBold=2\n") << 0 << 0 << 0
        << 0u << 0 << "";
    QTest::newRow("beyond 16 bits")
        << QByteArray("G_Type0=65538\nfocus=1e9\n") << 0 << 0 << 0 << 0u << 0 << "";
    QTest::newRow("quoted text") << QByteArray("Text=\"  spaced  \"\n") << 0 << 0 << 0 << 0u << 0
                                 << "  spaced  ";
    QTest::newRow("leading digits of a colour")
        << QByteArray("Palette1=12zz\n") << 0 << 0 << 0 << 0x12u << 0 << "";
}

void TestSettingsRecord::settingsValues() {
    QFETCH(QByteArray, data);
    QFETCH(int, kind);
    QFETCH(int, focus);
    QFETCH(int, pattern1);
    QFETCH(uint, left);
    QFETCH(int, bold);
    QFETCH(QString, text);
    const SettingsRecord record = ReadSettings(SettingsText(Crlf("[data]\n" + data)));
    QCOMPARE(record.kind, kind);
    QCOMPARE(record.focus, focus);
    QCOMPARE(record.patterns[1], pattern1);
    QCOMPARE(record.colors[1].bgrNumber(), left);
    QCOMPARE(record.checks[0], bold);
    QCOMPARE(record.text, text);
}

void TestSettingsRecord::storedChoicesReadTolerantly_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("limit");
    QTest::newRow("all set") << QByteArray(
                                    "[output]\r\nFormat=BBCode\r\nCompact=1\r\nLimit=255\r\n")
                             << 2 << true << 255;
    QTest::newRow("unknown format, odd values")
        << QByteArray("[output]\r\nFormat=rtf\r\nCompact=yes\r\nLimit=-5\r\n") << 0 << false << 0;
    QTest::newRow("limit beyond reason")
        << QByteArray("[output]\r\nLimit=99999999999\r\n") << 0 << false << 0;
    // The most a limit may be is 1,000,000 (as --budget takes); beyond it, no limit.
    QTest::newRow("limit at the most")
        << QByteArray("[output]\r\nLimit=1000000\r\n") << 0 << false << 1000000;
    QTest::newRow("limit one beyond the most")
        << QByteArray("[output]\r\nLimit=1000001\r\n") << 0 << false << 0;
    QTest::newRow("limit of one, spaced")
        << QByteArray("[output]\r\nLimit= 1 \r\n") << 0 << false << 1;
    QTest::newRow("limit of none") << QByteArray("[output]\r\nLimit=0\r\n") << 0 << false << 0;
    QTest::newRow("missing") << QByteArray() << 0 << false << 0;
}

void TestSettingsRecord::storedChoicesReadTolerantly() {
    QFETCH(QByteArray, section);
    QFETCH(int, format);
    QFETCH(bool, compact);
    QFETCH(int, limit);
    const SettingsRecord record = ReadSettings(SettingsText(section));
    QCOMPARE(static_cast<int>(record.output.format), format);
    QCOMPARE(record.output.compact, compact);
    QCOMPARE(record.output.lengthLimit().count, limit);
}

void TestSettingsRecord::limitsReadByNameOrByNumber_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<QString>("destination"); // its name; empty for none
    QTest::addColumn<int>("ownLimit");
    QTest::addColumn<int>("unit"); // LengthUnit of the limit read

    const int characters = int(LengthUnit::CodePoints);
    // A file without the Destination key (an older version's): a destination's number reads
    // as that destination, another as one's own.
    for (const NamedDestination& destination : NamedDestinations) {
        if (destination.limit > 0) {
            QTest::addRow("older file, %d", destination.limit)
                << QByteArray("[output]\r\nLimit=" + QByteArray::number(destination.limit))
                << QString::fromLatin1(destination.name) << 0 << int(destination.unit);
            // One's own limit of that number stays one's own, in characters.
            QTest::addRow("own limit of %d", destination.limit)
                << QByteArray("[output]\r\nDestination=own\r\nLimit=" +
                              QByteArray::number(destination.limit))
                << QString() << destination.limit << characters;
        }
    }
    QTest::newRow("older file, another number")
        << QByteArray("[output]\r\nLimit=300") << QString() << 300 << characters;
    QTest::newRow("the name wins over the number")
        << QByteArray("[output]\r\nLimit=300\r\nDestination=minecraft-chat")
        << QStringLiteral("minecraft-chat") << 0 << int(LengthUnit::Utf16Units);
    QTest::newRow("a name in capitals, spaced")
        << QByteArray("[output]\r\nDestination= Discord \r\nLimit=2000")
        << QStringLiteral("discord") << 0 << characters;
    QTest::newRow("none keeps no number")
        << QByteArray("[output]\r\nDestination=none\r\nLimit=256") << QString() << 0 << characters;
    // A later version's destination: its number as one's own limit.
    QTest::newRow("an unknown name") << QByteArray("[output]\r\nDestination=mastodon\r\nLimit=500")
                                     << QString() << 500 << characters;
    QTest::newRow("own without a number")
        << QByteArray("[output]\r\nDestination=own") << QString() << 0 << characters;
}

void TestSettingsRecord::limitsReadByNameOrByNumber() {
    QFETCH(QByteArray, section);
    QFETCH(QString, destination);
    QFETCH(int, ownLimit);
    QFETCH(int, unit);
    const OutputChoice read = ReadSettings(SettingsText(section)).output;
    QCOMPARE(read.destination, destination.isEmpty() ? nullptr : DestinationNamed(destination));
    QCOMPARE(read.ownLimit, ownLimit);
    QCOMPARE(int(read.lengthLimit().unit), unit);
}

void TestSettingsRecord::limitsWrittenByNameAndNumber_data() {
    QTest::addColumn<QString>("destination"); // its name; empty for one's own limit
    QTest::addColumn<int>("limit");
    QTest::addColumn<QByteArray>("written"); // the [output] section

    for (const NamedDestination& destination : NamedDestinations) {
        if (destination.limit > 0) {
            const QByteArray number = QByteArray::number(destination.limit);
            // The number too, which a version without the Destination key reads as the
            // destination it is.
            QTest::addRow("%s", destination.name)
                << QString::fromLatin1(destination.name) << 0
                << QByteArray("[output]\r\nLimit=" + number +
                              "\r\nDestination=" + destination.name + "\r\n");
            QTest::addRow("own limit of %d", destination.limit)
                << QString() << destination.limit
                << QByteArray("[output]\r\nLimit=" + number + "\r\nDestination=own\r\n");
        }
    }
    QTest::newRow("own limit of 1,000,000")
        << QString() << MostLimit << QByteArray("[output]\r\nLimit=1000000\r\nDestination=own\r\n");
}

void TestSettingsRecord::limitsWrittenByNameAndNumber() {
    // Each destination and each limit of one's own comes back as it was chosen.
    QFETCH(QString, destination);
    QFETCH(int, limit);
    QFETCH(QByteArray, written);
    SettingsRecord record;
    record.output.destination = destination.isEmpty() ? nullptr : DestinationNamed(destination);
    record.output.ownLimit = limit;
    SettingsText settingsText;
    WriteSettings(settingsText, record);
    const QByteArray bytes = settingsText.bytes();
    QVERIFY2(bytes.endsWith(written), bytes.constData());
    QCOMPARE(ReadSettings(SettingsText(bytes)).output, record.output);
    // No longer chosen, the keys stay and say so.
    WriteSettings(settingsText, SettingsRecord{});
    QVERIFY(settingsText.bytes().endsWith("[output]\r\nLimit=0\r\nDestination=none\r\n"));
    QVERIFY(ReadSettings(settingsText).output.isDefault());
}

void TestSettingsRecord::windowPaletteKeptOnceChosen_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("dark");      // as read from `before`
    QTest::addColumn<bool>("chosen");    // then chosen and written
    QTest::addColumn<QByteArray>("key"); // the [window] line written, or none
    QTest::newRow("never chosen: no section") << QByteArray() << false << false << QByteArray();
    QTest::newRow("dark chosen") << QByteArray() << false << true << QByteArray("Palette=dark");
    QTest::newRow("dark, then the desktop's again")
        << QByteArray("[window]\r\nPalette=dark\r\n") << true << false
        << QByteArray("Palette=desktop");
    QTest::newRow("read in any case") << QByteArray("[window]\r\nPalette= Dark \r\n") << true
                                      << true << QByteArray("Palette=dark");
    QTest::newRow("unknown value: the desktop's")
        << QByteArray("[window]\r\nPalette=neon\r\n") << false << false
        << QByteArray("Palette=desktop");
}

void TestSettingsRecord::windowPaletteKeptOnceChosen() {
    QFETCH(QByteArray, before);
    QFETCH(bool, dark);
    QFETCH(bool, chosen);
    QFETCH(QByteArray, key);
    SettingsText settingsText(before);
    SettingsRecord record = ReadSettings(settingsText);
    QCOMPARE(record.darkPalette, dark);
    record.darkPalette = chosen;
    WriteSettings(settingsText, record);
    const QByteArray written = settingsText.bytes();
    QCOMPARE(written.contains("[window]"), !key.isEmpty());
    if (!key.isEmpty()) {
        QVERIFY2(written.contains("[window]\r\n" + key + "\r\n"), written.constData());
    }
}

QTEST_APPLESS_MAIN(TestSettingsRecord)
#include "tst_settings_record.moc"
