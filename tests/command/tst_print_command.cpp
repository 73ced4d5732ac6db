#include "command/command_line.h"
#include "command/print_command.h"
#include "core/color/contrast.h"
#include "core/files/data_paths.h"
#include "core/files/scheme_table.h"
#include "core/files/settings_record.h"
#include "core/files/settings_text.h"
#include "core/gradient/presets.h"
#include "core/gradient/readability.h"
#include "support/file_bytes.h"
#include "support/format_readers.h"
#include "support/main_window_fixture.h"
#include "support/run_on_terminal.h"
#include "support/run_program.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tintlex;

class TestPrintCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowCopiesWhatPrintPrints_data();
    void windowCopiesWhatPrintPrints();
    void printTakesASavedScheme();
    void stopSchemePrintsItsGradient_data();
    void stopSchemePrintsItsGradient();
    void schemeLookUpInBothFiles_data();
    void schemeLookUpInBothFiles();
    void stopsPrint_data();
    void stopsPrint();
    void stopsTakeTheMinimumContrast_data();
    void stopsTakeTheMinimumContrast();
    void minContrastKeepsAnEndThatReads_data();
    void minContrastKeepsAnEndThatReads();
    void presetPrintsAsItsOwnOptions_data();
    void presetPrintsAsItsOwnOptions();
    void optionsGivenWinOverThePreset_data();
    void optionsGivenWinOverThePreset();
    void presetRefusals_data();
    void presetRefusals();
    void printCssWritesTheGradient_data();
    void printCssWritesTheGradient();
    void printRefusesBadInput_data();
    void printRefusesBadInput();
    void shortTextIsColoured_data();
    void shortTextIsColoured();
    void namesAndColoursAsPeopleWriteThem_data();
    void namesAndColoursAsPeopleWriteThem();
    void unknownNameSuggestsTheNearest_data();
    void unknownNameSuggestsTheNearest();
    void outputEndsAsTheInputDid_data();
    void outputEndsAsTheInputDid();
    void filesAreReadInOrder_data();
    void filesAreReadInOrder();
    void printRefusesMalformedInput_data();
    void printRefusesMalformedInput();
    void inputAtTheMost_data();
    void inputAtTheMost();
    void lineBreaksTakenWhereNoBreakShows_data();
    void lineBreaksTakenWhereNoBreakShows();
    void textsControlsNeverActOnTheTerminal_data();
    void textsControlsNeverActOnTheTerminal();
    void blockFlowsKeepEachLineToItself_data();
    void blockFlowsKeepEachLineToItself();
    void printWaitsOnNoFifo_data();
    void printWaitsOnNoFifo();
    void firstMalformedByte_data();
    void firstMalformedByte();
    void printColoursTheWholeInputInEveryFlow_data();
    void printColoursTheWholeInputInEveryFlow();
    void ansiDepthFollowsTheTerminal_data();
    void ansiDepthFollowsTheTerminal();
    void autoFormatFollowsTheOutput_data();
    void autoFormatFollowsTheOutput();
    void terminalShowsAGradientByDefault_data();
    void terminalShowsAGradientByDefault();
    void ditherMixesThePalettesColours_data();
    void ditherMixesThePalettesColours();
    void minContrastHoldsInTheColoursWritten_data();
    void minContrastHoldsInTheColoursWritten();
    void budgetKeepsMinContrast_data();
    void budgetKeepsMinContrast();
    void aBudgetsNumberCountsCharacters();
    void lineFlowWritesEachLineAsItComes();
    void lineFlowPassesOnWhatIsNotText_data();
    void lineFlowPassesOnWhatIsNotText();
    void lineFlowKeepsMemoryBounded();
    void lineFlowPassesOnAnOverlongLineInPieces();
    void commandLineLoadsNoWindowLibrary_data();
    void outputThatCannotBeWrittenFails_data();
    void outputThatCannotBeWrittenFails();
    void closedPipeEndsQuietly_data();
    void closedPipeEndsQuietly();
    void commandLineLoadsNoWindowLibrary();
};

void TestPrintCommand::windowCopiesWhatPrintPrints_data() {
    QTest::addColumn<QString>("text");
    // The number serves twice: as the index in the window's format combo and, cast to
    // OutputFormat, as the format of the request. The combo must list the formats in the order of
    // the enum for both to mean the same.
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("destination"); // index in the destination list
    QTest::addColumn<bool>("moreLoss");
    // The other letters are b for bold, u for underline, s for strike and n for line breaks; each
    // is looked up with contains(), so their order in the string does not matter.
    QTest::addColumn<QString>("decorations"); // p: the perceptual colour space, d: dithered
    QTest::newRow("default") << "Gradient <b>&" << 0 << false << 0 << false << "";
    QTest::newRow("perceptual, font") << "Perceptual gradient" << 0 << false << 0 << false << "p";
    QTest::newRow("perceptual, bbcode compact")
        << "Perceptual and compact" << 2 << true << 0 << false << "pb";
    QTest::newRow("span, compact, bold")
        << u"日本語のテキスト"_qs << 1 << true << 0 << false << "b";
    QTest::newRow("bbcode, phpBB signature")
        << "A gradient line for a forum sig" << 2 << false << 1 << false << "";
    QTest::newRow("ampersand, Minecraft, more loss")
        << "Hello from the server, everyone!" << 3 << false << 2 << true << "u";
    QTest::newRow("minimessage, line breaks") << "abc def" << 4 << true << 0 << false << "n";
    QTest::newRow("ansi, strike") << u"a👍🏽b🇯🇵c"_qs << 5 << false << 0 << false << "s";
    QTest::newRow("discord block, bold")
        << u"a👍🏽b🇯🇵c ``` d"_qs << static_cast<int>(OutputFormat::Discord) << true << 3
        << false << "b";
    QTest::newRow("irc, underline, perceptual, dithered")
        << "12, 34,5 colours" << static_cast<int>(OutputFormat::Irc) << false << 0 << false
        << "upd";
    QTest::newRow("gradient tags, perceptual, Minecraft's limit")
        << u"Gradient tags <for> the server 日本"_qs
        << static_cast<int>(OutputFormat::MiniMessageGradient) << false << 2 << false << "pb";
    QTest::newRow("bedrock, bold, line breaks")
        << "Bedrock" << static_cast<int>(OutputFormat::Bedrock) << true << 0 << false << "bn";
}

void TestPrintCommand::windowCopiesWhatPrintPrints() {
    QFETCH(QString, text);
    QFETCH(int, format);
    QFETCH(bool, compact);
    QFETCH(int, destination);
    QFETCH(bool, moreLoss);
    QFETCH(QString, decorations);
    MainWindowFixture window;
    window.setSlot(SlotLeft, Color::fromRgb(255, 106, 58));
    window.setSlot(SlotRight, Color::fromRgb(58, 160, 255));
    window.form.outputRow->formatCombo->setCurrentIndex(format);
    window.form.outputRow->compactBox->setChecked(compact);
    window.form.outputRow->destinationCombo->setCurrentIndex(destination);
    window.form.outputRow->moreLossBox->setChecked(moreLoss);
    window.form.boldBox->setChecked(decorations.contains(u'b'));
    window.form.underlineBox->setChecked(decorations.contains(u'u'));
    window.form.strikeBox->setChecked(decorations.contains(u's'));
    window.form.lineBreakBox->setChecked(decorations.contains(u'n'));
    window.form.perceptualBox->setChecked(decorations.contains(u'p'));
    window.form.outputRow->ditherBox->setChecked(decorations.contains(u'd'));
    window.form.textEdit->setText(text);
    window.form.copyButton->click();

    CommandLine::PrintRequest request;
    request.text = text;
    request.textGiven = true;
    request.left = QStringLiteral("FF6A3A");
    request.right = QStringLiteral("3AA0FF");
    request.format = FormatName(static_cast<OutputFormat>(format));
    request.compact = compact;
    request.budget =
        QString::fromLatin1(NamedDestinations[static_cast<std::size_t>(destination)].name);
    request.moreLoss = moreLoss;
    request.bold = decorations.contains(u'b');
    request.underline = decorations.contains(u'u');
    request.strike = decorations.contains(u's');
    // Where a line break shows, the window leaves one element per line out, as it leaves out a
    // decoration the format does not show, and --print refuses it.
    request.lineBreaks = decorations.contains(u'n') &&
                         (RowOf(static_cast<OutputFormat>(format)).shows & TakesLineBreaks) != 0;
    request.space = decorations.contains(u'p') ? QStringLiteral("perceptual") : QString();
    request.dither = decorations.contains(u'd');
    const PrintResult printed = RunPrint(request, window.paths().dataFolder, {});
    QVERIFY(printed.status == 0 || printed.status == 3);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), printed.output);
}

// The request at the end names nothing but the scheme and the text, so the kind, the pattern and
// the colours must all come from what the window stored under "forest".
void TestPrintCommand::printTakesASavedScheme() {
    MainWindowFixture window;
    window.form.kindButtons[ThreeColor]->click();
    // The click on a thumbnail chooses a pattern other than the first, so a scheme read back
    // without its pattern would print differently.
    QTest::mouseClick(window.form.thumbnails[4], Qt::LeftButton, {}, QPoint(8, 8));
    window.setSlot(SlotLeft, Color::fromRgb(200, 10, 10));
    window.setSlot(SlotMiddle, Color::fromRgb(10, 200, 10));
    window.setSlot(SlotRight, Color::fromRgb(10, 10, 200));
    // RunPrint reads the scheme from the data folder and not from the controller, so it has to be
    // on disk by the time this call returns.
    window.controller.schemes().storeScheme(QStringLiteral("forest"));
    window.form.textEdit->setText(QStringLiteral("three colours"));
    window.form.copyButton->click();

    CommandLine::PrintRequest request;
    request.text = QStringLiteral("three colours");
    request.textGiven = true;
    request.scheme = QStringLiteral("forest");
    const PrintResult printed = RunPrint(request, window.paths().dataFolder, {});
    QCOMPARE(printed.status, 0);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), printed.output);
}

namespace {

// A request for the text "long enough text" with these options, given as option=value pairs
// (their names as the request has them), or a switch alone ("dither", "italic", "strike",
// "lineBreaks", "compact").
CommandLine::PrintRequest RequestOf(const QStringList& arguments) {
    CommandLine::PrintRequest request;
    request.text = QStringLiteral("long enough text");
    request.textGiven = true;
    for (const QString& argument : arguments) {
        bool* flag = argument == u"dither"       ? &request.dither
                     : argument == u"italic"     ? &request.italic
                     : argument == u"strike"     ? &request.strike
                     : argument == u"lineBreaks" ? &request.lineBreaks
                     : argument == u"compact"    ? &request.compact
                                                 : nullptr;
        if (flag != nullptr) {
            *flag = true;
            continue;
        }
        const QString name = argument.section(u'=', 0, 0);
        const QString value = argument.section(u'=', 1);
        QString* field = name == "scheme"        ? &request.scheme
                         : name == "preset"      ? &request.preset
                         : name == "left"        ? &request.left
                         : name == "right"       ? &request.right
                         : name == "middle"      ? &request.middle
                         : name == "background"  ? &request.background
                         : name == "kind"        ? &request.kind
                         : name == "pattern"     ? &request.pattern
                         : name == "format"      ? &request.format
                         : name == "budget"      ? &request.budget
                         : name == "space"       ? &request.space
                         : name == "minContrast" ? &request.minContrast
                         : name == "flow"        ? &request.flow
                         : name == "depth"       ? &request.depth
                         : name == "stops"       ? &request.stops
                         : name == "css"         ? &request.css
                                                 : &request.text;
        *field = value;
    }
    return request;
}

// The first line marks the file as one of stop schemes. After it each line holds, between tabs, a
// name, the background, the pattern counted from 0 and the stops with their positions. "twin" is
// also the name of a designed scheme with other colours, so the output tells which of the two
// files was read.
const QByteArray StopSchemeLines = "tintlex stop schemes 1\n"
                                   "sunset\t102030\t2\tFF0000@0,FFA500@40,1E90FF@100\n"
                                   "twin\t000000\t0\tFF0000@0,00FF00@100\n";

// A data folder with a designed scheme "twin" (two colours from 0000FF to FFFF00) and these
// bytes as the stop scheme file: none when they are empty, a folder in its place for "<folder>".
void MakeDataFolder(const QString& folder, const QByteArray& stopFile) {
    // Callers pass the folder with a slash at its end, the form RunPrint and PlanPrint are given
    // as well.
    SchemeTable designed;
    // The second and third colours are the left and right ends, 0000FF and FFFF00, which the
    // look-up test spells out as options.
    designed.store(QStringLiteral("twin"),
                   {Color::fromRgb(0, 0, 0), Color::fromRgb(0, 0, 255), Color::fromRgb(255, 255, 0),
                    Color::fromRgb(127, 127, 127)},
                   TwoColor, 0);
    const DataPaths paths = DataPaths::in({}, folder);
    WriteBytes(paths.schemes, designed.toBytes());
    // A folder with the file's name exists but cannot be read as a file, which gives a read error
    // and not a missing file. QVERIFY returns from the function it stands in, so it needs a void
    // function, and a failure here leaves this helper but not the test that called it.
    if (stopFile == "<folder>") {
        QVERIFY(QDir().mkpath(paths.stopSchemes));
    } else if (!stopFile.isEmpty()) {
        WriteBytes(paths.stopSchemes, stopFile);
    }
}

} // namespace

