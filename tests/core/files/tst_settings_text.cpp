#include "core/files/settings_record.h"
#include "core/files/settings_text.h"
#include "support/line_ends.h"

#include <QTest>

using namespace tintlex;

class TestSettingsText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
    void write_data();
    void write();
    void manyKeysEachFoundAtItsFirstLine();
    void hugeFileReadAndWrittenInLinearTime();
    void valuesReadBackAsWritten_data();
    void valuesReadBackAsWritten();
};

void TestSettingsText::read_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");

    const QByteArray file = Crlf("[System]\nLEFT=120\n[data]\n  Text =  \"quoted\"  \n"
                                 "single='it'\nhalf=\"open\nblank=\n");
    QTest::newRow("key and section in other case") << file << "system"
                                                   << "left"
                                                   << "120";
    QTest::newRow("blanks and one pair of quotes removed") << file << "data"
                                                           << "text"
                                                           << "quoted";
    QTest::newRow("single quotes too") << file << "data"
                                       << "single"
                                       << "it";
    QTest::newRow("an unpaired quote stays") << file << "data"
                                             << "half"
                                             << "\"open";
    QTest::newRow("empty value") << file << "data"
                                 << "blank"
                                 << "";
    QTest::newRow("missing key") << file << "data"
                                 << "nothing"
                                 << "";
    QTest::newRow("missing section") << file << "palette"
                                     << "left"
                                     << "";
    QTest::newRow("a key of another section is not found") << file << "data"
                                                           << "left"
                                                           << "";
    QTest::newRow("value ends at a zero byte") << QByteArray("[s]\r\nk=ab\0cd\r\n", 14) << "s"
                                               << "k"
                                               << "ab";
    QTest::newRow("code page 932 value") << QByteArray("[d]\r\nt=\x8A\xBF\x8E\x9A\r\n") << "d"
                                         << "t" << u"漢字"_qs;
    QTest::newRow("lines ending in LF alone") << QByteArray("[d]\nt=1\n") << "d"
                                              << "t"
                                              << "1";
    const QByteArray cr = "[s]\rk=1\r\r[d]\rt=2\ru=3";
    QTest::newRow("lines ending in a lone CR") << cr << "s"
                                               << "k"
                                               << "1";
    QTest::newRow("lone CR: a key after others, on a last line without line end") << cr << "d"
                                                                                  << "u"
                                                                                  << "3";
    QTest::newRow("only the first of two same-named sections counts")
        << Crlf("[a]\nx=1\n[A]\ny=2\n") << "a"
        << "y"
        << "";
    QTest::newRow("the first of two same-named keys counts") << Crlf("[a]\nx=1\n X =2\n") << "a"
                                                             << "x"
                                                             << "1";
    QTest::newRow("1023-byte cut") << "[d]\r\nt=" + QByteArray(1500, 'x') + "\r\n"
                                   << "d"
                                   << "t" << QString(1023, u'x');
    QTest::newRow("cut between characters") << "[d]\r\nt=" + QByteArray(1022, 'x') + "\x8A\xBF"
                                            << "d"
                                            << "t" << QString(1022, u'x');
}

void TestSettingsText::read() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(SettingsText(file).read(section, key), value);
}

