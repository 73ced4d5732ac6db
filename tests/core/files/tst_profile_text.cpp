#include "core/files/profile_text.h"
#include "core/files/settings_record.h"

#include <QTest>

using namespace tintlex;

namespace {

QByteArray Crlf(const QByteArray& lines) {
    QByteArray out = lines;
    out.replace("\n", "\r\n");
    return out;
}

} // namespace

class TestProfileText : public QObject {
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
    void settingsFromScratch();
    void everySettingReadsBackAsWritten();
    void aSaveOfUnchangedSettingsKeepsEveryByte_data();
    void aSaveOfUnchangedSettingsKeepsEveryByte();
    void settingsValues_data();
    void settingsValues();
};

void TestProfileText::read_data() {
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

void TestProfileText::read() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QCOMPARE(ProfileText(file).Read(section, key), value);
}

void TestProfileText::write_data() {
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

void TestProfileText::write() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    ProfileText profile(before);
    profile.Write(section, key, value);
    QCOMPARE(profile.bytes(), after);
}

void TestProfileText::manyKeysEachFoundAtItsFirstLine() {
    // Enough keys that every hash bucket of the index holds several; each key twice, the
    // second time with another value and in capitals.
    constexpr int Keys = 70000;
    QByteArray file = "[d]\r\n";
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < Keys; ++i) {
            file += (pass == 0 ? "key" : "KEY") + QByteArray::number(i) + "=" +
                    QByteArray::number(pass * Keys + i) + "\r\n";
        }
    }
    ProfileText profile(file);
    for (int i = 0; i < Keys; i += 997) {
        QCOMPARE(profile.Read(QStringLiteral("D"), QStringLiteral("Key%1").arg(i)),
                 QString::number(i));
    }
    QCOMPARE(profile.Read(QStringLiteral("d"), QStringLiteral("key%1").arg(Keys)), QString());
    // A new key goes at the end and is found at once; an old one is replaced where it stands.
    profile.Write(QStringLiteral("d"), QStringLiteral("new"), QStringLiteral("1"));
    profile.Write(QStringLiteral("d"), QStringLiteral("key5"), QStringLiteral("five"));
    QCOMPARE(profile.Read(QStringLiteral("d"), QStringLiteral("NEW")), QStringLiteral("1"));
    QCOMPARE(profile.Read(QStringLiteral("d"), QStringLiteral("key5")), QStringLiteral("five"));
    QVERIFY(profile.bytes().endsWith("KEY69999=139999\r\nnew=1\r\n"));
    QVERIFY(profile.bytes().contains("\r\nkey4=4\r\nkey5=five\r\nkey6=6\r\n"));
}

void TestProfileText::hugeFileReadAndWrittenInLinearTime() {
    // 4 MB of short lines in the main section: reading and saving every key takes one pass
    // over the text, not one pass per key.
    QByteArray lines;
    for (int i = 0; lines.size() < 4 * 1024 * 1024; ++i) {
        lines += "k" + QByteArray::number(i) + "=1\r\n";
    }
    const QByteArray file =
        Crlf("[system]\nLeft=15\n[data]\n") + lines + Crlf("Text=huge\n[palette]\nTop=30\n");
    ProfileText read(file);
    const SettingsRecord record = ReadSettings(read);
    ProfileText saved(file);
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
    constexpr qsizetype ForTheKeys = 256;
    QCOMPARE_LE(read.LinesLookedAt(), 2 * fileLines + ForTheKeys);
    QCOMPARE_LE(saved.LinesLookedAt(), 3 * fileLines + ForTheKeys);
}

void TestProfileText::valuesReadBackAsWritten_data() {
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

void TestProfileText::valuesReadBackAsWritten() {
    QFETCH(QString, value);
    QFETCH(QByteArray, line);
    ProfileText profile;
    profile.Write(QStringLiteral("d"), QStringLiteral("t"), value);
    QCOMPARE(profile.bytes(), "[d]\r\n" + line + "\r\n");
    QCOMPARE(ProfileText(profile.bytes()).Read(QStringLiteral("d"), QStringLiteral("t")), value);
}

void TestProfileText::settingsFromScratch() {
    SettingsRecord record;
    record.version = QStringLiteral("1.03");
    record.mainLeft = 1815;
    record.mainTop = 3390;
    record.colors = {Color(), Color(), Color::fromBgrNumber(0xFFFFFF),
                     Color::fromBgrNumber(0x7F7F7F)};
    record.paletteLeft = 5100;
    record.paletteTop = 2265;
    ProfileText profile;
    WriteSettings(profile, record);
    QCOMPARE(profile.bytes(),
             Crlf("[system]\nVersion=1.03\nLeft=1815\nTop=3390\n[data]\nText=\nfocus=0\n"
                  "G_Type0=0\nG_Type1=0\nG_Type2=0\nG_Type3=0\nPalette0=0\nPalette1=0\n"
                  "Palette2=FFFFFF\nPalette3=7F7F7F\nBold=0\nItalic=0\nUnderline=0\n"
                  "Strikethru=0\nCrlf=0\n[palette]\nLeft=5100\nTop=2265\n"));
}

void TestProfileText::everySettingReadsBackAsWritten() {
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
    ProfileText profile;
    WriteSettings(profile, record);
    const SettingsRecord read = ReadSettings(ProfileText(profile.bytes()));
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
    QVERIFY(read.version.isEmpty()); // written for the reader of the file, never read
}

void TestProfileText::aSaveOfUnchangedSettingsKeepsEveryByte_data() {
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::addColumn<bool>("finalLineEnd");

    QTest::newRow("LF") << QByteArray("\n") << true;
    QTest::newRow("lone CR") << QByteArray("\r") << true;
    QTest::newRow("LF without a final line end") << QByteArray("\n") << false;
    QTest::newRow("CR LF without a final line end") << QByteArray("\r\n") << false;
}

void TestProfileText::aSaveOfUnchangedSettingsKeepsEveryByte() {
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
    ProfileText scratch;
    WriteSettings(scratch, record);
    QByteArray file = scratch.bytes().replace("\r\n", lineEnd);
    if (!finalLineEnd) {
        file.chop(lineEnd.size());
    }
    ProfileText profile(file);
    SettingsRecord read = ReadSettings(profile);
    QCOMPARE(read.text, record.text);
    QCOMPARE(read.paletteTop, record.paletteTop);
    read.version = record.version; // the program writes its own
    WriteSettings(profile, read);
    QCOMPARE(profile.bytes(), file);
}

void TestProfileText::settingsValues_data() {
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

void TestProfileText::settingsValues() {
    QFETCH(QByteArray, data);
    QFETCH(int, kind);
    QFETCH(int, focus);
    QFETCH(int, pattern1);
    QFETCH(uint, left);
    QFETCH(int, bold);
    QFETCH(QString, text);
    const SettingsRecord record = ReadSettings(ProfileText(Crlf("[data]\n" + data)));
    QCOMPARE(record.kind, kind);
    QCOMPARE(record.focus, focus);
    QCOMPARE(record.patterns[1], pattern1);
    QCOMPARE(record.colors[1].bgrNumber(), left);
    QCOMPARE(record.checks[0], bold);
    QCOMPARE(record.text, text);
}

QTEST_APPLESS_MAIN(TestProfileText)
#include "tst_profile_text.moc"