// The pattern column is the plan's number, which counts from 0, while the --pattern option counts
// from 1. A scheme saved with 2 is therefore what a user would ask for with 3.
void TestPrintCommand::stopSchemePrintsItsGradient_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("stops"); // as the plan has them
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QString>("background");
    const QString sunset = QStringLiteral("FF0000@0,FFA500@40,1E90FF@100");
    QTest::newRow("as saved") << QStringList{"scheme=sunset"} << sunset << 2 << "102030";
    QTest::newRow("its name with spaces around")
        << QStringList{"scheme=  sunset "} << sunset << 2 << "102030";
    QTest::newRow("with --kind stops")
        << QStringList{"scheme=sunset", "kind=stops"} << sunset << 2 << "102030";
    // Pattern 1 on the command line becomes 0 in the plan and replaces the saved 2; the stops and
    // the background stay the scheme's.
    QTest::newRow("--pattern over its pattern")
        << QStringList{"scheme=sunset", "pattern=1"} << sunset << 0 << "102030";
    // A first stop without a position is placed at 0, and the last one keeps its 70: it is not
    // stretched to 100. The pattern and background still come from the scheme.
    QTest::newRow("--stops over its stops")
        << QStringList{"scheme=sunset", "stops=00FF00,FFFFFF@70"} << "00FF00@0,FFFFFF@70" << 2
        << "102030";
    // CSS gives stops only, so here too the scheme's pattern 2 and background 102030 remain.
    QTest::newRow("--css over its stops")
        << QStringList{"scheme=sunset", "css=red,blue"} << "FF0000@0,0000FF@100" << 2 << "102030";
    QTest::newRow("--background over its background")
        << QStringList{"scheme=sunset", "background=FFFFFF"} << sunset << 2 << "FFFFFF";
}

void TestPrintCommand::stopSchemePrintsItsGradient() {
    QFETCH(QStringList, options);
    QFETCH(QString, stops);
    QFETCH(int, pattern);
    QFETCH(QString, background);
    QTemporaryDir folder;
    const QString dataFolder = folder.path() + u'/';
    MakeDataFolder(dataFolder, StopSchemeLines);
    const CommandLine::PrintRequest request = RequestOf(options);
    // PlanPrint stops before any markup is made, so the settings can be looked at directly. It
    // returns either a PrintPlan or, for a refusal, the PrintResult that would have been printed.
    const auto planned = PlanPrint(request, dataFolder, {});
    // The refusal is tested for first, since std::get on the wrong alternative throws and would
    // hide the message.
    if (const auto* refused = std::get_if<PrintResult>(&planned)) {
        QFAIL(qPrintable(refused->error));
    }
    const GradientSettings& settings = std::get<PrintPlan>(planned).settings;
    QCOMPARE(StopsText(settings.stops), stops);
    QCOMPARE(settings.kind, Stops);
    QCOMPARE(static_cast<int>(settings.stopsMode()), pattern);
    // HashHexRgb writes a "#" before the six digits; mid(1) drops it to match the form the options
    // use.
    QCOMPARE(HashHexRgb(settings.colors[SlotBackground]).mid(1), background);
    // It prints as those stops given on the command line.
    const PrintResult printed = RunPrint(request, dataFolder, {});
    QCOMPARE(printed.status, 0);
    // The plan's pattern goes back to the option's counting with the + 1: the saved 2 is passed as
    // "pattern=3". The background is not passed; with no minimum contrast asked for, the outputs
    // are expected to be equal without it.
    const PrintResult given = RunPrint(
        RequestOf({"kind=stops", "stops=" + stops, "pattern=" + QString::number(pattern + 1)}),
        dataFolder, {});
    QCOMPARE(given.status, 0);
    // Without this check two empty outputs would compare equal and the test would pass on nothing.
    QVERIFY(!printed.output.isEmpty());
    QCOMPARE(printed.output, given.output);
}

void TestPrintCommand::schemeLookUpInBothFiles_data() {
    QTest::addColumn<QByteArray>("stopFile");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");    // in the error
    QTest::addColumn<QStringList>("sameAs"); // options that print the same, when it prints
    QTest::newRow("the designed scheme of a name first")
        << StopSchemeLines << QStringList{"scheme=twin"} << 0 << ""
        << QStringList{"left=0000FF", "right=FFFF00"};
    QTest::newRow("in neither file") << StopSchemeLines << QStringList{"scheme=none"} << 2
                                     << "no scheme named 'none' in " << QStringList{};
    QTest::newRow("no stop file") << QByteArray() << QStringList{"scheme=none"} << 2
                                  << "tintlex.pal or " << QStringList{};
    QTest::newRow("a line of the stop file that does not read")
        << QByteArray("tintlex stop schemes 1\nbad\tzzzzzz\t0\tFF0000@0,0000FF@100\n")
        << QStringList{"scheme=bad"} << 2
        << "tintlex-stops.txt (1 of its lines is not read as a scheme)" << QStringList{};
    QTest::newRow("a line as the README writes it")
        << QByteArray("tintlex stop schemes 1\nmine\t000000\t0\tFF0000,0000FF\n")
        << QStringList{"scheme=mine"} << 0 << ""
        << QStringList{"kind=stops", "stops=FF0000,0000FF", "pattern=1", "background=000000"};
    QTest::newRow("a stop file of another program")
        << QByteArray("sunset 102030 2\n") << QStringList{"scheme=sunset"} << 1
        << "tintlex-stops.txt: not a file of stop schemes" << QStringList{};
    QTest::newRow("a folder in the stop file's place")
        << QByteArray("<folder>") << QStringList{"scheme=sunset"} << 1
        << "tintlex-stops.txt: " << QStringList{};
    QTest::newRow("another kind with a stop scheme")
        << StopSchemeLines << QStringList{"scheme=sunset", "kind=three"} << 2
        << "--kind three: the scheme 'sunset' is a gradient of colour stops" << QStringList{};
    // On its dark background the stops' lightness moves until every character reads.
    QTest::newRow("a contrast with a stop scheme")
        << StopSchemeLines << QStringList{"scheme=sunset", "minContrast=4.5"} << 0 << ""
        << QStringList{"kind=stops", "stops=FF0000@0,FFA500@40,1E90FF@100", "pattern=3",
                       "background=102030", "minContrast=4.5"};
    QTest::newRow("a pattern beyond the stops' patterns")
        << StopSchemeLines << QStringList{"scheme=sunset", "pattern=4"} << 2 << "1 to 3"
        << QStringList{};
}

void TestPrintCommand::schemeLookUpInBothFiles() {
    QFETCH(QByteArray, stopFile);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QStringList, sameAs);
    QTemporaryDir folder;
    const QString dataFolder = folder.path() + u'/';
    MakeDataFolder(dataFolder, stopFile);
    const PrintResult result = RunPrint(RequestOf(options), dataFolder, {});
    QCOMPARE(result.status, status);
    // A refusal must leave the output empty, so that a script which ignores the status does not
    // take half a result for markup.
    if (status != 0) {
        QVERIFY(result.output.isEmpty());
        QVERIFY2(result.error.contains(message), qPrintable(result.error));
        return;
    }
    // The second request reads from the same folder but names no scheme, so an equal output shows
    // that the scheme was turned into exactly these options.
    const PrintResult same = RunPrint(RequestOf(sameAs), dataFolder, {});
    QCOMPARE(same.status, 0);
    QCOMPARE(result.output, same.output);
}

namespace {

// What a preset stands for, spelled as the options a user would type.
QStringList OptionsOf(const PresetRow& preset) {
    const auto hex = [](Color color) { return HashHexRgb(color).mid(1); };
    QStringList options = {u"kind="_qs + QString::fromUtf16(KindOf(preset.kind).name),
                           u"pattern="_qs + QString::number(preset.pattern + 1)};
    if (preset.kind == Stops) {
        std::vector<ColorStop> stops(preset.stops.begin(), preset.stops.end());
        options << u"stops="_qs + StopsText(stops);
    } else {
        options << u"left="_qs + hex(preset.left) << u"right="_qs + hex(preset.right);
        if (UsesMiddle(preset.kind)) {
            options << u"middle="_qs + hex(preset.middle);
        }
    }
    options << u"background="_qs + hex(preset.background);
    return options;
}

// The markup (or the refusal) for a request, with the format and a decoration that show the
// background and every colour.
PrintResult Printed(QStringList options) {
    // The list is taken by value, so the format added here does not show up in the caller's
    // options.
    options << u"format=span"_qs;
    // A new empty folder for each call means that no saved scheme can take part in the result.
    QTemporaryDir folder;
    return RunPrint(RequestOf(options), folder.path() + u'/', {});
}

} // namespace

void TestPrintCommand::presetPrintsAsItsOwnOptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("options");
    for (const PresetRow& preset : Presets) {
        const QString name = QString::fromUtf16(preset.name);
        QTest::newRow(qPrintable(name)) << name << OptionsOf(preset);
    }
    // As a user reads it in the manual.
    QTest::newRow("rainbow, spelled out")
        << "rainbow"
        << QStringList{"kind=stops", "pattern=1",
                       "stops=FF0000@0,FF8C00@20,FFE000@40,00C040@60,3D8BFF@80,A855FF@100"};
    QTest::newRow("fire, spelled out")
        << "fire"
        << QStringList{"kind=three", "pattern=1", "left=FF2A00", "middle=FF6000", "right=FFE040"};
}

void TestPrintCommand::presetPrintsAsItsOwnOptions() {
    QFETCH(QString, name);
    QFETCH(QStringList, options);
    const PrintResult preset = Printed({u"preset="_qs + name});
    const PrintResult spelled = Printed(options);
    // The errors are compared before the statuses, so a failure shows the refusal's text and not
    // just a number.
    QCOMPARE(preset.error, QString());
    QCOMPARE(spelled.error, QString());
    QCOMPARE(preset.status, 0);
    QVERIFY(!preset.output.isEmpty());
    QCOMPARE(preset.output, spelled.output);
    // The minimum contrast reads the background: the preset's where it has one.
    const PrintResult presetReadable = Printed({u"preset="_qs + name, u"minContrast=4.5"_qs});
    // The option is appended to the fetched list itself, which is fine here because the list is
    // not used again afterwards.
    const PrintResult spelledReadable = Printed(options << u"minContrast=4.5"_qs);
    // The two statuses are compared with each other and not with 0, so the row does not depend on
    // whether this contrast can be reached on the preset's background.
    QCOMPARE(presetReadable.status, spelledReadable.status);
    QCOMPARE(presetReadable.output, spelledReadable.output);
}

void TestPrintCommand::optionsGivenWinOverThePreset_data() {
    QTest::addColumn<QStringList>("withPreset");
    QTest::addColumn<QStringList>("spelled");
    const QStringList fire = {"kind=three", "left=FF2A00", "middle=FF6000", "right=FFE040"};
    QTest::newRow("--pattern") << QStringList{"preset=fire", "pattern=4"}
                               << fire + QStringList{"pattern=4"};
    QTest::newRow("--left") << QStringList{"preset=fire", "left=112233"}
                            << QStringList{"kind=three", "left=112233", "middle=FF6000",
                                           "right=FFE040"};
    QTest::newRow("--kind two keeps its ends")
        << QStringList{"preset=fire", "kind=two"}
        << QStringList{"kind=two", "left=FF2A00", "right=FFE040"};
    // The background shows in the colours the contrast check leaves.
    QTest::newRow("--background") << QStringList{"preset=neon", "background=FFFFFF",
                                                 "minContrast=3"}
                                  << QStringList{"kind=alternate", "pattern=4",
                                                 "left=FF10F0",    "right=00FFFF",
                                                 "middle=39FF14",  "background=FFFFFF",
                                                 "minContrast=3"};
    QTest::newRow("--stops") << QStringList{"preset=rainbow", "stops=000000,FFFFFF"}
                             << QStringList{"kind=stops", "stops=000000,FFFFFF"};
    QTest::newRow("--css") << QStringList{"preset=pastel", "css=red, blue"}
                           << QStringList{"kind=stops", "stops=FF0000,0000FF", "background=2B2B2B"};
    QTest::newRow("--kind stops with its own stops")
        << QStringList{"preset=ocean", "kind=stops", "stops=004E92,FFFFFF"}
        << QStringList{"kind=stops", "stops=004E92,FFFFFF"};
}

void TestPrintCommand::optionsGivenWinOverThePreset() {
    QFETCH(QStringList, withPreset);
    QFETCH(QStringList, spelled);
    const PrintResult preset = Printed(withPreset);
    const PrintResult options = Printed(spelled);
    QCOMPARE(preset.error, QString());
    // Equal statuses are enough here, as a contrast that is asked for may end in something other
    // than plain success on both sides.
    QCOMPARE(preset.status, options.status);
    QVERIFY(!preset.output.isEmpty());
    QCOMPARE(preset.output, options.output);
}

void TestPrintCommand::presetRefusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown") << QStringList{"preset=rainbo"}
                             << "--preset is " + PresetNameList() +
                                    ", not 'rainbo': did you mean rainbow? (see tintlex --help)";
    QTest::newRow("with a scheme") << QStringList{"preset=fire", "scheme=twin"}
                                   << "--preset and --scheme both give the colours: one of them";
    QTest::newRow("stops to another kind")
        << QStringList{"preset=rainbow", "kind=two"}
        << "--kind two: the preset 'rainbow' is a gradient of colour stops";
    QTest::newRow("a pattern outside the kind")
        << QStringList{"preset=ocean", "pattern=4"} << "--pattern for this kind is 1 to 3, not '4'";
}

void TestPrintCommand::presetRefusals() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const PrintResult result = Printed(arguments);
    QCOMPARE(result.status, 2);
    QVERIFY(result.output.isEmpty());
    QCOMPARE(result.error, message);
}

void TestPrintCommand::stopsTakeTheMinimumContrast_data() {
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("flow");
    QTest::newRow("on white") << "FFFFFF"
                              << "text";
    QTest::newRow("on black, down a block") << "000000"
                                            << "down";
    QTest::newRow("on white, line by line") << "FFFFFF"
                                            << "line";
}