void TestSettingsText::write_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("new file") << QByteArray() << "data"
                              << "Text"
                              << "abc" << Crlf("[data]\nText=abc\n");
    QTest::newRow("replaced where it stands, other lines kept")
        << Crlf("; mine\n[DATA]\nfoo=1\ntext=old\nbar=2\n") << "data"
        << "Text"
        << "new" << Crlf("; mine\n[DATA]\nfoo=1\nText=new\nbar=2\n");
    QTest::newRow("new key at the end of its section, before the blank line")
        << Crlf("[a]\nx=1\n\n[b]\ny=2\n") << "a"
        << "z"
        << "3" << Crlf("[a]\nx=1\nz=3\n\n[b]\ny=2\n");
    QTest::newRow("new section at the end") << Crlf("[a]\nx=1\n") << "b"
                                            << "k"
                                            << "v" << Crlf("[a]\nx=1\n[b]\nk=v\n");
    QTest::newRow("into the first of two same-named sections")
        << Crlf("[a]\nx=1\n\n[A]\ny=2\n") << "a"
        << "y"
        << "3" << Crlf("[a]\nx=1\ny=3\n\n[A]\ny=2\n");
    QTest::newRow("section line without line end") << QByteArray("[a]") << "a"
                                                   << "y"
                                                   << "2" << Crlf("[a]\ny=2\n");
    QTest::newRow("last line without line end") << QByteArray("[a]\r\nx=1") << "a"
                                                << "y"
                                                << "2" << Crlf("[a]\nx=1\ny=2\n");
    QTest::newRow("unrepresentable as ?")
        << QByteArray() << "d"
        << "t" << u"a😀é漢"_qs << QByteArray("[d]\r\nt=a??\x8A\xBF\r\n");
    QTest::newRow("a line break ends the value") << QByteArray() << "d"
                                                 << "t"
                                                 << "a\r\n[x]" << Crlf("[d]\nt=a\n");
    QTest::newRow("a line break after a lone surrogate ends the value too")
        << QByteArray() << "d"
        << "t" << QStringLiteral("a") + QChar(0xDD33) + QStringLiteral("\nfocus=3")
        << Crlf("[d]\nt=a?\n");
    QTest::newRow("undecodable bytes elsewhere survive")
        << QByteArray("[a]\r\nx=\xFD\xFE\x80\r\n") << "a"
        << "y"
        << "1" << QByteArray("[a]\r\nx=\xFD\xFE\x80\r\ny=1\r\n");

    // Line ends: a line the program does not write keeps its bytes and its line end; a line it
    // writes takes the first line end of the file.
    QTest::newRow("LF: a key replaced") << QByteArray("[a]\nx=1\ny=2\n") << "a"
                                        << "x"
                                        << "9" << QByteArray("[a]\nx=9\ny=2\n");
    QTest::newRow("LF: a key added") << QByteArray("[a]\nx=1\n\n[b]\ny=2\n") << "a"
                                     << "z"
                                     << "3" << QByteArray("[a]\nx=1\nz=3\n\n[b]\ny=2\n");
    QTest::newRow("LF: a section added") << QByteArray("[a]\nx=1\n") << "b"
                                         << "k"
                                         << "v" << QByteArray("[a]\nx=1\n[b]\nk=v\n");
    QTest::newRow("no final line end: a key replaced in the middle")
        << QByteArray("[a]\nx=1\ny=2") << "a"
        << "x"
        << "9" << QByteArray("[a]\nx=9\ny=2");
    QTest::newRow("no final line end: the last line replaced")
        << QByteArray("[a]\nx=1\ny=2") << "a"
        << "y"
        << "9" << QByteArray("[a]\nx=1\ny=9");
    QTest::newRow("no final line end: a key added at the end")
        << QByteArray("[a]\nx=1") << "a"
        << "y"
        << "2" << QByteArray("[a]\nx=1\ny=2\n");
    QTest::newRow("lone CR: a key replaced") << QByteArray("[a]\rx=1\ry=2\r[b]\rz=3\r") << "a"
                                             << "y"
                                             << "9" << QByteArray("[a]\rx=1\ry=9\r[b]\rz=3\r");
    QTest::newRow("lone CR: a key added, no final line end")
        << QByteArray("[a]\rx=1\r\r[b]\ry=2") << "a"
        << "z"
        << "3" << QByteArray("[a]\rx=1\rz=3\r\r[b]\ry=2");
    QTest::newRow("lone CR: a section added") << QByteArray("[a]\rx=1\r") << "b"
                                              << "k"
                                              << "v" << QByteArray("[a]\rx=1\r[b]\rk=v\r");
    QTest::newRow("mixed, LF first: a CR LF line replaced with LF")
        << QByteArray("[a]\nx=1\r\ny=2\r\n") << "a"
        << "y"
        << "9" << QByteArray("[a]\nx=1\r\ny=9\n");
    // A CR written before an empty LF line would read as one CR LF: the empty line stays.
    QTest::newRow("mixed, lone CR first: a line replaced before an empty LF line")
        << QByteArray("[a]\rx=1\n\ny=2\r") << "a"
        << "x"
        << "9" << QByteArray("[a]\rx=9\r\n\ny=2\r");
    QTest::newRow("mixed, lone CR first: CR LF stays one line end")
        << QByteArray("[a]\rx=1\r\ny=2\n") << "b"
        << "k"
        << "v" << QByteArray("[a]\rx=1\r\ny=2\n[b]\rk=v\r");
}

void TestSettingsText::write() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    SettingsText settingsText(before);
    settingsText.write(section, key, value);
    QCOMPARE(settingsText.bytes(), after);
}

