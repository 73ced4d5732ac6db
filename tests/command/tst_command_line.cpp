#include "command/command_line.h"
#include "core/gradient/presets.h"

#include <QTest>

using namespace tintlex;

class TestCommandLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commandLine_data();
    void commandLine();
    void presetOption_data();
    void presetOption();
    void helpListsThePresets();
    void unknownOptionSuggestsTheNearest_data();
    void unknownOptionSuggestsTheNearest();
    void nearestName_data();
    void nearestName();
    void shortOptionsAndFiles_data();
    void shortOptionsAndFiles();
    void everyOptionIsListedAndFillsItsField_data();
    void everyOptionIsListedAndFillsItsField();
};

// Rows that expect Refuse also expect an empty data folder, because the test compares dataDir on
// every row, refused or not.
void TestCommandLine::commandLine_data() {
    using Action = CommandLine::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("dataDir");
    QTest::newRow("nothing") << QStringList{} << int(Action::OpenWindow) << "";
    QTest::newRow("help") << QStringList{"--help"} << int(Action::PrintHelp) << "";
    QTest::newRow("-h") << QStringList{"-h"} << int(Action::PrintHelp) << "";
    QTest::newRow("version") << QStringList{"--version"} << int(Action::PrintVersion) << "";
    QTest::newRow("socket path") << QStringList{"--socket-path", "--data-dir", "/d"}
                                 << int(Action::PrintSocket) << "/d";
    QTest::newRow("data dir") << QStringList{"--data-dir=/srv/x"} << int(Action::OpenWindow)
                              << "/srv/x";
    // An option given with an empty value is refused and not treated as an option left out, so
    // this row ends differently from "nothing" above.
    QTest::newRow("empty data dir") << QStringList{"--data-dir="} << int(Action::Refuse) << "";
    QTest::newRow("data dir without a value")
        << QStringList{"--data-dir"} << int(Action::Refuse) << "";
    QTest::newRow("unknown option") << QStringList{"--colour"} << int(Action::Refuse) << "";
    QTest::newRow("stray argument") << QStringList{"hello"} << int(Action::Refuse) << "";
    QTest::newRow("print with an empty colour")
        << QStringList{"--print", "--middle", "", "abc"} << int(Action::Refuse) << "";
    QTest::newRow("print with an empty contrast")
        << QStringList{"--print", "--min-contrast=", "abc"} << int(Action::Refuse) << "";
    QTest::newRow("print with an empty budget")
        << QStringList{"--print", "--budget", "", "abc"} << int(Action::Refuse) << "";
    QTest::newRow("toolkit's options pass")
        << QStringList{"-platform", "offscreen", "-style", "Fusion", "-reverse"}
        << int(Action::OpenWindow) << "";
}

void TestCommandLine::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, dataDir);
    const CommandLine parsed =
        ParseCommandLine(QStringList{"/usr/bin/tintlex"} + arguments, "1.03");
    QCOMPARE(int(parsed.action), action);
    QCOMPARE(parsed.dataDir, dataDir);
    if (parsed.action == CommandLine::Action::Refuse) {
        // The mistake and where to read more, not the whole usage.
        QVERIFY2(parsed.text.count(u'\n') <= 3, qPrintable(parsed.text));
        QVERIFY2(parsed.text.contains("tintlex --help"), qPrintable(parsed.text));
    }
    if (parsed.action == CommandLine::Action::PrintHelp) {
        QVERIFY2(parsed.text.contains("Usage: tintlex [options] [--print [TEXT]]\n"),
                 qPrintable(parsed.text));
        QVERIFY(parsed.text.contains("--data-dir <folder>"));
        QVERIFY(!parsed.text.contains("platform")); // the toolkit's options stay out of sight
    }
    if (parsed.action == CommandLine::Action::PrintVersion) {
        QCOMPARE(parsed.text, "tintlex 1.03\n");
    }
}

void TestCommandLine::presetOption_data() {
    using Action = CommandLine::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("preset"); // as the request has it; the mistake's text if refused
    QTest::newRow("with --print") << QStringList{"--print", "--preset", "fire", "abc"}
                                  << int(Action::PrintMarkup) << "fire";
    QTest::newRow("with --print-css")
        << QStringList{"--print-css", "--preset=ocean"} << int(Action::PrintMarkup) << "ocean";
    QTest::newRow("an unknown name is --print's to refuse")
        << QStringList{"--print", "--preset", "nope", "abc"} << int(Action::PrintMarkup) << "nope";
    QTest::newRow("without --print") << QStringList{"--preset", "fire"} << int(Action::Refuse)
                                     << "tintlex: --preset goes with --print";
    QTest::newRow("empty") << QStringList{"--print", "--preset=", "abc"} << int(Action::Refuse)
                           << "tintlex: --preset needs a value";
}