void TestPrintCommand::stopsTakeTheMinimumContrast() {
    // --min-contrast moves every stop's lightness: each character has the ratio asked for.
    QFETCH(QString, background);
    QFETCH(QString, flow);
    CommandLine::PrintRequest request = RequestOf(
        {"kind=stops", "stops=FFFF00,00FFFF@30,808080,0000FF", u"background="_qs + background,
         "minContrast=4.5", "format=bbcode", u"flow="_qs + flow});
    request.text = QStringLiteral("readable stops\non two lines");
    QTemporaryDir folder;
    const PrintResult printed = RunPrint(request, folder.path() + u'/', {});
    QCOMPARE(printed.status, 0);
    const auto shown = test::ReadBBCode(QString::fromUtf8(printed.output));
    QVERIFY(shown.has_value());
    QCOMPARE(shown->size(), std::size_t(26));
    std::vector<Color> colors;
    for (const test::Shown& character : *shown) {
        colors.push_back(character.color);
    }
    const ContrastReport report = LowestContrast(colors, *ColorFromSixHexDigits(background));
    QVERIFY2(report.lowest >= 4.5, qPrintable(QString::number(report.lowest)));
}

void TestPrintCommand::minContrastKeepsAnEndThatReads_data() {
    QTest::addColumn<QString>("flow");
    QTest::newRow("the whole text") << "text";
    QTest::newRow("down a block") << "down";
}

void TestPrintCommand::minContrastKeepsAnEndThatReads() {
    // Orange is 9 : 1 on black: it is written as given, and the black end is lightened into a
    // dark orange rather than a grey.
    QFETCH(QString, flow);
    CommandLine::PrintRequest request =
        RequestOf({"left=000000", "right=FF8800", "background=000000", "minContrast=4.5",
                   "format=bbcode", u"flow="_qs + flow});
    request.text = QStringLiteral("orange end\nkept as given");
    const PrintResult printed = RunPrint(request, QString(), {});
    QCOMPARE(printed.status, 0);
    const auto shown = test::ReadBBCode(QString::fromUtf8(printed.output));
    QVERIFY(shown.has_value());
    QCOMPARE(shown->back().color, Color::fromRgb(0xFF, 0x88, 0x00));
    const Rgb first = SplitRgb(shown->front().color);
    QVERIFY2(first.red > first.green && first.green > first.blue,
             qPrintable(HashHexRgb(shown->front().color)));
}

// A row fills either "same", to be compared with a designed kind from FF0000 to 0000FF, or
// "colors", one per character. In the row with hsl decreasing hue, red counts as 360 degrees and
// blue as 240, so the five characters have the hues 360, 330, 300, 270 and 240, which are FF0000,
// FF0080, FF00FF, 8000FF and 0000FF.
void TestPrintCommand::stopsPrint_data() {
    QTest::addColumn<QString>("stops");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("space");
    QTest::addColumn<QString>("same"); // the same output as this kind from red to blue, or ""
    QTest::addColumn<QString>("colors");
    // Stops at the ends are the two-colour kind, pattern for pattern.
    QTest::newRow("two at the ends") << "FF0000,0000FF"
                                     << ""
                                     << ""
                                     << "two"
                                     << "";
    QTest::newRow("two at the ends, hue up, perceptual") << "FF0000@0,0000FF@100"
                                                         << "3"
                                                         << "perceptual"
                                                         << "two"
                                                         << "";
    // Five characters at 0, 25, 50, 75 and 100 %.
    QTest::newRow("a hard edge") << "FF0000,FF0000@50,0000FF@50,0000FF"
                                 << ""
                                 << ""
                                 << ""
                                 << "FF0000 FF0000 0000FF 0000FF 0000FF";
    // CSS text instead of stops ("css:" before it).
    QTest::newRow("css: a gradient with a hard edge")
        << "css:linear-gradient(to right, red 50%, blue 50%)"
        << ""
        << ""
        << ""
        << "FF0000 FF0000 0000FF 0000FF 0000FF";
    QTest::newRow("css: named colours at the ends") << "css:red, blue"
                                                    << ""
                                                    << ""
                                                    << "two"
                                                    << "";
    // A mixing clause chooses the pattern and the colour space: the two-colour kind's hue down
    // in sRGB and perceptually.
    QTest::newRow("css: in hsl decreasing hue")
        << "css:linear-gradient(in hsl decreasing hue, red, blue)"
        << ""
        << ""
        << ""
        << "FF0000 FF0080 FF00FF 8000FF 0000FF";
    QTest::newRow("css: in oklch decreasing hue")
        << "css:linear-gradient(90deg in oklch decreasing hue, #ff8080, #4060ff)"
        << ""
        << ""
        << ""
        << "FF8080 EE69A7 CA5ED1 945BF3 4060FF";
}

void TestPrintCommand::stopsPrint() {
    QFETCH(QString, stops);
    QFETCH(QString, pattern);
    QFETCH(QString, space);
    QFETCH(QString, same);
    QFETCH(QString, colors);
    CommandLine::PrintRequest request;
    // Five characters fall on 0, 25, 50, 75 and 100 %. With the hard edge at 50 % the third one
    // stands on both middle stops and takes the later, 0000FF.
    request.text = QStringLiteral("abcde");
    request.textGiven = true;
    request.kind = QStringLiteral("stops");
    (stops.startsWith(u"css:") ? request.css : request.stops) =
        stops.startsWith(u"css:") ? stops.mid(4) : stops;
    // An empty pattern or space counts as not given. That matters for the rows whose CSS has an
    // "in ..." clause, because the clause and an explicit --space are refused together.
    request.pattern = pattern;
    request.space = space;
    request.format = QStringLiteral("bbcode");
    QTemporaryDir folder;
    const PrintResult printed = RunPrint(request, folder.path() + u'/', {});
    QCOMPARE(printed.status, 0);
    if (!same.isEmpty()) {
        // The copy keeps the text, format, pattern and space. The stops and the CSS have to be
        // cleared, since both are refused beside a kind other than stops.
        CommandLine::PrintRequest designed = request;
        designed.kind = same;
        designed.stops.clear();
        designed.css.clear();
        designed.left = QStringLiteral("FF0000");
        designed.right = QStringLiteral("0000FF");
        QCOMPARE(printed.output, RunPrint(designed, folder.path() + u'/', {}).output);
    } else {
        // The markup is read back into characters with their colours, so the check does not depend
        // on how the tags are written. The reader returns no value when it cannot read the markup.
        const auto shown = test::ReadBBCode(QString::fromUtf8(printed.output));
        QVERIFY(shown.has_value());
        QStringList seen;
        for (const test::Shown& character : *shown) {
            seen << HashHexRgb(character.color).mid(1);
        }
        QCOMPARE(seen.join(u' '), colors);
    }
}

void TestPrintCommand::printCssWritesTheGradient_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("css"); // or the start of the message
    QTest::newRow("css read and written")
        << QStringList{"css=linear-gradient(90deg, red, #0f0 40%, rgb(0 0 255))"}
        << "linear-gradient(90deg, #ff0000 0%, #00ff00 40%, #0000ff 100%)";
    QTest::newRow("stops") << QStringList{"kind=stops", "stops=112233,445566@12.5,778899"}
                           << "linear-gradient(90deg, #112233 0%, #445566 12.5%, #778899 100%)";
    QTest::newRow("the three-colour kind")
        << QStringList{"kind=three", "left=FF0000", "middle=00FF00", "right=0000FF"}
        << "linear-gradient(90deg, #ff0000 0%, #00ff00 50%, #0000ff 100%)";
    QTest::newRow("alternating") << QStringList{"kind=alternate"} << "--print-css: alternating";
    QTest::newRow("perceptual: in oklab")
        << QStringList{"left=FF0000", "right=0000FF", "space=perceptual"}
        << "linear-gradient(90deg in oklab, #ff0000 0%, #0000ff 100%)";
    QTest::newRow("hue down: in hsl")
        << QStringList{"left=FF0000", "right=0000FF", "pattern=2"}
        << "linear-gradient(90deg in hsl decreasing hue, #ff0000 0%, #0000ff 100%)";
    QTest::newRow("three colours, both halves hue down")
        << QStringList{"kind=three", "left=FF0000", "middle=00FF00", "right=0000FF", "pattern=5"}
        << "linear-gradient(90deg in hsl decreasing hue, #ff0000 0%, #00ff00 50%, #0000ff 100%)";
    QTest::newRow("stops, perceptual hue down: in oklch")
        << QStringList{"kind=stops", "stops=FF8080,4060FF", "pattern=2", "space=perceptual"}
        << "linear-gradient(90deg in oklch decreasing hue, #ff8080 0%, #4060ff 100%)";
    QTest::newRow("css clause read and written")
        << QStringList{"css=linear-gradient(in oklch decreasing hue, #ff8080, #4060ff)"}
        << "linear-gradient(90deg in oklch decreasing hue, #ff8080 0%, #4060ff 100%)";
    QTest::newRow("three colours, halves unlike")
        << QStringList{"kind=three", "pattern=2"} << "--print-css: CSS mixes a whole gradient";
    QTest::newRow("a hue from a grey") << QStringList{"left=808080", "right=0000FF", "pattern=3"}
                                       << "--print-css: #808080 has no hue of its own";
    QTest::newRow("a hue beyond sRGB")
        << QStringList{"left=FF8080", "right=4060FF", "pattern=3", "space=perceptual"}
        << "--print-css: mixed 'in oklch increasing hue', a browser's colors differ";
}

void TestPrintCommand::printCssWritesTheGradient() {
    // No text is read: what is printed is the gradient.
    QFETCH(QStringList, arguments);
    QFETCH(QString, css);
    CommandLine::PrintRequest request;
    // Neither the text nor textGiven is set, and the input is empty as well: a request for CSS
    // must not fail for want of a text.
    request.printCss = true;
    for (const QString& argument : arguments) {
        // As in RequestOf, the split is at the first equals sign. Here the last arm is the
        // pattern, so a name that is not listed sets that field.
        const QString name = argument.section(u'=', 0, 0);
        const QString value = argument.section(u'=', 1);
        (name == "css"      ? request.css
         : name == "kind"   ? request.kind
         : name == "stops"  ? request.stops
         : name == "left"   ? request.left
         : name == "middle" ? request.middle
         : name == "right"  ? request.right
         : name == "space"  ? request.space
                            : request.pattern) = value;
    }
    QTemporaryDir folder;
    const PrintResult result = RunPrint(request, folder.path() + u'/', {});
    // The expected text itself says which case the row is, as a gradient starts with
    // "linear-gradient" and a refusal with an option's name.
    if (css.startsWith(u"--")) {
        QCOMPARE(result.status, 2);
        QVERIFY2(result.error.startsWith(css), qPrintable(result.error));
    } else {
        QCOMPARE(result.status, 0);
        // The gradient is followed by exactly one line break, and nothing else may be in the
        // output.
        QCOMPARE(QString::fromUtf8(result.output), css + u'\n');
    }
}

void TestPrintCommand::printRefusesBadInput_data() {
    QTest::addColumn<QStringList>("arguments"); // option=value pairs, as the request holds them
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown scheme") << QStringList{"scheme=nothing"} << "no scheme named";
    QTest::newRow("colour of five digits") << QStringList{"left=12345"} << "six hexadecimal";
    QTest::newRow("colour not opaque") << QStringList{"right=#FF000080"} << "six hexadecimal";
    QTest::newRow("colour of no name") << QStringList{"right=redd"} << "see tintlex --help";
    QTest::newRow("pattern outside its kind") << QStringList{"kind=two", "pattern=4"} << "1 to 3";
    // Patterns count from 1, as the window numbers them; a 0 from an older script is told so.
    QTest::newRow("pattern 0") << QStringList{"kind=two", "pattern=0"}
                               << "1 to 3, not '0' (patterns count from 1, as in the window";
    QTest::newRow("pattern 0 of three colours")
        << QStringList{"kind=three", "pattern=0"} << "1 to 9, not '0'";
    QTest::newRow("unknown kind") << QStringList{"kind=four"} << "two, three, alternate or stops";
    QTest::newRow("unknown format") << QStringList{"format=rtf"} << "--format";
    QTest::newRow("unknown budget") << QStringList{"budget=twitter"} << "--budget";
    QTest::newRow("unknown space") << QStringList{"space=lab"} << "--space";
    QTest::newRow("contrast beyond 21") << QStringList{"minContrast=30"} << "--min-contrast";
    QTest::newRow("contrast not a number") << QStringList{"minContrast=nan"} << "--min-contrast";
    QTest::newRow("contrast infinite") << QStringList{"minContrast=inf"} << "--min-contrast";
    QTest::newRow("budget of none") << QStringList{"budget=0"} << "from 1 to 1000000";
    QTest::newRow("budget below none") << QStringList{"budget=-5"} << "from 1 to 1000000";
    QTest::newRow("budget above the most") << QStringList{"budget=1000001"} << "from 1 to 1000000";
    QTest::newRow("text with a NUL") << QStringList{u"text=ab\u0000cd"_qs} << "NUL";
    QTest::newRow("unknown flow") << QStringList{"flow=spiral"} << "--flow is text, line";
    QTest::newRow("unknown depth") << QStringList{"format=ansi", "depth=8"} << "--depth is auto";
    QTest::newRow("depth without ansi")
        << QStringList{"format=bbcode", "depth=256"} << "--depth goes with --format ansi";
    QTest::newRow("budget with a flow by lines")
        << QStringList{"flow=line", "budget=discord"} << "--budget goes with --flow text";
    QTest::newRow("dither without ansi")
        << QStringList{"format=bbcode", "dither"} << "--dither goes with a format of few colours";
    QTest::newRow("discord's budget with another format")
        << QStringList{"format=bbcode", "budget=discord"}
        << "--budget discord goes with --format discord";
    QTest::newRow("stops without their kind")
        << QStringList{"stops=FF0000,0000FF"} << "--stops goes with --kind stops";
    QTest::newRow("the stops kind without stops")
        << QStringList{"kind=stops"} << "--kind stops needs --stops";
    QTest::newRow("one stop") << QStringList{"kind=stops", "stops=FF0000"} << "2 to 16 stops";
    QTest::newRow("a stop pattern beyond 2")
        << QStringList{"kind=stops", "stops=FF0000,0000FF", "pattern=4"} << "1 to 3";
    QTest::newRow("css and stops") << QStringList{"css=red,blue", "stops=FF0000,0000FF"}
                                   << "--css and --stops both give stops";
    QTest::newRow("css with another kind")
        << QStringList{"css=red,blue", "kind=three"} << "--css goes with --kind stops";
    QTest::newRow("a css angle") << QStringList{"css=linear-gradient(45deg, red, blue)"}
                                 << "--css: '45deg' does not run along the text";
    QTest::newRow("a css clause and --space")
        << QStringList{"css=linear-gradient(in oklab, red, blue)", "space=perceptual"}
        << "--css chooses the pattern and --space with 'in oklab'";
    QTest::newRow("a css clause unlike our colours")
        << QStringList{"css=linear-gradient(in hsl increasing hue, grey, blue)"}
        << "--css: #808080 has no hue of its own";
    QTest::newRow("a decoration the format does not show")
        << QStringList{"format=discord", "italic"} << "--italic does not show in discord";
    // Clients show ^^ as a character: IRC has no strike-through that shows.
    QTest::newRow("strike-through in irc")
        << QStringList{"format=irc", "strike"} << "--strike does not show in irc";
    // One element per line makes the text vertical wherever a line break shows.
    for (const char* format :
         {"bbcode", "ampersand", "minimessage", "ansi", "ansi256", "ansi16", "ampersand-x",
          "section-x", "discord", "irc", "bedrock", "minimessage-gradient"}) {
        QTest::addRow("line breaks in %s", format)
            << QStringList{u"format="_qs + QLatin1String(format), "lineBreaks"}
            << u"--line-breaks shows in %1 as a line break after every character"_qs.arg(
                   QLatin1String(format));
    }
}

