#include "app/command_line.h"
#include "app/print_command.h"
#include "support/main_window_fixture.h"
#include "support/run_program.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <sys/stat.h>

using namespace tintlex;

class TestPrintCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowCopiesWhatPrintPrints_data();
    void windowCopiesWhatPrintPrints();
    void printTakesASavedScheme();
    void printRefusesBadInput_data();
    void printRefusesBadInput();
    void printRefusesMalformedInput_data();
    void printRefusesMalformedInput();
    void printWaitsOnNoFifo();
};

void TestPrintCommand::windowCopiesWhatPrintPrints_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("destination"); // index in the destination list
    QTest::addColumn<bool>("moreLoss");
    QTest::addColumn<QString>("decorations"); // p: the perceptual colour space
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
    QTest::newRow("ansi, strike") << u"a👍🏽b🇯🇵c"_qs << 5 << false << 3 << false << "s";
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
    request.lineBreaks = decorations.contains(u'n');
    request.space = decorations.contains(u'p') ? QStringLiteral("perceptual") : QString();
    const PrintResult printed = RunPrint(request, window.paths().dataFolder, {});
    QVERIFY(printed.status == 0 || printed.status == 3);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), printed.output);
}

void TestPrintCommand::printTakesASavedScheme() {
    MainWindowFixture window;
    window.form.kindButtons[ThreeColor]->click();
    QTest::mouseClick(window.form.thumbnails[4], Qt::LeftButton, {}, QPoint(8, 8));
    window.setSlot(SlotLeft, Color::fromRgb(200, 10, 10));
    window.setSlot(SlotMiddle, Color::fromRgb(10, 200, 10));
    window.setSlot(SlotRight, Color::fromRgb(10, 10, 200));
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

void TestPrintCommand::printRefusesBadInput_data() {
    QTest::addColumn<QStringList>("arguments"); // option=value pairs, as the request holds them
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown scheme") << QStringList{"scheme=nothing"} << "no scheme named";
    QTest::newRow("colour of five digits") << QStringList{"left=12345"} << "six hexadecimal";
    QTest::newRow("colour with a hash") << QStringList{"right=#FF0000"} << "six hexadecimal";
    QTest::newRow("pattern outside its kind") << QStringList{"kind=two", "pattern=3"} << "0 to 2";
    QTest::newRow("unknown kind") << QStringList{"kind=four"} << "two, three or alternate";
    QTest::newRow("text too short") << QStringList{"kind=three", "text=abcd"} << "at least 5";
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
    // The characters are those of the first hundred code units.
    QTest::newRow("first character beyond the cut")
        << QStringList{u"text=e"_qs + QString(120, QChar(0x301)) + u"bc"_qs} << "hold 0 characters";
    QTest::newRow("cut leaves too few for three colours")
        << QStringList{"kind=three", u"text=ab"_qs + QString(98, QChar(0x301)) + u"cdef"_qs}
        << "hold 2 characters; this kind needs at least 5";
}

void TestPrintCommand::printRefusesBadInput() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    CommandLine::PrintRequest request;
    request.text = QStringLiteral("long enough text");
    request.textGiven = true;
    for (const QString& argument : arguments) {
        const QString name = argument.section(u'=', 0, 0);
        const QString value = argument.section(u'=', 1);
        QString* field = name == "scheme"        ? &request.scheme
                         : name == "left"        ? &request.left
                         : name == "right"       ? &request.right
                         : name == "kind"        ? &request.kind
                         : name == "pattern"     ? &request.pattern
                         : name == "format"      ? &request.format
                         : name == "budget"      ? &request.budget
                         : name == "space"       ? &request.space
                         : name == "minContrast" ? &request.minContrast
                                                 : &request.text;
        *field = value;
    }
    QTemporaryDir folder;
    const PrintResult result = RunPrint(request, folder.path() + u'/', {});
    QCOMPARE(result.status, 2);
    QVERIFY(result.output.isEmpty());
    QVERIFY2(result.error.contains(message), qPrintable(result.error));
}

void TestPrintCommand::printRefusesMalformedInput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("shell"); // a command line around the program, or none
    QTest::addColumn<QString>("message");
    const QStringList print = {"--print"};
    QTest::newRow("invalid UTF-8 on standard input") << print
                                                     << QByteArray("a\xFF"
                                                                   "bc\n")
                                                     << ""
                                                     << "not UTF-8";
    QTest::newRow("encoded lone surrogate on standard input") << print
                                                              << QByteArray("ab\xED\xA0\x80"
                                                                            "cd\n")
                                                              << ""
                                                              << "not UTF-8";
    QTest::newRow("NUL on standard input") << print << QByteArray("ab\0cd\n", 6) << ""
                                           << "NUL";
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
    QVERIFY2(run.error.contains(message.toUtf8()), run.error.constData());
    QVERIFY(run.output.isEmpty());
}

void TestPrintCommand::printWaitsOnNoFifo() {
    // A FIFO in the scheme file's place: refused at once, never opened for reading (which
    // would wait for a writer for ever).
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("tintlex.pal"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Run run = RunProgram({"--print", "--data-dir", folder.path(), "--scheme", "x", "abc"});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.error.contains("tintlex.pal") && run.error.contains("not a regular file"),
             run.error.constData());
}

QTEST_MAIN(TestPrintCommand)
#include "tst_print_command.moc"