void TestSettingsText::manyKeysEachFoundAtItsFirstLine() {
    // Enough keys that every hash bucket of the index holds several; each key twice, the
    // second time with another value and in capitals.
    constexpr int keys = 70000;
    QByteArray file = "[d]\r\n";
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < keys; ++i) {
            file += (pass == 0 ? "key" : "KEY") + QByteArray::number(i) + "=" +
                    QByteArray::number(pass * keys + i) + "\r\n";
        }
    }
    SettingsText settingsText(file);
    for (int i = 0; i < keys; i += 997) {
        QCOMPARE(settingsText.read(QStringLiteral("D"), QStringLiteral("Key%1").arg(i)),
                 QString::number(i));
    }
    QCOMPARE(settingsText.read(QStringLiteral("d"), QStringLiteral("key%1").arg(keys)), QString());
    // A new key goes at the end and is found at once; an old one is replaced where it stands.
    settingsText.write(QStringLiteral("d"), QStringLiteral("new"), QStringLiteral("1"));
    settingsText.write(QStringLiteral("d"), QStringLiteral("key5"), QStringLiteral("five"));
    QCOMPARE(settingsText.read(QStringLiteral("d"), QStringLiteral("NEW")), QStringLiteral("1"));
    QCOMPARE(settingsText.read(QStringLiteral("d"), QStringLiteral("key5")),
             QStringLiteral("five"));
    QVERIFY(settingsText.bytes().endsWith("KEY69999=139999\r\nnew=1\r\n"));
    QVERIFY(settingsText.bytes().contains("\r\nkey4=4\r\nkey5=five\r\nkey6=6\r\n"));
}

void TestSettingsText::hugeFileReadAndWrittenInLinearTime() {
    // 4 MB of short lines in the main section: reading and saving every key takes one pass
    // over the text, not one pass per key.
    QByteArray lines;
    for (int i = 0; lines.size() < qsizetype(4) * 1024 * 1024; ++i) {
        lines += "k" + QByteArray::number(i) + "=1\r\n";
    }
    const QByteArray file =
        Crlf("[system]\nLeft=15\n[data]\n") + lines + Crlf("Text=huge\n[palette]\nTop=30\n");
    SettingsText read(file);
    const SettingsRecord record = ReadSettings(read);
    SettingsText saved(file);
    WriteSettings(saved, record);
    const QByteArray bytes = saved.bytes();
    QCOMPARE(record.text, QStringLiteral("huge"));
    QCOMPARE(record.mainLeft, 15.0);
    QCOMPARE(record.paletteTop, 30.0);
    QVERIFY(bytes.contains(lines));
    // The work, counted rather than timed (BM_LoadSettings and BM_SaveSettings time it): each
    // line looked at once to find the sections, once to index the keys of its section and, on
    // saving, once to give the bytes; then a few looks for each of the few dozen keys of the
    // settings. A single key found by a pass over its section would add the whole section.
    const qsizetype fileLines = file.count('\n');
    constexpr qsizetype forTheKeys = 256;
    QCOMPARE_LE(read.linesLookedAt(), 2 * fileLines + forTheKeys);
    QCOMPARE_LE(saved.linesLookedAt(), 3 * fileLines + forTheKeys);
}

void TestSettingsText::valuesReadBackAsWritten_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("line"); // as written

    QTest::newRow("plain") << "ABCDE" << QByteArray("t=ABCDE");
    QTest::newRow("inner blanks and quotes plain") << "a \"b' c" << QByteArray("t=a \"b' c");
    QTest::newRow("one quote alone plain") << "\"" << QByteArray("t=\"");
    QTest::newRow("quotes that do not pair plain") << "\"ab'" << QByteArray("t=\"ab'");
    QTest::newRow("blanks at the ends") << "  ABCDE  " << QByteArray("t=\"  ABCDE  \"");
    QTest::newRow("a tab at the end") << "x\t" << QByteArray("t=\"x\t\"");
    QTest::newRow("double quotes around") << "\"ABCDE\"" << QByteArray("t=\"\"ABCDE\"\"");
    QTest::newRow("single quotes around") << "'<b>'" << QByteArray("t=\"'<b>'\"");
    QTest::newRow("only blanks") << "   " << QByteArray("t=\"   \"");
    QTest::newRow("empty") << "" << QByteArray("t=");
}

void TestSettingsText::valuesReadBackAsWritten() {
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    SettingsText settingsText;
    settingsText.write(QStringLiteral("d"), QStringLiteral("t"), value);
    QCOMPARE(settingsText.bytes(), "[d]\r\n" + line + "\r\n");
    QCOMPARE(SettingsText(settingsText.bytes()).read(QStringLiteral("d"), QStringLiteral("t")),
             value);
}

QTEST_APPLESS_MAIN(TestSettingsText)
#include "tst_settings_text.moc"