void TestPrintCommand::printRefusesBadInput() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const CommandLine::PrintRequest request = RequestOf(arguments);
    QTemporaryDir folder;
    const PrintResult result = RunPrint(request, folder.path() + u'/', {});
    // Mistakes in the request end with status 2, whichever option they are in; status 1 is left to
    // files and output that fail.
    QCOMPARE(result.status, 2);
    QVERIFY(result.output.isEmpty());
    QVERIFY2(result.error.contains(message), qPrintable(result.error));
}

void TestPrintCommand::shortTextIsColoured_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("input"); // standard input, through the real program
    QTest::addColumn<QStringList>("colors");
    const QStringList stops = {"kind=stops", "stops=FF0000,00FF00,0000FF"};
    QTest::newRow("one character: the left colour")
        << QStringList{"text=H"} << "" << QStringList{"FF0000"};
    QTest::newRow("two: left then right")
        << QStringList{"text=Hi"} << "" << QStringList{"FF0000", "0000FF"};
    QTest::newRow("three colours, two characters")
        << QStringList{"kind=three", "text=Hi"} << "" << QStringList{"FF0000", "0000FF"};
    QTest::newRow("four characters of the three-colour kind")
        << QStringList{"kind=three", "text=abcd"} << ""
        << QStringList{"FF0000", "808000", "008080", "0000FF"};
    QTest::newRow("an alternation of two")
        << QStringList{"kind=alternate", "text=Hi"} << "" << QStringList{"FF0000", "0000FF"};
    QTest::newRow("stops, one: the first stop")
        << stops + QStringList{"text=H"} << "" << QStringList{"FF0000"};
    QTest::newRow("stops, two: their ends")
        << stops + QStringList{"text=Hi"} << "" << QStringList{"FF0000", "0000FF"};
    QTest::newRow("an empty text: nothing") << QStringList{"text="} << "" << QStringList{};
    QTest::newRow("standard input of two")
        << QStringList{} << "Hi" << QStringList{"FF0000", "0000FF"};
    QTest::newRow("line flow: an alternation of two")
        << QStringList{"kind=alternate", "flow=line"} << "Hi\nabc"
        << QStringList{"FF0000", "0000FF", "FF0000", "0000FF", "FF0000"};
}

void TestPrintCommand::shortTextIsColoured() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, input);
    QFETCH(QStringList, colors);
    arguments << "format=bbcode"
              << "left=FF0000"
              << "right=0000FF"
              << "middle=00FF00";
    QTemporaryDir folder;
    QByteArray output;
    if (input.isEmpty()) {
        CommandLine::PrintRequest request = RequestOf(arguments);
        const PrintResult result = RunPrint(request, folder.path() + u'/', {});
        QCOMPARE(result.status, 0);
        QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
        output = result.output;
    } else {
        QStringList options = {"--print", "--data-dir", folder.path()};
        for (const QString& argument : arguments) {
            options << u"--"_qs + argument.section(u'=', 0, 0) << argument.section(u'=', 1);
        }
        const Run run = RunProgram(options, input.toUtf8());
        QCOMPARE(run.status, 0);
        QVERIFY2(run.error.isEmpty(), run.error.constData());
        output = run.output;
    }
    QStringList written;
    const QRegularExpression code(QStringLiteral("\\[color=#([0-9A-F]{6})\\]"));
    for (auto match = code.globalMatch(QString::fromUtf8(output)); match.hasNext();) {
        written << match.next().captured(1);
    }
    QCOMPARE(written, colors);
}

void TestPrintCommand::namesAndColoursAsPeopleWriteThem_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("sameAs"); // as the tables and RRGGBB spell them
    QTest::newRow("a CSS name") << QStringList{"left=red"} << QStringList{"left=FF0000"};
    QTest::newRow("#rgb") << QStringList{"left=#f00"} << QStringList{"left=FF0000"};
    QTest::newRow("rgb without #") << QStringList{"left=F00"} << QStringList{"left=FF0000"};
    QTest::newRow("#RRGGBB") << QStringList{"right=#00ff00"} << QStringList{"right=00FF00"};
    QTest::newRow("rgb()") << QStringList{"middle=rgb(0 0 255)", "kind=three"}
                           << QStringList{"middle=0000FF", "kind=three"};
    QTest::newRow("hsl()") << QStringList{"background=hsl(120, 100%, 50%)"}
                           << QStringList{"background=00FF00"};
    QTest::newRow("oklch()") << QStringList{"left=oklch(62.8% 0.2577 29.23)"}
                             << QStringList{"left=FF0000"};
    QTest::newRow("stops as CSS colours")
        << QStringList{"kind=stops", "stops=red, rgb(0,255,0)@40 ,#00f"}
        << QStringList{"kind=stops", "stops=FF0000,00FF00@40,0000FF"};
    QTest::newRow("a preset in capitals")
        << QStringList{"preset=FIRE"} << QStringList{"preset=fire"};
    QTest::newRow("a preset by its English label")
        << QStringList{"preset=Fire"} << QStringList{"preset=fire"};
    QTest::newRow("a preset by its Japanese label")
        << QStringList{"preset=炎"} << QStringList{"preset=fire"};
    QTest::newRow("a format in capitals")
        << QStringList{"format=ANSI"} << QStringList{"format=ansi"};
    QTest::newRow("a format by its label")
        << QStringList{"format=HTML span"} << QStringList{"format=span"};
    QTest::newRow("a format's label in any case")
        << QStringList{"format=bbcode"} << QStringList{"format=BBCode"};
    QTest::newRow("a kind") << QStringList{"kind=Three"} << QStringList{"kind=three"};
    QTest::newRow("a flow") << QStringList{"flow=DOWN"} << QStringList{"flow=down"};
    QTest::newRow("a space") << QStringList{"space=Perceptual"} << QStringList{"space=perceptual"};
    QTest::newRow("a destination") << QStringList{"budget=PHPBB-Signature", "text=abc"}
                                   << QStringList{"budget=phpbb-signature", "text=abc"};
    QTest::newRow("a depth") << QStringList{"format=ansi", "depth=AUTO"}
                             << QStringList{"format=ansi", "depth=auto"};
}

void TestPrintCommand::namesAndColoursAsPeopleWriteThem() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, sameAs);
    QTemporaryDir folder;
    const PrintResult written = RunPrint(RequestOf(arguments), folder.path() + u'/', {});
    QVERIFY2(written.status == 0, qPrintable(written.error));
    const PrintResult expected = RunPrint(RequestOf(sameAs), folder.path() + u'/', {});
    QVERIFY2(expected.status == 0, qPrintable(expected.error));
    QCOMPARE(written.output, expected.output);
}

void TestPrintCommand::unknownNameSuggestsTheNearest_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("ending"); // of the one line of the refusal
    const QString help = QStringLiteral(" (see tintlex --help)");
    QTest::newRow("a preset") << QStringList{"preset=fier"} << ": did you mean fire?" + help;
    QTest::newRow("a format") << QStringList{"format=bbcod"} << ": did you mean bbcode?" + help;
    QTest::newRow("a flow") << QStringList{"flow=diagnal"} << ": did you mean diagonal?" + help;
    QTest::newRow("a kind") << QStringList{"kind=tree"} << ": did you mean three?" + help;
    QTest::newRow("a space") << QStringList{"space=perceptul"}
                             << ": did you mean perceptual?" + help;
    QTest::newRow("nothing near") << QStringList{"preset=xyzzy"} << "not 'xyzzy'" + help;
}

void TestPrintCommand::unknownNameSuggestsTheNearest() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, ending);
    QTemporaryDir folder;
    const PrintResult refused = RunPrint(RequestOf(arguments), folder.path() + u'/', {});
    QCOMPARE(refused.status, 2);
    QVERIFY(refused.output.isEmpty());
    QVERIFY2(refused.error.endsWith(ending), qPrintable(refused.error));
    QVERIFY(!refused.error.contains(u'\n'));
}

void TestPrintCommand::filesAreReadInOrder_data() {
    QTest::addColumn<QStringList>("files"); // a, b: files holding "Hello\n" and "World"; -: the
                                            // standard input, "Mid\n"; missing: no such file
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::newRow("two files") << QStringList{"a", "b"} << QStringList{} << 0;
    QTest::newRow("standard input between")
        << QStringList{"a", "-", "b"} << QStringList{"--flow", "line"} << 0;
    QTest::newRow("a file missing: the others, status 1")
        << QStringList{"a", "missing", "b"} << QStringList{"--flow", "diagonal"} << 1;
}

void TestPrintCommand::filesAreReadInOrder() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QTemporaryDir folder;
    const QMap<QString, QByteArray> texts = {{"a", "Hello\n"}, {"b", "World"}, {"-", "Mid\n"}};
    WriteBytes(folder.filePath("a"), texts["a"]);
    WriteBytes(folder.filePath("b"), texts["b"]);
    const QStringList common = QStringList{"--print", "-f",   "bbcode",     "-l",         "red",
                                           "-r",      "blue", "--data-dir", folder.path()} +
                               options;
    QStringList arguments = common;
    QByteArray expected;
    for (const QString& file : files) {
        arguments << "--file" << (file == u"-" ? file : folder.filePath(file));
        if (texts.contains(file)) {
            // Each file as its own standard input prints it.
            const Run alone = RunProgram(common, texts[file]);
            QCOMPARE(alone.status, 0);
            expected += alone.output;
        }
    }
    const Run run = RunProgram(arguments, texts["-"]);
    QCOMPARE(run.status, status);
    QCOMPARE(run.output, expected);
    if (status == 1) {
        QVERIFY2(run.error.startsWith("tintlex: " + folder.filePath("missing").toUtf8() + ": "),
                 run.error.constData());
    } else {
        QVERIFY2(run.error.isEmpty(), run.error.constData());
    }
}

void TestPrintCommand::outputEndsAsTheInputDid_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input"); // the text, ending in `ending`
    QTest::addColumn<QByteArray>("ending");
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("argument"); // the text as an argument, not standard input
    QTest::newRow("font through a pipe")
        << QStringList{} << QByteArray("Hello\n") << QByteArray("\n") << false << false;
    QTest::newRow("ansi through a pipe") << QStringList{"--format", "ansi"} << QByteArray("Hello\n")
                                         << QByteArray("\n") << false << false;
    QTest::newRow("CR LF kept") << QStringList{"--format", "ansi"} << QByteArray("Hello\r\n")
                                << QByteArray("\r\n") << false << false;
    QTest::newRow("no line end, none written")
        << QStringList{"--format", "ansi"} << QByteArray("Hello") << QByteArray() << false << false;
    QTest::newRow("irc") << QStringList{"--format", "irc"} << QByteArray("Hi\n") << QByteArray("\n")
                         << false << false;
    QTest::newRow("discord") << QStringList{"--format", "discord"} << QByteArray("a\nb\n")
                             << QByteArray("\n") << false << false;
    QTest::newRow("an empty line")
        << QStringList{} << QByteArray("\n") << QByteArray("\n") << false << false;
    QTest::newRow("a terminal: one line end, not two")
        << QStringList{} << QByteArray("Hello\n") << QByteArray("\n") << true << false;
    QTest::newRow("a terminal without colour")
        << QStringList{"--format", "font"} << QByteArray("Hello\n") << QByteArray("\n") << true
        << false;
    QTest::newRow("a text argument on a terminal ends its line")
        << QStringList{} << QByteArray("Hello") << QByteArray("\n") << true << true;
    QTest::newRow("a text argument through a pipe: the markup alone")
        << QStringList{} << QByteArray("Hello") << QByteArray() << false << true;
}