void TestCommandLine::presetOption() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, preset);
    const CommandLine parsed =
        ParseCommandLine(QStringList{"/usr/bin/tintlex"} + arguments, "1.03");
    QCOMPARE(int(parsed.action), action);
    if (parsed.action == CommandLine::Action::Refuse) {
        // The newline after the expected text makes it the whole first line: a longer message that
        // merely begins the same way fails.
        QVERIFY2(parsed.text.startsWith(preset + u'\n'), qPrintable(parsed.text));
    } else {
        QCOMPARE(parsed.print.preset, preset);
    }
}

void TestCommandLine::helpListsThePresets() {
    const CommandLine parsed = ParseCommandLine({"/usr/bin/tintlex", "--help"}, "1.03");
    const qsizetype option = parsed.text.indexOf(u"--preset <name>");
    QVERIFY2(option >= 0, qPrintable(parsed.text));
    // Every name, in the option's own lines (the help text wraps them).
    const QString lines =
        parsed.text.mid(option, parsed.text.indexOf(u"\n  -", option) - option).simplified();
    // A name added to the table fails here until the help names it too. The text searched ends
    // before the next line that starts with two spaces and a dash, so a name in another option's
    // description does not count, and simplified() has turned each wrap with its indentation into
    // one space.
    for (const PresetRow& preset : Presets) {
        QVERIFY2(lines.contains(QString::fromUtf16(preset.name)), qPrintable(lines));
    }
}

void TestCommandLine::unknownOptionSuggestsTheNearest_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // the whole refusal, one line
    QTest::newRow("two letters swapped")
        << QStringList{"--print", "--fromat", "ansi", "Hi"}
        << "tintlex: unknown option '--fromat': did you mean --format? (see tintlex --help)\n";
    QTest::newRow("a letter left out")
        << QStringList{"--prnt", "Hi"}
        << "tintlex: unknown option '--prnt': did you mean --print? (see tintlex --help)\n";
    QTest::newRow("a letter too many")
        << QStringList{"--print", "--presett", "fire"}
        << "tintlex: unknown option '--presett': did you mean --preset? (see tintlex --help)\n";
    QTest::newRow("nothing near") << QStringList{"--zzzzzz"}
                                  << "tintlex: unknown option '--zzzzzz' (see tintlex --help)\n";
    QTest::newRow("a short one") << QStringList{"-q"}
                                 << "tintlex: unknown option '-q' (see tintlex --help)\n";
}

void TestCommandLine::unknownOptionSuggestsTheNearest() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const CommandLine parsed =
        ParseCommandLine(QStringList{"/usr/bin/tintlex"} + arguments, "1.03");
    QCOMPARE(int(parsed.action), int(CommandLine::Action::Refuse));
    QCOMPARE(parsed.text, message);
}

void TestCommandLine::nearestName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("nearest");
    QTest::newRow("swap") << "fromat"
                          << "format";
    QTest::newRow("letter case aside") << "FORMT"
                                       << "format";
    QTest::newRow("the nearer of two") << "fonts"
                                       << "font";
    QTest::newRow("too far") << "xyz"
                             << "";
    QTest::newRow("exact is no suggestion") << "font"
                                            << "";
}

void TestCommandLine::nearestName() {
    QFETCH(QString, typed);
    QFETCH(QString, nearest);
    QCOMPARE(NearestName(typed, {"format", "font", "flow", "print"}), nearest);
}