void TestPrintCommand::outputEndsAsTheInputDid() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, ending);
    QFETCH(bool, terminal);
    QFETCH(bool, argument);
    QTemporaryDir folder;
    const QStringList common =
        QStringList{"--print", "--data-dir", folder.path(), "--left", "FF0000"} + options;
    const std::vector<EnvironmentChange> environment = {{"TERM", "xterm"},
                                                        {"COLORTERM", "truecolor"}};
    const QStringList arguments =
        argument ? common + QStringList{QString::fromUtf8(input)} : common;
    const QByteArray standardInput = argument ? QByteArray() : input;
    const Run printed = terminal ? RunOnTerminal(arguments, standardInput, environment)
                                 : RunProgram(arguments, standardInput);
    QCOMPARE(printed.status, 0);
    QVERIFY2(printed.error.isEmpty(), printed.error.constData());
    // The text's own output (from standard input without a line end), then the line end.
    const QByteArray text = argument ? input : input.chopped(ending.size());
    const Run alone =
        terminal ? RunOnTerminal(common, text, environment) : RunProgram(common, text);
    QCOMPARE(printed.output, alone.output + ending);
    QVERIFY(!alone.output.endsWith('\n'));
}

// These rows need the real program: a QString cannot carry bytes that are not valid UTF-8, so such
// input has to arrive through standard input or a shell.
void TestPrintCommand::printRefusesMalformedInput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("shell"); // a command line around the program, or none
    QTest::addColumn<QString>("message");
    const QStringList print = {"--print"};
    // The literal is in two pieces because a hexadecimal escape takes in all the hexadecimal
    // digits that follow; unbroken, the "bc" would become part of it. Bytes count from 0, so the
    // FF after the "a" is byte 1.
    QTest::newRow("invalid UTF-8 on standard input") << print
                                                     << QByteArray("a\xFF"
                                                                   "bc\n")
                                                     << ""
                                                     << "not UTF-8 text (byte 1)";
    // ED A0 80 would decode to U+D800, half of a surrogate pair, which UTF-8 does not allow. The
    // offset is that of the sequence's first byte, behind "ab".
    QTest::newRow("encoded lone surrogate on standard input") << print
                                                              << QByteArray("ab\xED\xA0\x80"
                                                                            "cd\n")
                                                              << ""
                                                              << "not UTF-8 text (byte 2)";
    // The length 6 is given because the constructor would otherwise stop at the NUL and send only
    // "ab".
    QTest::newRow("NUL on standard input") << print << QByteArray("ab\0cd\n", 6) << ""
                                           << "NUL";
    // The shell's printf turns \377 into the single byte FF and hands it over as a last argument.
    // QProcess could not do this, as it takes its arguments as QString. "$0" is the program and
    // "$@" the row's own arguments.
    QTest::newRow("invalid UTF-8 argument")
        << print << QByteArray() << "exec \"$0\" \"$@\" \"$(printf 'a\\377bc')\""
        << "not UTF-8";
    QTest::newRow("budget of none")
        << QStringList{"--print", "--budget", "0", "abc"} << QByteArray() << ""
        << "--budget";
}

void TestPrintCommand::printRefusesMalformedInput() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, shell);
    QFETCH(QString, message);
    const Run run = RunProgram(arguments, input, shell);
    QCOMPARE(run.status, 2);
    // The message is looked for in the raw bytes of standard error, which may hold more than this
    // one line.
    QVERIFY2(run.error.contains(message.toUtf8()), run.error.constData());
    QVERIFY(run.output.isEmpty());
}

void TestPrintCommand::inputAtTheMost_data() {
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    // The most read whole is MostWholeInput bytes, 8 MiB: exactly that is coloured, a byte
    // more is refused; a line of the line flow may be as long.
    const QByteArray most(MostWholeInput, 'a');
    QTest::newRow("text: exactly the most") << "text" << most << 0;
    QTest::newRow("text: exactly the most, ending in a line break")
        << "text" << QByteArray(MostWholeInput - 1, 'a') + '\n'
        << 0;
    QTest::newRow("text: a byte more") << "text" << most + 'a' << 2;
    QTest::newRow("down: a byte more") << "down" << most + '\n' << 2;
    QTest::newRow("line: a line of exactly the most") << "line" << most << 0;
    QTest::newRow("line: a line of exactly the most, then another") << "line" << most + "\nb\n"
                                                                    << 0;
}

void TestPrintCommand::inputAtTheMost() {
    QFETCH(QString, flow);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    // One grey, compact: the whole input in one run.
    const Run run = RunProgram({"--print", "--flow", flow, "--format", "ansi", "--depth", "24",
                                "--compact", "--left", "808080", "--right", "808080"},
                               input);
    QCOMPARE(run.status, status);
    if (status != 0) {
        QVERIFY2(run.error.contains("is over 8 MiB"), run.error.constData());
        QVERIFY(run.output.isEmpty());
        return;
    }
    QVERIFY2(run.error.isEmpty(), run.error.constData());
    QByteArray shown = run.output;
    shown.replace("\x1b[38;2;128;128;128m", "").replace("\x1b[0m", "").replace("\x1b[39m", "");
    // The output ends as the input did, its last line break after the colour codes.
    QCOMPARE(shown.size(), input.size());
    QVERIFY(shown == input);
}

void TestPrintCommand::lineBreaksTakenWhereNoBreakShows_data() {
    QTest::addColumn<QString>("format");
    // Between HTML elements a line break is blank space; between JSON components, nothing.
    for (const char* format : {"font", "span", "tellraw"}) {
        QTest::newRow(format) << format;
    }
}

void TestPrintCommand::lineBreaksTakenWhereNoBreakShows() {
    QFETCH(QString, format);
    QTemporaryDir folder;
    const PrintResult printed =
        RunPrint(RequestOf({u"format="_qs + format, u"lineBreaks"_qs}), folder.path() + u'/', {});
    QCOMPARE(printed.status, 0);
    QCOMPARE(printed.output.count('\n'), qsizetype(16)); // one after each of the 16 characters
}

void TestPrintCommand::textsControlsNeverActOnTheTerminal_data() {
    QTest::addColumn<QStringList>("arguments"); // option=value pairs, as the request holds them
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("reader"); // the format whose reader reads the output back
    QTest::addColumn<QString>("seen");
    const QByteArray overwrite = "log ok\rFAKE entry\n";
    const QString overwriteSeen = u"log ok\u240dFAKE entry"_qs;
    const QByteArray sequences = "ab\033]2;PWNED\007cd\033[31mRED";
    const QString sequencesSeen = u"ab\u241b]2;PWNED\u2407cd\u241b[31mRED"_qs;
    const QStringList grey = {"compact", "left=808080", "right=808080"};
    QTest::newRow("ansi, line flow: a CR")
        << QStringList{"format=ansi", "flow=line"} << overwrite << "ansi" << overwriteSeen;
    QTest::newRow("ansi 256, down flow: a CR")
        << QStringList{"format=ansi", "depth=256", "flow=down"} << overwrite << "ansi"
        << overwriteSeen;
    QTest::newRow("irc, line flow: a CR")
        << QStringList{"format=irc", "flow=line"} << overwrite << "irc" << overwriteSeen;
    QTest::newRow("irc, text flow: a CR")
        << QStringList{"format=irc"} << overwrite << "irc" << overwriteSeen;
    QTest::newRow("ansi, compact, one colour: a title and a colour")
        << QStringList{"format=ansi"} + grey << sequences << "ansi" << sequencesSeen;
    QTest::newRow("ansi 16, compact, one colour, line flow")
        << QStringList{"format=ansi", "depth=16", "flow=line"} + grey << sequences << "ansi"
        << sequencesSeen;
    QTest::newRow("discord, compact, one colour")
        << QStringList{"format=discord"} + grey << sequences << "discord" << sequencesSeen;
    QTest::newRow("irc, compact, one colour, diagonal flow")
        << QStringList{"format=irc", "flow=diagonal"} + grey << sequences << "irc" << sequencesSeen;
}

void TestPrintCommand::textsControlsNeverActOnTheTerminal() {
    // The issue's inputs as a user pipes them in: what the terminal's or the client's reader
    // reads from the output (either refuses any control it would act on) is the text with
    // its controls as pictures, and no CR of the text reaches an IRC server.
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, reader);
    QFETCH(QString, seen);
    CommandLine::PrintRequest request = RequestOf(arguments);
    request.textGiven = false;
    QTemporaryDir folder;
    const PrintResult printed = RunPrint(request, folder.path() + u'/', input);
    QCOMPARE(printed.status, 0);
    QString output = QString::fromUtf8(printed.output);
    if (output.endsWith(u'\n')) {
        output.chop(1); // the input's own last line break, after the line (or the block)
    }
    if (reader == u"irc") {
        QVERIFY(!output.contains(u'\r'));
    }
    const auto shown = test::ReadBack(*FormatNamed(reader), output);
    QVERIFY2(shown.has_value(), printed.output.toPercentEncoding().constData());
    QString text;
    for (const test::Shown& character : *shown) {
        text += character.text;
    }
    QCOMPARE(text, seen);
}

void TestPrintCommand::blockFlowsKeepEachLineToItself_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("flow");
    for (const char* flow : {"line", "down", "diagonal"}) {
        QTest::addRow("minimessage-gradient, %s", flow) << "minimessage-gradient" << flow;
    }
    for (const char* flow : {"down", "diagonal"}) {
        QTest::addRow("discord, %s", flow) << "discord" << flow;
    }
}

void TestPrintCommand::blockFlowsKeepEachLineToItself() {
    // A block read as one text (a MOTD, a book, a Discord message) shows every line as it
    // shows alone: no gradient tag runs on into the next line, and Discord's lines stand in
    // one code block, as a message shows colour only in one.
    QFETCH(QString, format);
    QFETCH(QString, flow);
    const QByteArray input = "Hello there, server\nthe second line is longer\n\nend\n";
    CommandLine::PrintRequest request = RequestOf({u"format="_qs + format, u"flow="_qs + flow});
    request.textGiven = false;
    request.bold = true;
    QTemporaryDir folder;
    const PrintResult printed = RunPrint(request, folder.path() + u'/', input);
    QCOMPARE(printed.status, 0);
    QString output = QString::fromUtf8(printed.output);
    QVERIFY(output.endsWith(u'\n'));
    output.chop(1);
    const QString given = QString::fromUtf8(input).chopped(1).remove(u'\n');
    const auto whole = test::ReadBack(*FormatNamed(format), output);
    QVERIFY2(whole.has_value(), qPrintable(output));
    QString text;
    for (const test::Shown& character : *whole) {
        text += character.text;
        QVERIFY(character.bold);
    }
    QCOMPARE(text, given);
    if (format == u"discord") {
        QVERIFY(output.startsWith(u"```ansi\n"));
        QCOMPARE(output.count(u"```"), qsizetype(2));
        return;
    }
    // Each line alone shows the same colours.
    std::vector<test::Shown> lines;
    for (const QString& line : output.split(u'\n')) {
        const auto alone = test::ReadMiniMessage(line);
        QVERIFY(alone.has_value());
        lines.insert(lines.end(), alone->begin(), alone->end());
    }
    QVERIFY(lines == *whole);
}

void TestPrintCommand::printWaitsOnNoFifo_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("the scheme file") << "tintlex.pal";
    // Read when the name is not a designed scheme's.
    QTest::newRow("the stop scheme file") << "tintlex-stops.txt";
}

void TestPrintCommand::printWaitsOnNoFifo() {
    // A FIFO in a scheme file's place: refused at once, never opened for reading (which
    // would wait for a writer for ever).
    QFETCH(QString, file);
    QTemporaryDir folder;
    const QString fifo = folder.filePath(file);
    // The FIFO has the exact name that the program looks for in its data folder; mode 0600 lets
    // this user open it, so permissions are not what makes the program refuse it.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Run run = RunProgram({"--print", "--data-dir", folder.path(), "--scheme", "x", "abc"});
    // Status 1, as for the other files that exist but cannot be read, and not the 2 of an unknown
    // scheme.
    QCOMPARE(run.status, 1);
    QVERIFY2(run.error.contains(file.toUtf8()) && run.error.contains("not a regular file"),
             run.error.constData());
}

namespace {

// The ANSI colours of `text` printed in `flow`, line by line (each line read back alone).
std::vector<std::vector<test::Shown>> PrintedLines(const QString& flow, const QByteArray& input) {
    // No colours are set, so the gradient runs in the default ones, black to white, and a wrong
    // position in it shows as a wrong grey.
    CommandLine::PrintRequest request;
    request.format = QStringLiteral("ansi");
    request.flow = flow;
    QTemporaryDir folder;
    const PrintResult printed = RunPrint(request, folder.path() + u'/', input);
    std::vector<std::vector<test::Shown>> lines;
    // A failed print gives back an empty list. The warning puts the reason into the test log,
    // since the callers see only that the lines are missing.
    if (printed.status != 0) {
        qWarning() << printed.error;
        return lines;
    }
    if (flow == "text") { // one gradient: the line breaks are among its characters
        const auto shown = test::ReadAnsi(QString::fromUtf8(printed.output));
        if (shown) {
            lines.push_back(*shown);
        }
        return lines;
    }
    // Output that ends in a line break gives an empty last element. It is kept, so the count can
    // be compared with the input split in the same way.
    for (QString line : QString::fromUtf8(printed.output).split(u'\n')) {
        // The carriage return of a CR LF ending belongs to the line break, so it goes before the
        // line is tested for being empty.
        line.remove(u'\r');
        // An empty line holds no colour codes to read, so it gets an empty list directly and still
        // counts as a line.
        const auto shown =
            line.isEmpty() ? std::optional(std::vector<test::Shown>()) : test::ReadAnsi(line);
        if (!shown) {
            qWarning() << "unreadable:" << line;
            // One unreadable line gives up the whole result, so that later lines cannot move up
            // into its place.
            return {};
        }
        lines.push_back(*shown);
    }
    return lines;
}

// The colours of one line of `count` characters as the text flow gives them.
std::vector<Color> OneLine(int count) {
    // This serves as the measure for the other flows: a gradient of n steps is whatever the text
    // flow gives n characters. Callers ask for three characters or more.
    const auto lines = PrintedLines(QStringLiteral("text"), QByteArray(count, 'x'));
    std::vector<Color> colors;
    // at(0) throws when the print failed and returned no lines, where [0] would read past the end
    // of the vector.
    for (const test::Shown& shown : lines.at(0)) {
        colors.push_back(shown.color);
    }
    return colors;
}

} // namespace

void TestPrintCommand::printColoursTheWholeInputInEveryFlow_data() {
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QByteArray>("input");
    const QByteArray banner = " _____ _       _   _\n"
                              "|_   _(_)_ __ | |_| | _____  __\n"
                              "  | | | | '_ \\| __| |/ _ \\ \\/ /\n"
                              "  | | | | | | | |_| |  __/>  <\n"
                              "  |_| |_|_| |_|\\__|_|\\___/_/\\_\\\n";
    QByteArray manyLines;
    for (int i = 0; i < 2000; ++i) {
        manyLines += QByteArray::number(i) + " " +
                     QByteArray(i % 90, static_cast<char>('a' + i % 26)) + "\n";
    }
    // Every flow gets all four inputs, and the flow's name in the row's title tells which one
    // failed.
    for (const char* flow : {"text", "line", "down", "diagonal"}) {
        QTest::addRow("%s: 500 characters", flow) << flow << QByteArray(500, 'g') + "\n";
        QTest::addRow("%s: a banner", flow) << flow << banner;
        // This row has an empty line, lines of one and two characters, and a last line without a
        // line break, which are the places where a count of rows or columns can be one off.
        QTest::addRow("%s: CR LF, short and empty lines", flow)
            << flow << QByteArray("abcdef\r\nab\r\n\r\nx\r\nlast line");
        QTest::addRow("%s: 2000 lines", flow) << flow << manyLines;
    }
}

void TestPrintCommand::printColoursTheWholeInputInEveryFlow() {
    QFETCH(QString, flow);
    QFETCH(QByteArray, input);
    const auto lines = PrintedLines(flow, input);
    // The expected lines are made in the way PrintedLines makes its own: carriage returns removed,
    // then split at line feeds, with an empty element after a final line break.
    QStringList given = QString::fromUtf8(input).remove(u'\r').split(u'\n');
    if (flow == "text") {
        // One gradient over the text, its line breaks among its characters; the input's last
        // line break is not the text's.
        QString text = QString::fromUtf8(input);
        if (text.endsWith(u'\n')) {
            // A final CR LF is two characters and both go; carriage returns further inside the
            // text stay and have to be in the output.
            text.chop(text.endsWith(QLatin1String("\r\n")) ? 2 : 1);
        }
        QCOMPARE(lines.size(), std::size_t{1});
        QString shownText;
        std::vector<Color> colors;
        for (const test::Shown& shown : lines[0]) {
            shownText += shown.text;
            colors.push_back(shown.color);
        }
        QCOMPARE(shownText, QString(text).remove(u'\n')); // a terminal shows no line feed
        // The gradient must reach its ends: the first character has exactly the left colour and
        // the last exactly the right one.
        QCOMPARE(colors.front(), Color::fromRgb(0, 0, 0));
        QCOMPARE(colors.back(), Color::fromRgb(255, 255, 255));
        // Line breaks take up steps of the gradient but are not read back, so only a text without
        // them can be compared step by step with a single line of the same length.
        if (!text.contains(u'\n')) {
            QCOMPARE(colors, OneLine(int(colors.size())));
        }
        return;
    }
    QCOMPARE(qsizetype(lines.size()), given.size()); // every line, the empty last one included
    qsizetype widest = 0;
    for (const QString& line : given) {
        widest = std::max(widest, line.size());
    }
    // A line break at the end of the input leaves an empty element that is not a row of its own.
    // Counted in, it would stretch the gradient by one step and move every colour.
    const int rows = int(given.size()) - (given.last().isEmpty() ? 1 : 0);
    // Down the text each row has one colour, so the gradient has as many steps as there are rows.
    // Below three rows there is no gradient to compare with, and the list stays empty.
    const std::vector<Color> down =
        flow == "down" && rows >= 3 ? OneLine(rows) : std::vector<Color>();
    // Along the diagonal the step is the row plus the column, so there are rows + widest - 1 of
    // them. The CR LF input has 5 rows and is 9 wide, which makes 13 steps, 0 to 12; the last
    // character, at row 4 and column 8, has step 12.
    const std::vector<Color> diagonal = flow == "diagonal" && rows + widest - 1 >= 3
                                            ? OneLine(rows + int(widest) - 1)
                                            : std::vector<Color>();
    for (std::size_t row = 0; row < lines.size(); ++row) {
        const QString& text = given[qsizetype(row)];
        QString shownText;
        for (const test::Shown& shown : lines[row]) {
            shownText += shown.text;
        }
        QCOMPARE(shownText, text); // every character, once, in order
        // In the line flow every line has a gradient of its own length, so the measure is printed
        // anew for each row.
        const std::vector<Color> ownLine =
            flow == "line" && text.size() >= 3 ? OneLine(int(text.size())) : std::vector<Color>();
        for (std::size_t column = 0; column < lines[row].size(); ++column) {
            const Color color = lines[row][column].color;
            // At most one of the three lists is filled, the one of the flow under test. When all
            // are empty, as for a line of two characters in the line flow, the text alone has been
            // checked.
            if (!ownLine.empty()) {
                QCOMPARE(color, ownLine[column]);
            } else if (!down.empty()) {
                QCOMPARE(color, down[row]);
            } else if (!diagonal.empty()) {
                QCOMPARE(color, diagonal[row + column]);
            }
        }
    }
}

// The expected number is the offset of the first byte of the first sequence that is not valid,
// counted from 0, or -1 when the whole is valid.
void TestPrintCommand::firstMalformedByte_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("offset");
    QTest::newRow("ASCII") << QByteArray("plain text") << -1;
    QTest::newRow("two, three and four bytes")
        << QByteArray("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x91\x8D") << -1;
    // F4 8F BF BF is U+10FFFF, the highest code point; the row "above U+10FFFF" starts with F4 90
    // and is one beyond it.
    QTest::newRow("the last scalar value") << QByteArray("\xF4\x8F\xBF\xBF") << -1;
    QTest::newRow("a stray continuation byte") << QByteArray("ab\x80") << 2;
    QTest::newRow("FF") << QByteArray("a\xFF") << 1;
    // C0 AF would decode to the slash, 2F, which has a form of one byte. UTF-8 allows only the
    // shortest form, so the longer ones are malformed from their first byte on.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << 0;
    QTest::newRow("overlong three bytes") << QByteArray("x\xE0\x80\xAF") << 1;
    // F0 8F BF BF would give U+FFFF, which fits into three bytes, so it is one short of the first
    // value that needs four.
    QTest::newRow("overlong four bytes") << QByteArray("\xF0\x8F\xBF\xBF") << 0;
    QTest::newRow("a surrogate") << QByteArray("ab\xED\xA0\x80") << 2;
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 0;
    QTest::newRow("F5") << QByteArray("\xF5\x80\x80\x80") << 0;
    // An unfinished sequence is reported where it begins, at 2, and not at the end of the input
    // where the next byte is missing.
    QTest::newRow("cut short at the end") << QByteArray("ok\xE2\x82") << 2;
    // The "a" stands in a literal of its own, as it would otherwise be read as a third digit of
    // the escape before it. The offset is again that of the sequence's first byte, not of the "a"
    // that cuts it short.
    QTest::newRow("cut short by ASCII") << QByteArray("\xE2\x82"
                                                      "a")
                                        << 0;
}

void TestPrintCommand::firstMalformedByte() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, offset);
    QCOMPARE(FirstMalformedByte(bytes), qsizetype(offset));
}

void TestPrintCommand::ansiDepthFollowsTheTerminal_data() {
    QTest::addColumn<QString>("depth");
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QString>("colorTerm");
    QTest::addColumn<QString>("term");
    QTest::addColumn<QString>("code"); // how each colour is written
    const QString rgb = QStringLiteral("\x1b\\[38;2;\\d+;\\d+;\\d+m");
    const QString of256 = QStringLiteral("\x1b\\[38;5;\\d+m");
    const QString of16 = QStringLiteral("\x1b\\[[39][0-7]m");
    QTest::newRow("a pipe: 24-bit") << "" << false << ""
                                    << "linux" << rgb;
    QTest::newRow("a true-colour terminal") << "auto" << true << "truecolor"
                                            << "xterm" << rgb;
    QTest::newRow("a 256-colour terminal") << "" << true << ""
                                           << "xterm-256color" << of256;
    QTest::newRow("the console: 16") << "" << true << ""
                                     << "linux" << of16;
    QTest::newRow("an unknown terminal: 24-bit") << "" << true << ""
                                                 << "foot" << rgb;
    // A terminal that names no kind, or says it is dumb, gets the plainest colour codes.
    QTest::newRow("a dumb terminal: 16") << "" << true << ""
                                         << "dumb" << of16;
    QTest::newRow("TERM unset on a terminal: 16") << "auto" << true << ""
                                                  << "" << of16;
    QTest::newRow("a dumb terminal that says true colour") << "" << true << "truecolor"
                                                           << "dumb" << rgb;
    QTest::newRow("256 asked") << "256" << false << ""
                               << "" << of256;
    QTest::newRow("16 asked") << "16" << true << "truecolor"
                              << "" << of16;
    QTest::newRow("24 asked on the console") << "24" << true << ""
                                             << "linux" << rgb;
}

void TestPrintCommand::ansiDepthFollowsTheTerminal() {
    QFETCH(QString, depth);
    QFETCH(bool, terminal);
    QFETCH(QString, colorTerm);
    QFETCH(QString, term);
    QFETCH(QString, code);
    CommandLine::PrintRequest request;
    request.format = QStringLiteral("ansi");
    request.depth = depth;
    request.text = QStringLiteral("Terminal colours");
    request.textGiven = true;
    QTemporaryDir folder;
    // The terminal is described in an argument, so the rows do not depend on the environment or
    // the output that the test itself runs with.
    const PrintResult printed =
        RunPrint(request, folder.path() + u'/', {}, OutputTerminal{terminal, colorTerm, term});
    QCOMPARE(printed.status, 0);
    const QString output = QString::fromUtf8(printed.output);
    // Every character's colour written in the one form, then the reset.
    const QRegularExpression whole(QStringLiteral("^(%1[^\x1b])+\x1b\\[0m$").arg(code));
    QVERIFY2(whole.match(output).hasMatch(), qPrintable(output));
}

void TestPrintCommand::autoFormatFollowsTheOutput_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<QByteArray>("noColor");
    QTest::addColumn<QByteArray>("term");
    QTest::addColumn<QString>("output"); // a pattern for the whole output
    const QString rgb = QStringLiteral("^(\x1b\\[38;2;\\d+;\\d+;\\d+m[^\x1b])+\x1b\\[0m$");
    const QString of256 = QStringLiteral("^(\x1b\\[38;5;\\d+m[^\x1b])+\x1b\\[0m$");
    const QString font = QStringLiteral("^(<font color=#[0-9A-F]{6}>[^<]</font>)+$");
    const QString plain = QStringLiteral("^Hello\t\u241b$");
    QTest::newRow("a pipe: the font markup")
        << QStringList{} << false << QByteArray() << QByteArray("xterm-256color") << font;
    QTest::newRow("auto through a pipe")
        << QStringList{"--format", "auto"} << false << QByteArray() << QByteArray("xterm") << font;
    QTest::newRow("a pipe keeps its markup with NO_COLOR")
        << QStringList{} << false << QByteArray("1") << QByteArray("dumb") << font;
    QTest::newRow("a terminal: ANSI at its depth")
        << QStringList{} << true << QByteArray() << QByteArray("xterm-256color") << of256;
    QTest::newRow("a terminal, auto named")
        << QStringList{"--format", "auto"} << true << QByteArray() << QByteArray("foot") << rgb;
    QTest::newRow("NO_COLOR empty is not set")
        << QStringList{} << true << QByteArray("") << QByteArray("foot") << rgb;
    QTest::newRow("NO_COLOR: the plain text")
        << QStringList{} << true << QByteArray("1") << QByteArray("foot") << plain;
    QTest::newRow("TERM=dumb: the plain text")
        << QStringList{} << true << QByteArray() << QByteArray("dumb") << plain;
    QTest::newRow("the plain text takes the terminal's options")
        << QStringList{"--depth", "256", "--dither", "--bold"} << true << QByteArray("yes")
        << QByteArray("foot") << plain;
    QTest::newRow("a format given wins over NO_COLOR")
        << QStringList{"--format", "ansi", "--depth", "24"} << true << QByteArray("1")
        << QByteArray("foot") << rgb;
    QTest::newRow("a format given wins over TERM=dumb")
        << QStringList{"--format", "font"} << true << QByteArray() << QByteArray("dumb") << font;
}

void TestPrintCommand::autoFormatFollowsTheOutput() {
    QFETCH(QStringList, options);
    QFETCH(bool, terminal);
    QFETCH(QByteArray, noColor);
    QFETCH(QByteArray, term);
    QFETCH(QString, output);
    QTemporaryDir folder;
    // A control character of the text is shown, never acted on, even without colour codes.
    const QByteArray input = "Hello\t\x1b";
    const QStringList arguments =
        QStringList{"--print", "--data-dir", folder.path(), "--left", "FF0000"} + options;
    Run run;
    if (terminal) {
        run = RunOnTerminal(arguments, input,
                            {{"TERM", term}, {"COLORTERM", {}}, {"NO_COLOR", noColor}});
    } else {
        const QString shell =
            QStringLiteral("TERM=%1 %2 \"$0\" \"$@\"")
                .arg(QString::fromLatin1(term),
                     noColor.isNull() ? QStringLiteral("env -u NO_COLOR")
                                      : QStringLiteral("NO_COLOR=") + QString::fromLatin1(noColor));
        run = RunProgram(arguments, input, shell);
        if (!options.contains(u"font"_qs)) {
            // Exactly what the font markup always was through a pipe.
            const Run font = RunProgram(arguments + QStringList{"--format", "font"}, input, shell);
            QCOMPARE(run.output, font.output);
        }
    }
    QCOMPARE(run.status, 0);
    QVERIFY2(run.error.isEmpty(), run.error.constData());
    const QString text = QString::fromUtf8(run.output);
    QVERIFY2(QRegularExpression(output).match(text).hasMatch(), qPrintable(text));
}