void TestCommandLine::shortOptionsAndFiles_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("request"); // field=value of the request, or the refusal's start
    QTest::newRow("short forms") << QStringList{"-P", "-f",  "ansi", "-p",  "fire", "-l",    "F00",
                                                "-r", "00F", "-m",   "0F0", "-k",   "three", "Hi"}
                                 << QStringList{"format=ansi", "preset=fire", "left=F00",
                                                "right=00F",   "middle=0F0",  "kind=three",
                                                "text=Hi"};
    QTest::newRow("files in order")
        << QStringList{"--print", "--file", "a", "--file", "-", "--file", "b"}
        << QStringList{"files=a,-,b", "text="};
    // Today's scripts: a bare argument after --print, or after "--", stays the text.
    QTest::newRow("a file's name is still the text")
        << QStringList{"--print", "README.md"} << QStringList{"files=", "text=README.md"};
    QTest::newRow("after -- too") << QStringList{"--print", "--", "-README.md"}
                                  << QStringList{"files=", "text=-README.md"};
    QTest::newRow("a file and a text")
        << QStringList{"--print", "--file", "a", "Hi"} << QStringList{"tintlex: --file and TEXT"};
    QTest::newRow("an empty file name")
        << QStringList{"--print", "--file", ""} << QStringList{"tintlex: --file needs a value"};
    QTest::newRow("a file without --print")
        << QStringList{"--file", "a"} << QStringList{"tintlex: --file goes with --print"};
    QTest::newRow("a short form without --print")
        << QStringList{"-f", "ansi"} << QStringList{"tintlex: --format goes with --print"};
}

void TestCommandLine::shortOptionsAndFiles() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, request);
    const CommandLine parsed =
        ParseCommandLine(QStringList{"/usr/bin/tintlex"} + arguments, "1.03");
    if (request.constFirst().startsWith(u"tintlex:")) {
        QCOMPARE(int(parsed.action), int(CommandLine::Action::Refuse));
        QVERIFY2(parsed.text.startsWith(request.constFirst()), qPrintable(parsed.text));
        return;
    }
    QCOMPARE(int(parsed.action), int(CommandLine::Action::PrintMarkup));
    const CommandLine::PrintRequest& print = parsed.print;
    for (const QString& field : request) {
        const QString name = field.section(u'=', 0, 0);
        const QString value = field.section(u'=', 1);
        const QString actual = name == u"format"   ? print.format
                               : name == u"preset" ? print.preset
                               : name == u"left"   ? print.left
                               : name == u"right"  ? print.right
                               : name == u"middle" ? print.middle
                               : name == u"kind"   ? print.kind
                               : name == u"text"   ? print.text
                                                   : print.files.join(u',');
        QCOMPARE(actual, value);
    }
}

void TestCommandLine::everyOptionIsListedAndFillsItsField_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name"); // each of the row's names
    const std::vector<PrintOption> options = PrintOptions();
    for (std::size_t row = 0; row < options.size(); ++row) {
        for (const QString& name : options[row].names) {
            QTest::addRow("%s", qPrintable(name)) << int(row) << name;
        }
    }
}

void TestCommandLine::everyOptionIsListedAndFillsItsField() {
    QFETCH(int, row);
    QFETCH(QString, name);
    const PrintOption option = PrintOptions()[static_cast<std::size_t>(row)];
    const QString dashed = (name.size() == 1 ? u"-"_qs : u"--"_qs) + name;
    // --help lists the option with all its names, its value and the first words of its help.
    const QString help = ParseCommandLine({"/usr/bin/tintlex", "--help"}, "1.03").text;
    QString listed = option.names.size() == 2
                         ? u"-%1, --%2"_qs.arg(option.names[0], option.names[1])
                         : u"--"_qs + option.names[0];
    if (!option.value.isEmpty()) {
        listed += u" <%1>"_qs.arg(option.value);
    }
    const qsizetype at = help.indexOf(u"  "_qs + listed + u' ');
    QVERIFY2(at >= 0, qPrintable(listed));
    QVERIFY(help.mid(at, 200).simplified().contains(option.help.section(u' ', 0, 2)));
    // It fills its own field of the request and no other.
    QStringList arguments = {"/usr/bin/tintlex", "--print", dashed};
    if (option.text != nullptr) {
        arguments << "some value";
    }
    const CommandLine parsed = ParseCommandLine(arguments + QStringList{"abc"}, "1.03");
    QCOMPARE(int(parsed.action), int(CommandLine::Action::PrintMarkup));
    for (const PrintOption& other : PrintOptions()) {
        if (other.text != nullptr) {
            QCOMPARE(parsed.print.*other.text,
                     other.text == option.text ? u"some value"_qs : QString());
        } else {
            QCOMPARE(parsed.print.*other.flag, other.flag == option.flag);
        }
    }
    QCOMPARE(parsed.print.text, u"abc"_qs);
}

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