void TestPrintCommand::terminalShowsAGradientByDefault_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("settingsFile");  // the window's last gradient: red to blue
    QTest::addColumn<QStringList>("sameAs"); // the options that print the same through a pipe
    QTest::newRow("no settings file: the rainbow")
        << QStringList{} << true << false << QStringList{"--preset", "rainbow"};
    QTest::newRow("a settings file: the window's last gradient")
        << QStringList{} << true << true << QStringList{"--left", "FF0000", "--right", "0000FF"};
    QTest::newRow("a colour given: the first run's others")
        << QStringList{"--right", "00FF00"} << true << false << QStringList{"--right", "00FF00"};
    QTest::newRow("a kind given: the first run's colours")
        << QStringList{"--kind", "three"} << true << false << QStringList{"--kind", "three"};
    QTest::newRow("the CSS of the first run's colours on a terminal too")
        << QStringList{"--print-css"} << true << false << QStringList{"--print-css"};
    QTest::newRow("a pipe: the first run's colours as always")
        << QStringList{} << false << false << QStringList{"--left", "000000", "--right", "FFFFFF"};
    QTest::newRow("a pipe takes no settings file")
        << QStringList{} << false << true << QStringList{"--left", "000000", "--right", "FFFFFF"};
}

void TestPrintCommand::terminalShowsAGradientByDefault() {
    QFETCH(QStringList, options);
    QFETCH(bool, terminal);
    QFETCH(bool, settingsFile);
    QFETCH(QStringList, sameAs);
    QTemporaryDir folder;
    if (settingsFile) {
        SettingsRecord record;
        record.colors[SlotLeft] = Color::fromRgb(255, 0, 0);
        record.colors[SlotRight] = Color::fromRgb(0, 0, 255);
        SettingsText text;
        WriteSettings(text, record);
        WriteBytes(DataPaths::in({}, folder.path() + u'/').settings, text.bytes());
    }
    const QByteArray input = "Hello, terminal";
    const QStringList common = {"--print", "--data-dir", folder.path(), "--format",
                                "ansi",    "--depth",    "24"};
    const Run run = terminal ? RunOnTerminal(common + options, input,
                                             {{"TERM", "xterm"}, {"COLORTERM", "truecolor"}})
                             : RunProgram(common + options, input);
    QCOMPARE(run.status, 0);
    const Run expected = RunProgram(common + sameAs, input);
    QCOMPARE(expected.status, 0);
    QCOMPARE(run.output, expected.output);
}

void TestPrintCommand::ditherMixesThePalettesColours_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("depth");
    QTest::addColumn<QString>("code"); // how each colour is written
    QTest::newRow("ansi16") << "ansi16"
                            << "" << QStringLiteral("\x1b\\[[39][0-7]m");
    QTest::newRow("ansi, 256 asked") << "ansi"
                                     << "256" << QStringLiteral("\x1b\\[38;5;\\d+m");
}

void TestPrintCommand::ditherMixesThePalettesColours() {
    // Red to blue over 60 characters: dithered, the palette's colours alternate where they
    // meet instead of standing in bands, every one still a colour of the palette; at 24 bits
    // there is nothing to dither.
    QFETCH(QString, format);
    QFETCH(QString, depth);
    QFETCH(QString, code);
    CommandLine::PrintRequest request;
    request.format = format;
    request.depth = depth;
    request.left = QStringLiteral("FF0000");
    request.right = QStringLiteral("0000FF");
    request.text = QString(60, u'x');
    request.textGiven = true;
    QTemporaryDir folder;
    // The lambda changes the request it captures by reference, so the dither switch keeps the
    // value of the last call. The code after the comparisons therefore sets it again before each
    // print.
    const auto codes = [&](bool dither) {
        request.dither = dither;
        const PrintResult printed = RunPrint(request, folder.path() + u'/', {});
        // QCOMPARE leaves its function with a bare return, which does not compile in a lambda that
        // returns a list. The inner lambda gives it a void function to leave; a failure is
        // recorded, but this lambda runs on.
        [&] { QCOMPARE(printed.status, 0); }();
        QStringList written;
        const QString output = QString::fromUtf8(printed.output);
        // The text is nothing but "x", so each match is one character and its capture is the code
        // written before it.
        const QRegularExpression each(QStringLiteral("(%1)x").arg(code));
        for (auto match = each.globalMatch(output); match.hasNext();) {
            written << match.next().captured(1);
        }
        return written;
    };
    // Colours in bands change only where two bands meet, so n bands give n - 1 changes. Mixing
    // adds changes around each of those borders.
    const auto changes = [](const QStringList& written) {
        int count = 0;
        for (qsizetype i = 1; i < written.size(); ++i) {
            count += written[i] != written[i - 1] ? 1 : 0;
        }
        return count;
    };
    const QStringList plain = codes(false);
    const QStringList dithered = codes(true);
    QCOMPARE(plain.size(), 60);
    QCOMPARE(dithered.size(), 60);
    // The margin of 4 asks for clearly more alternation, so that a border that merely moves or a
    // single extra change is not enough.
    QVERIFY2(
        changes(dithered) > changes(plain) + 4,
        qPrintable(QStringLiteral("%1 against %2").arg(changes(dithered)).arg(changes(plain))));
    // Only the "ansi" format takes a depth. At 24 bits every colour can be written as it is, so
    // dithering is accepted but must change nothing.
    request.depth = format == u"ansi" ? QStringLiteral("24") : request.depth;
    if (format == u"ansi") {
        request.dither = true;
        const QByteArray withDither = RunPrint(request, folder.path() + u'/', {}).output;
        request.dither = false;
        QCOMPARE(withDither, RunPrint(request, folder.path() + u'/', {}).output);
    }
}

void TestPrintCommand::lineFlowWritesEachLineAsItComes() {
    QProcess program;
    // The real program is started, because what is tested is when its output leaves the process,
    // and RunPrint returns its output only as a whole.
    program.start(QStringLiteral(TINTLEX_EXECUTABLE),
                  {"--print", "--flow", "line", "--format", "ansi"});
    QVERIFY(program.waitForStarted());
    program.write("first line\n");
    // The line comes out while the input is still open, as `tail -f` would feed it.
    QByteArray output;
    // A chunk may end in the middle of the line, so reading goes on until a line break arrives;
    // the 10 seconds apply to each wait and end the loop if the program holds its output back.
    while (!output.contains('\n') && program.waitForReadyRead(10000)) {
        output += program.readAllStandardOutput();
    }
    // The colour is reset before the line break, so it does not run on into whatever the terminal
    // shows next.
    QVERIFY(output.endsWith("\x1b[0m\n"));
    // A program still running shows that the line was written without waiting for the end of the
    // input.
    QCOMPARE(program.state(), QProcess::Running);
    program.write("second\n");
    // Closing the channel is the end of the input for the program; without it the wait for its
    // exit would run out.
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), 0);
    output += program.readAllStandardOutput();
    QCOMPARE(output.count('\n'), 2);
}

void TestPrintCommand::lineFlowPassesOnWhatIsNotText_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("shown"); // the text of the output, its colour codes left out
    QTest::addColumn<QString>("message");
    QTest::newRow("a Latin-1 byte") << QByteArray("ab\ncaf\xE9\nef\n") << u"ab\ncaf\uFFFD\nef\n"_qs
                                    << "line 2 of standard input is not UTF-8 text (byte 6)";
    QTest::newRow("an encoded surrogate, the CR LF ends kept")
        << QByteArray("ab\r\ncd\xED\xA0\x80\r\nef\r\n")
        << u"ab\r\ncd\uFFFD\uFFFD\uFFFD\r\nef\r\n"_qs
        << "line 2 of standard input is not UTF-8 text (byte 6)";
    QTest::newRow("a NUL") << QByteArray("ab\ncd\0e\nef", 10) << u"ab\ncd\uFFFDe\nef"_qs
                           << "line 2 of standard input holds a NUL character";
    QTest::newRow("several, the first named")
        << QByteArray("\xFF\nok\n\0\n\xC0\xAF\n", 10) << u"\uFFFD\nok\n\uFFFD\n\uFFFD\uFFFD\n"_qs
        << "line 1 of standard input is not UTF-8 text (byte 0)";
}

void TestPrintCommand::lineFlowPassesOnWhatIsNotText() {
    // `tail -f log | tintlex --print --flow line` goes on past a line that is not text: passed on
    // coloured as the others, U+FFFD for what is not text, said once on standard error, and
    // status 2 at the end.
    QFETCH(QByteArray, input);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    const Run run = RunProgram({"--print", "--flow", "line", "--format", "ansi"}, input);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.error.startsWith("tintlex: " + message.toUtf8() + ": passed on"),
             run.error.constData());
    QCOMPARE(run.error.count('\n'), 1);
    QCOMPARE(QString::fromUtf8(run.output).remove(QRegularExpression("\x1b\\[[0-9;]*m")), shown);
    const auto read = test::ReadAnsi(QString::fromUtf8(run.output).remove(u'\r'));
    QVERIFY(read.has_value());
    QCOMPARE(read->size(),
             static_cast<std::size_t>(shown.size() - shown.count(u'\n') - shown.count(u'\r')));
}

void TestPrintCommand::lineFlowKeepsMemoryBounded() {
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the address sanitizer keeps freed memory aside: the bound is the plain program's");
#endif
    // 96 MB of input in lines of a thousand characters: read whole, it would take more than
    // that; a line at a time, the program stays under 64 MB.
    int toProgram[2];
    QVERIFY(::pipe(toProgram) == 0);
    // fork and wait4 are used here instead of QProcess because wait4 also reports the resources
    // used by this one child.
    const pid_t child = ::fork();
    // The child makes its pipe end the standard input and then closes both original descriptors.
    // If it kept the write end open, it would never see the end of its own input.
    if (child == 0) {
        ::dup2(toProgram[0], STDIN_FILENO);
        const int discard = ::open("/dev/null", O_WRONLY);
        ::dup2(discard, STDOUT_FILENO);
        ::close(toProgram[0]);
        ::close(toProgram[1]);
        ::execl(TINTLEX_EXECUTABLE, TINTLEX_EXECUTABLE, "--print", "--flow", "line", "--format",
                "ansi", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    QVERIFY(child > 0);
    ::close(toProgram[0]);
    // Together with the line break the line is 1000 bytes, so a block of 64 lines is 64,000 bytes
    // and 1500 blocks make the 96 MB.
    const QByteArray line = QByteArray(999, 'y') + '\n';
    QByteArray block;
    for (int i = 0; i < 64; ++i) {
        block += line;
    }
    bool written = true;
    for (qint64 sent = 0; written && sent < 96'000'000; sent += block.size()) {
        for (qsizetype at = 0; at < block.size();) {
            // A write to a pipe may take only part of the block, so it goes on from where the last
            // one ended.
            const ssize_t wrote = ::write(toProgram[1], block.constData() + at,
                                          static_cast<std::size_t>(block.size() - at));
            if (wrote <= 0) {
                written = false;
                break;
            }
            at += wrote;
        }
    }
    ::close(toProgram[1]);
    int status = 0;
    rusage usage{};
    // The write end is closed by now; otherwise the program would wait for more input and this
    // call for the program. It also collects the child, which is why a failed write is reported
    // only afterwards.
    QCOMPARE(::wait4(child, &status, 0, &usage), child);
    QVERIFY(written);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    qInfo("largest resident size: %ld KiB", usage.ru_maxrss);
    // Linux gives ru_maxrss in KiB, so 64 * 1024 of them are 64 MB, less than the 96 MB that were
    // sent.
    QVERIFY(usage.ru_maxrss < 64L * 1024);
}

void TestPrintCommand::lineFlowPassesOnAnOverlongLineInPieces() {
#ifdef __SANITIZE_ADDRESS__
    QSKIP("the address sanitizer keeps freed memory aside: the bound is the plain program's");
#endif
    // A line of 96 MB, far over the 8 MiB a line may have, of two-byte characters after one
    // of one byte, so that pieces cut at any even offset would split a character: it is passed
    // on whole, in pieces, every character as it was, and the program stays under 128 MB.
    QTemporaryDir folder;
    const QByteArray outPath = QFile::encodeName(folder.filePath("out"));
    const QByteArray errPath = QFile::encodeName(folder.filePath("err"));
    int toProgram[2];
    QVERIFY(::pipe(toProgram) == 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(toProgram[0], STDIN_FILENO);
        ::dup2(::open(outPath.constData(), O_WRONLY | O_CREAT, 0600), STDOUT_FILENO);
        ::dup2(::open(errPath.constData(), O_WRONLY | O_CREAT, 0600), STDERR_FILENO);
        ::close(toProgram[0]);
        ::close(toProgram[1]);
        ::execl(TINTLEX_EXECUTABLE, TINTLEX_EXECUTABLE, "--print", "--flow", "line", "--format",
                "ansi", "--compact", "--left", "808080", "--right", "808080",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    QVERIFY(child > 0);
    ::close(toProgram[0]);
    const QByteArray block = QByteArray("\xC3\xA9").repeated(1 << 16);
    const qsizetype characters = 732 * qsizetype{1 << 16};
    bool written = true;
    const auto send = [&](QByteArrayView bytes) {
        for (qsizetype at = 0; written && at < bytes.size();) {
            const ssize_t wrote = ::write(toProgram[1], bytes.data() + at,
                                          static_cast<std::size_t>(bytes.size() - at));
            written = wrote > 0;
            at += std::max<ssize_t>(wrote, 0);
        }
    };
    send("a");
    for (qsizetype sent = 0; written && sent < characters; sent += 1 << 16) {
        send(block);
    }
    send("\r\nnext\n");
    ::close(toProgram[1]);
    int status = 0;
    rusage usage{};
    QCOMPARE(::wait4(child, &status, 0, &usage), child);
    QVERIFY(written);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 2);
    qInfo("largest resident size: %ld KiB", usage.ru_maxrss);
    QVERIFY(usage.ru_maxrss < 128L * 1024);
    const QByteArray error = ReadBytes(QString::fromLocal8Bit(errPath));
    QVERIFY2(error.startsWith("tintlex: line 1 of standard input is over 8 MiB: passed on"),
             error.constData());
    const QString output = QString::fromUtf8(ReadBytes(QString::fromLocal8Bit(outPath)))
                               .remove(QRegularExpression("\x1b\\[[0-9;]*m"));
    QCOMPARE(output.size(), 1 + characters + 7);
    QCOMPARE(output.count(u'\u00E9'), characters);
    QVERIFY(output.startsWith(u'a'));
    QVERIFY(output.endsWith(u"\r\nnext\n"_qs));
}

// Each way of using the program without a window has a row, the refused option included, since
// that message is printed without a window as well.
void TestPrintCommand::commandLineLoadsNoWindowLibrary_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("--print with the text") << QStringList{"--print", "ABC"} << QByteArray();
    QTest::newRow("--print as a filter")
        << QStringList{"--print", "--flow", "line"} << QByteArray("one\ntwo\n");
    QTest::newRow("--help") << QStringList{"--help"} << QByteArray();
    QTest::newRow("--version") << QStringList{"--version"} << QByteArray();
    QTest::newRow("an unknown option") << QStringList{"--no-such-option"} << QByteArray();
}

void TestPrintCommand::commandLineLoadsNoWindowLibrary() {
    // What the dynamic loader loads, as it tells it: Qt Core, but nothing of the window's.
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    // LD_DEBUG=files makes glibc's loader write every library it handles to standard error. It is
    // set in the shell in front of the command, so it holds for this program and not for the test.
    const Run run = RunProgram(arguments, input, QStringLiteral(R"(LD_DEBUG=files "$0" "$@")"));
    // This shows that the loader's report is there at all. Without it the checks below would find
    // nothing and pass even if every library were loaded.
    QVERIFY2(run.error.contains("file=libQt6Core.so"), run.error.left(2000).constData());
    for (const char* library : {"libQt6Gui.so", "libQt6Widgets.so", "libQt6Network.so",
                                "libQt6DBus.so", "tintlex-window"}) {
        QVERIFY2(!run.error.contains(library), library);
    }
}

void TestPrintCommand::outputThatCannotBeWrittenFails_data() {
    // Standard output on a full disk: said once, with status 1, never taken for success. The
    // line flow stops reading as well (20 MB of input would take seconds to colour).
    QTest::addColumn<QString>("shellCommand");
    QTest::newRow("--print with the text") << R"("$0" --print ABC >/dev/full)";
    QTest::newRow("the whole input") << R"(echo ABC | "$0" --print >/dev/full)";
    // yes never ends by itself: head stops it after 20,000,000 bytes. The program is last in the
    // pipeline, so its status is the one the shell returns.
    QTest::newRow("the line flow") << R"(yes 'a line of text to colour, long enough' |
        head -c 20000000 | "$0" --print --flow line >/dev/full)";
    QTest::newRow("the down flow") << R"(printf 'A\nB\nC\n' | "$0" --print --flow down >/dev/full)";
    QTest::newRow("--help") << R"("$0" --help >/dev/full)";
}

void TestPrintCommand::outputThatCannotBeWrittenFails() {
    QFETCH(QString, shellCommand);
    const Run run = RunProgram({}, {}, shellCommand);
    QCOMPARE(run.status, 1);
    // A count of exactly 1 fails both when the error is swallowed and when it is repeated for each
    // line or once more on exit.
    QCOMPARE(run.error.count("tintlex: standard output: No space left on device"), 1);
}

void TestPrintCommand::closedPipeEndsQuietly_data() {
    // `| head` closes the pipe early: the program ends, killed by SIGPIPE or, where that is
    // ignored, with status 1, and says nothing either way.
    QTest::addColumn<QString>("shellCommand");
    QTest::addColumn<int>("status");
    const auto command = [](const char* flow, bool ignored) {
        // "$1" is the input file. The shell returns the last command's status, here head's, so
        // PIPESTATUS, an array of bash, is used to get the program's own. A signal ignored with
        // trap stays ignored in the programs the shell starts.
        return QStringLiteral(R"(%1"$0" --print --format ansi --flow %2 <"$1" | head -c 10 )"
                              R"(>/dev/null; exit ${PIPESTATUS[0]})")
            .arg(ignored ? QStringLiteral("trap '' PIPE; ") : QString(), QLatin1String(flow));
    };
    // A shell reports a command killed by a signal as 128 plus the signal's number; for SIGPIPE,
    // which is 13 on Linux, that is 141.
    QTest::newRow("line flow") << command("line", false) << 128 + SIGPIPE;
    QTest::newRow("line flow, SIGPIPE ignored") << command("line", true) << 1;
    QTest::newRow("text flow, SIGPIPE ignored") << command("text", true) << 1;
}

void TestPrintCommand::closedPipeEndsQuietly() {
    QFETCH(QString, shellCommand);
    QFETCH(int, status);
    QTemporaryFile input;
    QVERIFY(input.open());
    // At least 44 bytes a line make more than 2 MB, far beyond what a pipe holds, so the program
    // is still writing when head has taken its 10 bytes and gone.
    for (int i = 0; i < 50000; ++i) {
        input.write(QByteArray("line ") + QByteArray::number(i) +
                    " of a text long enough to fill a pipe\n");
    }
    // Closing writes out what is still buffered, so the program finds the complete file; the file
    // itself is removed only with the object, after the run.
    input.close();
    const Run run = RunProgram({input.fileName()}, {}, shellCommand);
    QCOMPARE(run.status, status);
    // The comparison is with an empty error output, so a message about the broken pipe fails the
    // row even when the status is right.
    QCOMPARE(run.error, QByteArray());
}

void TestPrintCommand::minContrastHoldsInTheColoursWritten_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("format"); // as written
    QTest::newRow("discord") << QStringList{"format=discord"} << int(OutputFormat::Discord);
    QTest::newRow("ansi 256") << QStringList{"format=ansi", "depth=256"}
                              << int(OutputFormat::Ansi256);
    QTest::newRow("ansi 16") << QStringList{"format=ansi", "depth=16"} << int(OutputFormat::Ansi16);
    QTest::newRow("bedrock") << QStringList{"format=bedrock"} << int(OutputFormat::Bedrock);
    QTest::newRow("irc") << QStringList{"format=irc"} << int(OutputFormat::Irc);
    QTest::newRow("ansi 16, dithered")
        << QStringList{"format=ansi", "depth=16", "dither"} << int(OutputFormat::Ansi16);
    QTest::newRow("discord, dithered")
        << QStringList{"format=discord", "dither"} << int(OutputFormat::Discord);
    QTest::newRow("irc, by line") << QStringList{"format=irc", "flow=line"}
                                  << int(OutputFormat::Irc);
    QTest::newRow("bedrock, down the lines")
        << QStringList{"format=bedrock", "flow=down"} << int(OutputFormat::Bedrock);
}

void TestPrintCommand::minContrastHoldsInTheColoursWritten() {
    // Random colours, backgrounds and ratios: every colour written keeps the ratio, or the
    // palette has none that does and the status says so.
    QFETCH(QStringList, options);
    QFETCH(int, format);
    const std::span<const Color> palette =
        ColorsOf(*RowOf(static_cast<OutputFormat>(format)).palette);
    QRandomGenerator random(36);
    const auto hex = [&] {
        return QStringLiteral("%1")
            .arg(random.bounded(0x1000000), 6, 16, QLatin1Char('0'))
            .toUpper();
    };
    constexpr int cases = 200;
    int below = 0;
    int refused = 0;
    int checked = 0;
    QString first;
    for (int n = 0; n < cases; ++n) {
        const QString background = hex();
        const double ratio = 1.5 + random.bounded(70) / 10.0;
        CommandLine::PrintRequest request =
            RequestOf(options + QStringList{u"left="_qs + hex(), u"right="_qs + hex(),
                                            u"background="_qs + background,
                                            u"minContrast="_qs + QString::number(ratio)});
        request.text = QString(5 + random.bounded(30), u'x');
        for (QChar& unit : request.text) {
            unit = QChar(u'a' + random.bounded(26));
        }
        if (request.flow == u"line" || request.flow == u"down") {
            request.text.insert(request.text.size() / 2, u'\n');
        }
        const PrintResult printed = RunPrint(request, QString(), {});
        if (printed.status == 3 && printed.output.isEmpty()) {
            continue; // no lightness of the gradient gets there
        }
        QVERIFY2(printed.status == 0 || printed.status == 3, qPrintable(printed.error));
        ++checked;
        const std::optional<std::vector<test::Shown>> shown =
            test::ReadBack(static_cast<OutputFormat>(format), QString::fromUtf8(printed.output));
        QVERIFY2(shown, printed.output.constData());
        const Color back = *ColorFromSixHexDigits(background);
        const bool low = std::any_of(shown->begin(), shown->end(), [&](const test::Shown& one) {
            return one.text != u"\n" && ContrastRatio(one.color, back) < ratio;
        });
        if (printed.status == 3) {
            ++refused;
            QVERIFY2(std::none_of(palette.begin(), palette.end(),
                                  [&](Color color) { return ContrastRatio(color, back) >= ratio; }),
                     "status 3 though a colour of the palette keeps the ratio");
            QVERIFY(printed.error.contains(u"no colour of"_qs));
        } else if (low) {
            if (below++ == 0) {
                first = request.left + u' ' + request.right + u" on "_qs + background + u' ' +
                        QString::number(ratio);
            }
        }
    }
    qDebug() << checked << "of" << cases << "cases printed," << refused << "refused," << below
             << "below their ratio";
    QVERIFY(checked >= cases / 2); // most settings reach their ratio in some lightness
    QVERIFY2(below == 0, qPrintable(QStringLiteral("%1 of %2 cases (%3 refused) write a colour "
                                                   "below their ratio, the first: %4")
                                        .arg(below)
                                        .arg(checked)
                                        .arg(refused)
                                        .arg(first)));
}

void TestPrintCommand::aBudgetsNumberCountsCharacters() {
    // Nine emoji in font elements: 252 characters, 261 UTF-16 units. --budget 256 is 256
    // characters of one's own and takes the output as it is; minecraft-chat counts the game's
    // UTF-16 units and has to merge colours.
    const QString nine = u"text="_qs + QStringLiteral(u"\U0001F600").repeated(9);
    const PrintResult plain = RunPrint(RequestOf({"format=font", nine}), {}, {});
    QCOMPARE(plain.status, 0);
    const PrintResult own = RunPrint(RequestOf({"format=font", "budget=256", nine}), {}, {});
    QCOMPARE(own.status, 0);
    QCOMPARE(own.output, plain.output);
    const PrintResult chat =
        RunPrint(RequestOf({"format=font", "budget=minecraft-chat", nine}), {}, {});
    QCOMPARE(chat.status, 0);
    QVERIFY(chat.output != plain.output);
    QVERIFY(QString::fromUtf8(chat.output).trimmed().size() <= 256);
}

void TestPrintCommand::budgetKeepsMinContrast_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("length"); // of a text of x
    QTest::addColumn<double>("ratio");
    QTest::newRow("bbcode in a phpBB signature")
        << QStringList{"format=bbcode", "budget=phpbb-signature", "left=AA1B88",
                       "right=44F421",  "background=808080",      "minContrast=4.5"}
        << 60 << 4.5;
    QTest::newRow("font elements in a phpBB signature")
        << QStringList{"format=font",  "budget=phpbb-signature", "left=7E12F6",
                       "right=D712C7", "background=E18B38",      "minContrast=3"}
        << 102 << 3.0;
    QTest::newRow("spans, more loss")
        << QStringList{"format=span",       "budget=phpbb-signature", "left=F33376", "right=6BD9C2",
                       "background=F162A1", "minContrast=3",          "moreLoss"}
        << 80 << 3.0;
}

void TestPrintCommand::budgetKeepsMinContrast() {
    QFETCH(QStringList, options);
    QFETCH(int, length);
    QFETCH(double, ratio);
    const bool moreLoss = options.removeAll(u"moreLoss"_qs) > 0;
    CommandLine::PrintRequest request = RequestOf(options);
    request.moreLoss = moreLoss;
    request.text = QString(length, u'x');
    const PrintResult printed = RunPrint(request, QString(), {});
    QVERIFY2(printed.status == 0 || printed.status == 3, qPrintable(printed.error));
    const QString output = QString::fromUtf8(printed.output);
    const Color background = *ColorFromSixHexDigits(request.background);
    static const QRegularExpression hex(u"#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})\\b"_qs);
    int colors = 0;
    for (const QRegularExpressionMatch& match : hex.globalMatch(output)) {
        const std::optional<Color> color = test::ParseHexColor(match.capturedView(1));
        QVERIFY(color);
        QVERIFY2(ContrastRatio(*color, background) >= ratio, qPrintable(match.captured()));
        ++colors;
    }
    QVERIFY(colors > 1); // merged, yet not into one
}

// The macro creates the application object before the first slot runs, which the window fixture
// and the clipboard need.
QTEST_MAIN(TestPrintCommand)
#include "tst_print_command.moc"
