/*
 * Tests what happens between launch and a usable window: the version text, the choice and checks
 * of the data folder, the command line, window placement and the rule of one running copy per data
 * folder. Some tests call the functions in-process or build the main window through
 * MainWindowFixture; others start the built executable as a child process and judge its exit
 * status, its output and the files around it. Environment variables such as XDG_CONFIG_HOME are
 * shared by the whole test process, so tests that set them put them back or unset them. Cases that
 * need a folder owned by another user are skipped unless the tests run as root.
 */
#include "app/command_line.h"
#include "core/session/version.h"
#include "main_window_fixture.h"
#include "platform/folders.h"
#include "platform/instance_server.h"
#include "ui/windows/window_placement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tintlex;

// Qt Test runs the private slots in the order they are declared. A slot named like a test plus
// _data fills that test's table first, and the test then runs once per row, so a pair must be
// renamed together or the rows are lost.
class TestStartup : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void version_data();
    void version();
    void programFolder_data();
    void programFolder();
    void startedWindow();
    void dataFolderApartFromProgram();
    void dataFolder_data();
    void dataFolder();
    void missingDataFolderIsMadePrivate();
    void dataFolderThatIsAFileIsRefused();
    void dataFolderOfAnotherUserIsRefused();
    void relativeConfigHomeIsIgnored();
    void onePerFolderWhateverItsSpelling();
    void printRefusesMalformedInput_data();
    void printRefusesMalformedInput();
    void printWaitsOnNoFifo();
    void helpPage_data();
    void helpPage();
    void commandLine_data();
    void commandLine();
    void japaneseLayoutAsDesigned();
    void keptOnScreen_data();
    void keptOnScreen();
    void storedPlaceOffTheScreenComesBack();
    void secondInstanceEndsAtOnce();
    void socketFolderMustBePrivate_data();
    void socketFolderMustBePrivate();
    void noPrivateSocketFolderEndsTouchingNothing();
};

// The revision packs two numbers. Its hundreds become a digit after the two-digit minor version,
// its remainder a β number, and a part that is zero is left out. So 205 gives "2" and "β5", hence
// 1.032β5, while 5 has no hundreds and gives 1.03β5.
void TestStartup::version_data() {
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.3.0") << 0 << "1.03";
    QTest::newRow("1.3.200") << 200 << "1.032";
    QTest::newRow("1.3.205") << 205 << u"1.032β5"_qs;
    QTest::newRow("1.3.5") << 5 << u"1.03β5"_qs;
}

void TestStartup::version() {
    QFETCH(int, revision);
    QFETCH(QString, text);
    QCOMPARE(FormatVersion(1, 3, revision), text);
}

// The result must end in exactly one slash, because file names are appended to it without a
// separator. The root folder is the case where adding a slash blindly would give "//".
void TestStartup::programFolder_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "/opt/tintlex"
                           << "/opt/tintlex/";
    QTest::newRow("already ends in one") << "/opt/tintlex/"
                                         << "/opt/tintlex/";
    QTest::newRow("root gets no second") << "/"
                                         << "/";
}

void TestStartup::programFolder() {
    QFETCH(QString, dir);
    QFETCH(QString, folder);
    QCOMPARE(ProgramFolder(dir), folder);
}

void TestStartup::startedWindow() {
    MainWindowFixture window;
    QCOMPARE(window.form.windowTitle(), QStringLiteral("Tintlex Ver 1.03"));
    QCOMPARE(window.session.versionText, QStringLiteral("1.03"));

    // The fixture's own temporary folder serves here as both program folder and data folder. The
    // trailing slash belongs to the stored value, so the three file paths are plain
    // concatenations.
    const QString folder = window.folder.path() + u'/';
    QCOMPARE(window.session.programFolder, folder);
    QCOMPARE(window.session.settingsPath, folder + "tintlex.dat");
    QCOMPARE(window.session.schemePath, folder + "tintlex.pal");
    QCOMPARE(window.session.palettePath, folder + "tintlex.pl2");

    // Right after the start there is no preview to show: the row is hidden but already has its
    // final geometry, the size label holds dashes instead of a count, and both slide buttons are
    // disabled.
    QVERIFY(window.rowHidden());
    QCOMPARE(window.row().geometry(), window.form.previewArea->client()->rect());
    // The characters fill the preview area's inner height.
    QCOMPARE(QFontInfo(window.row().rowFont()).pixelSize(),
             window.form.previewArea->innerSize().height());
    QCOMPARE(window.form.sizeLabel->text(), QStringLiteral("--- Byte"));
    QVERIFY(!window.form.slideButtons[0]->isEnabled());
    QVERIFY(!window.form.slideButtons[1]->isEnabled());
}

// With two separate folders, everything the start writes has to land in the data folder. The list
// comparison is exact, so a fourth file written at startup would fail here and has to be added on
// purpose.
void TestStartup::dataFolderApartFromProgram() {
    QTemporaryDir program;
    QTemporaryDir data;
    MainWindowFixture window(program.path(), data.path());
    QVERIFY(window.started);
    QCOMPARE(window.session.programFolder, program.path() + u'/');
    QCOMPARE(window.session.settingsPath, data.path() + "/tintlex.dat");
    // entryList sorts by name by default, so the expected names must stay in alphabetical order.
    QCOMPARE(QDir(data.path()).entryList(QDir::Files),
             (QStringList{"tintlex.dat", "tintlex.pal", "tintlex.pl2"}));
    QVERIFY(QDir(program.path()).isEmpty());
}

// The rows fix the order of choice: a folder asked for wins whatever the state of the program
// folder; otherwise the program folder is used if it can be written to and is the user's own;
// otherwise the configuration folder is used.
void TestStartup::dataFolder_data() {
    QTest::addColumn<QString>("program"); // "writable", "read-only" or "missing"
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("expected"); // "program", "config" or a path under the work dir
    QTest::newRow("writable: beside the program") << "writable"
                                                  << ""
                                                  << "program";
    QTest::newRow("read-only: configuration folder") << "read-only"
                                                     << ""
                                                     << "config";
    QTest::newRow("missing: configuration folder") << "missing"
                                                   << ""
                                                   << "config";
    // This folder is open to everybody, so a check of write access alone would accept it. Only its
    // owner rules it out.
    QTest::newRow("another user's, writable: configuration folder") << "foreign"
                                                                    << ""
                                                                    << "config";
    // The request has no trailing slash and the result has one, so the choice also normalises the
    // path.
    QTest::newRow("asked for wins") << "writable"
                                    << "/srv/colours"
                                    << "/srv/colours/";
    QTest::newRow("asked for, relative") << "read-only"
                                         << "mine/"
                                         << "mine/";
}

void TestStartup::dataFolder() {
    QFETCH(QString, program);
    QFETCH(QString, requested);
    QFETCH(QString, expected);
    QTemporaryDir scratch;
    // ChooseDataFolder and UserConfigFolder read this variable when they are called, so it has to
    // be set before either of them runs. It points into the scratch folder to keep the user's real
    // configuration out of the result.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath("config")));
    QString programFolder = scratch.filePath("bin") + u'/';
    if (program != "missing") {
        QVERIFY(QDir(scratch.path()).mkdir("bin"));
    }
    if (program == "foreign") {
        if (::geteuid() != 0) {
            QSKIP("making a folder of another user needs root");
        }
        // Mode 0777 comes together with the foreign owner so that ownership is the one reason left
        // to refuse the folder. The numeric id 65534 needs no account lookup.
        QCOMPARE(::chmod(QFile::encodeName(programFolder).constData(), 0777), 0);
        QCOMPARE(::chown(QFile::encodeName(programFolder).constData(), 65534, 65534), 0);
    }
    if (program == "read-only") {
        // Mode 0555 takes the write bit from the owner as well, which is what makes the folder
        // read-only for the user running the test.
        QCOMPARE(::chmod(QFile::encodeName(programFolder).constData(), 0555), 0);
        // The skip applies only when nothing was requested. With a requested folder the write
        // access of the program folder does not matter, so that row still runs as root.
        if (requested.isEmpty() && FolderWritable(programFolder)) {
            // Root writes anywhere; tests/install/read_only_start.sh runs an install as nobody.
            QSKIP("this user can write to a read-only folder");
        }
    }
    const QString chosen = ChooseDataFolder(programFolder, requested);
    // The expected column is either a keyword or a path. A path starting with a slash is compared
    // as it stands; any other is taken relative to the current directory, so "mine/" is expected
    // as the current path followed by "/mine/".
    if (expected == "program") {
        QCOMPARE(chosen, programFolder);
    } else if (expected == "config") {
        QCOMPARE(chosen, scratch.filePath("config") + "/tintlex/");
        QCOMPARE(UserConfigFolder(), chosen);
    } else if (expected.startsWith(u'/')) {
        QCOMPARE(chosen, expected);
    } else {
        QCOMPARE(chosen, QDir::currentPath() + u'/' + expected);
    }
    // The variable names a folder that disappears with this row's scratch folder, so later tests
    // must not find it still set.
    qunsetenv("XDG_CONFIG_HOME");
}

void TestStartup::missingDataFolderIsMadePrivate() {
    QTemporaryDir scratch;
    // Neither "config" nor "tintlex" exists yet, so PrepareDataFolder has to create the parent as
    // well as the folder itself.
    const QString folder = scratch.filePath("config/tintlex/");
    QString error;
    QVERIFY(PrepareDataFolder(folder, error));
    QVERIFY(QFileInfo(folder).isDir());
    struct stat status = {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &status), 0);
    // The mask drops the file type bits that st_mode also carries and leaves the permissions. 0700
    // means that the group and others get nothing.
    QCOMPARE(status.st_mode & 0777, 0700u);
    // An existing folder is left as it is.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0750), 0);
    // The second call meets a folder whose mode, 0750, differs from the one a new folder gets. If
    // the call set permissions again, the comparison below would find 0700 and fail.
    QVERIFY(PrepareDataFolder(folder, error));
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, 0750u);
}

void TestStartup::dataFolderThatIsAFileIsRefused() {
    QTemporaryDir scratch;
    QFile file(scratch.filePath("tintlex"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    // The trailing slash asks for a folder where a plain file sits. The next case goes one level
    // deeper, where the file stands in the way as a parent; there only the refusal and some
    // message are required, not its wording.
    QVERIFY(!PrepareDataFolder(scratch.filePath("tintlex/"), error));
    QVERIFY2(error.contains("not a folder"), qPrintable(error));
    QVERIFY(!PrepareDataFolder(scratch.filePath("tintlex/inside/"), error));
    QVERIFY(!error.isEmpty());
}

namespace {

// The outcome of one child process. A status of -1 means that there is no usable exit code: the
// program did not start, crashed or ran out of time. That cannot be confused with the codes 0, 1
// and 2 that the tests look for.
struct Run {
    int status = -1;
    QByteArray output, error;
};

// Runs the program (or a shell command line around it, as "$0") to its end.
Run RunProgram(const QStringList& arguments, const QByteArray& input = {},
               const QString& shellCommand = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY the child has no X display to open, so a --print run has to do its work
    // without a window.
    environment.remove(QStringLiteral("DISPLAY"));
    process.setProcessEnvironment(environment);
    if (shellCommand.isEmpty()) {
        process.start(QStringLiteral(TINTLEX_EXECUTABLE), arguments);
    } else {
        // After "bash -c command", the next word becomes $0 and the rest become $1 onwards. The
        // shell command can therefore start the program as "$0" and pass the arguments on as "$@".
        process.start(QStringLiteral("bash"),
                      QStringList{"-c", shellCommand, QStringLiteral(TINTLEX_EXECUTABLE)} +
                          arguments);
    }
    if (!process.waitForStarted()) {
        return {};
    }
    process.write(input);
    // Closing the channel gives the child end of file on standard input. Without it, a program
    // that reads its input to the end would wait until the timeout.
    process.closeWriteChannel();
    Run run;
    // Twenty seconds is the limit that turns a hang into a failed test. The second wait lets the
    // killed process be collected before the QProcess object is destroyed, and the status stays at
    // -1.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        run.error = "did not end";
        return run;
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAllStandardOutput();
    run.error += process.readAllStandardError();
    return run;
}

// Makes `path` belong to nobody (root only).
bool GiveAway(const QString& path) {
    return ::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

} // namespace

void TestStartup::dataFolderOfAnotherUserIsRefused() {
    // Another user's folder open to all, with a link to the user's notes planted in it: the
    // program takes nothing from it and writes nothing there, window and --print alike.
    QTemporaryDir home;
    QTemporaryDir shared;
    const QString notes = home.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("my notes");
    }
    // The link has the name of the settings file. A program that opened it for writing would
    // follow the link and overwrite the notes, which the last checks of this test would notice.
    QVERIFY(QFile::link(notes, shared.filePath(QStringLiteral("tintlex.dat"))));
    QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    if (!GiveAway(shared.path())) {
        QSKIP("making a folder of another user needs root");
    }
    QString error;
    QVERIFY(!PrepareDataFolder(shared.path() + u'/', error));
    QVERIFY2(error.contains(shared.path()) && error.contains("belongs to another user"),
             qPrintable(error));

    const Run printed =
        RunProgram({"--print", "--data-dir", shared.path(), "--scheme", "x", "abc"});
    // Status 1 is the answer to a folder or file that cannot be used; malformed input and
    // arguments give 2 in printRefusesMalformedInput.
    QCOMPARE(printed.status, 1);
    QVERIFY2(printed.error.contains("belongs to another user"), printed.error.constData());
    QVERIFY(printed.output.isEmpty());

    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window variant start without a display, so the test also
    // runs on a machine that has no screen.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    window.setProcessEnvironment(environment);
    window.start(QStringLiteral(TINTLEX_EXECUTABLE), {"--data-dir", shared.path()});
    QVERIFY(window.waitForStarted());
    QByteArray said;
    // Each read empties the process's buffer, so the pieces are added up in case the message
    // arrives in parts. The state check ends the wait early if the program exits, and the next
    // line then reports what it said.
    QTRY_VERIFY_WITH_TIMEOUT(
        (said += window.readAllStandardError()).contains("belongs to another user") ||
            window.state() != QProcess::Running,
        10000);
    QVERIFY2(said.contains("belongs to another user"), said.constData());
    // The process is ended before the files are examined, so nothing can change them between the
    // two checks.
    window.kill();
    QVERIFY(window.waitForFinished(5000));
    QFile file(notes);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("my notes"));
    // Hidden and system entries are listed too, so a temporary file, lock or socket left in the
    // folder would show up beside the planted link.
    QCOMPARE(QDir(shared.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"tintlex.dat"});
}

void TestStartup::relativeConfigHomeIsIgnored() {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", "relative/config");
    const QString folder = UserConfigFolder();
    // The environment is put back before the comparison, because a failing QCOMPARE returns at
    // once and would leave later tests with a HOME that no longer exists.
    qputenv("HOME", oldHome);
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(folder, home.path() + QStringLiteral("/.config/tintlex/"));
}

void TestStartup::onePerFolderWhateverItsSpelling() {
    // One folder named through a link is one data folder: one running copy, one socket.
    QTemporaryDir scratch;
    QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("real/data")));
    QVERIFY(QFile::link(scratch.filePath(QStringLiteral("real")),
                        scratch.filePath(QStringLiteral("alias"))));
    const QString real = scratch.filePath(QStringLiteral("real/data/"));
    // Each spelling tests a different step: a link in the path, a missing trailing slash, a "."
    // component, a ".." after a folder that does not exist, and a last folder still to be made.
    // The last two cannot be resolved as a whole by the file system, so the existing part has to
    // be resolved and the rest handled as text.
    for (const QString& spelling : {scratch.filePath(QStringLiteral("alias/data/")),
                                    scratch.filePath(QStringLiteral("alias/data")),
                                    scratch.filePath(QStringLiteral("real/./data")),
                                    scratch.filePath(QStringLiteral("alias/data/missing/..")),
                                    scratch.filePath(QStringLiteral("alias/data/not-yet/"))}) {
        const QString expected = spelling.endsWith(u"not-yet/")
                                     ? InstanceServer::ServerName(real + QStringLiteral("not-yet/"))
                                     : InstanceServer::ServerName(real);
        QCOMPARE(InstanceServer::ServerName(spelling), expected);
    }
    // The opposite rule: a parent and its subfolder are different data folders, so they must not
    // share a name or one would block the other.
    QVERIFY(InstanceServer::ServerName(real) !=
            InstanceServer::ServerName(scratch.filePath(QStringLiteral("real"))));
}

void TestStartup::printRefusesMalformedInput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("shell"); // a command line around the program, or none
    QTest::addColumn<QString>("message");
    const QStringList print = {"--print"};
    // The literal is split after \xFF because a hex escape takes in every hex digit that follows,
    // and "b" and "c" are hex digits. The surrogate row is split for the same reason.
    QTest::newRow("invalid UTF-8 on standard input") << print
                                                     << QByteArray("a\xFF"
                                                                   "bc\n")
                                                     << ""
                                                     << "not UTF-8";
    // The bytes ED A0 80 follow the three-byte pattern of UTF-8 but stand for U+D800, half of a
    // surrogate pair, which UTF-8 does not allow. A decoder that checks only the bit pattern would
    // let them through.
    QTest::newRow("encoded lone surrogate on standard input") << print
                                                              << QByteArray("ab\xED\xA0\x80"
                                                                            "cd\n")
                                                              << ""
                                                              << "not UTF-8";
    // The length is given because the constructor would otherwise stop at the NUL and pass only
    // "ab". The six bytes are a, b, NUL, c, d and the newline.
    QTest::newRow("NUL on standard input") << print << QByteArray("ab\0cd\n", 6) << ""
                                           << "NUL";
    // A QString argument cannot carry a stray byte, so the shell's printf makes it: octal 377 is
    // the byte FF. With exec the program takes the shell's place, and the status seen is its own.
    QTest::newRow("invalid UTF-8 argument")
        << print << QByteArray() << "exec \"$0\" \"$@\" \"$(printf 'a\\377bc')\""
        << "not UTF-8";
    QTest::newRow("budget of none")
        << QStringList{"--print", "--budget", "0", "abc"} << QByteArray() << ""
        << "--budget";
}

void TestStartup::printRefusesMalformedInput() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, shell);
    QFETCH(QString, message);
    const Run run = RunProgram(arguments, input, shell);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.error.contains(message.toUtf8()), run.error.constData());
    // Nothing may reach standard output when the input is refused, so a script reading it does not
    // take half a result for a whole one.
    QVERIFY(run.output.isEmpty());
}

void TestStartup::printWaitsOnNoFifo() {
    // A FIFO in the scheme file's place: refused at once, never opened for reading (which
    // would wait for a writer for ever).
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("tintlex.pal"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Run run = RunProgram({"--print", "--data-dir", folder.path(), "--scheme", "x", "abc"});
    // If the program did open the FIFO and wait, RunProgram would stop it after its time limit and
    // the status here would be -1 instead of 1.
    QCOMPARE(run.status, 1);
    QVERIFY2(run.error.contains("tintlex.pal") && run.error.contains("not a regular file"),
             run.error.constData());
}

void TestStartup::helpPage_data() {
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("beside the program") << true << true << "prefix/bin/index.html";
    QTest::newRow("installed documentation")
        << false << true << "prefix/share/doc/tintlex/index.html";
    // With no page in either place the path beside the program is still returned, so the caller
    // gets a path to name even though no file is there.
    QTest::newRow("neither: the one beside") << false << false << "prefix/bin/index.html";
}

void TestStartup::helpPage() {
    QFETCH(bool, beside);
    QFETCH(bool, installed);
    QFETCH(QString, expected);
    QTemporaryDir scratch;
    QDir root(scratch.path());
    // Both folders exist in every row. Only the presence of index.html differs, so the choice has
    // to look for the file and not for its folder.
    QVERIFY(root.mkpath("prefix/bin") && root.mkpath("prefix/share/doc/tintlex"));
    for (const auto& [wanted, path] :
         {std::pair{beside, "prefix/bin/index.html"},
          std::pair{installed, "prefix/share/doc/tintlex/index.html"}}) {
        QFile page(root.filePath(path));
        // A page that is not wanted skips the open through the short circuit; a wanted one is
        // created empty by opening it for writing.
        QVERIFY(!wanted || page.open(QIODevice::WriteOnly));
    }
    // The paths are compared as text, so a result that reached the documentation through ".."
    // would fail even though it named the same file.
    QCOMPARE(HelpPagePath(root.filePath("prefix/bin/")), root.filePath(expected));
}

void TestStartup::commandLine_data() {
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
    // An empty value is refused rather than treated like a missing option. The print rows below
    // hold colour, contrast and budget to the same rule, in both the "--option value" and the
    // "--option=value" form.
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
    // The words "offscreen" and "Fusion" are values of the options before them. The parser has to
    // know which toolkit options take a value, or it would refuse these words as stray arguments,
    // as it does "hello".
    QTest::newRow("toolkit's options pass")
        << QStringList{"-platform", "offscreen", "-style", "Fusion", "-reverse"}
        << int(Action::OpenWindow) << "";
}

void TestStartup::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, dataDir);
    // The first element stands for the program's own path, as in argv, and is not parsed as an
    // argument. The version text passed in comes back in the answer to --version.
    const CommandLine parsed =
        ParseCommandLine(QStringList{"/usr/bin/tintlex"} + arguments, "1.03");
    QCOMPARE(int(parsed.action), action);
    QCOMPARE(parsed.dataDir, dataDir);
    // A refusal carries the usage text just as the help does, so someone who mistypes an option
    // sees the valid ones at once.
    if (parsed.action == CommandLine::Action::Refuse ||
        parsed.action == CommandLine::Action::PrintHelp) {
        QVERIFY2(parsed.text.contains("Usage: tintlex [options] [--print [TEXT]]\n"),
                 qPrintable(parsed.text));
        QVERIFY(parsed.text.contains("--data-dir <folder>"));
        QVERIFY(!parsed.text.contains("platform")); // the toolkit's options stay out of sight
    }
    if (parsed.action == CommandLine::Action::PrintVersion) {
        QCOMPARE(parsed.text, "tintlex 1.03\n");
    }
}

void TestStartup::japaneseLayoutAsDesigned() {
    // Without a translation the texts and places are the designed ones: room is made only for
    // a translated layout.
    MainWindowFixture window;
    QCOMPARE(window.form.copyButton->text(), u"HTMLをｺﾋﾟｰ"_qs);
    QCOMPARE(window.form.copyButton->geometry(), QRect(440, 80, 73, 41));
    QCOMPARE(window.form.kindButtons[Alternate]->text(), u"色交互"_qs);
    QCOMPARE(window.form.kindButtons[Alternate]->geometry(), QRect(144, 0, 81, 17));
    QCOMPARE(window.form.kindPanel->geometry(), QRect(48, 80, 210, 17));
    const std::array<QCheckBox*, 4> framed = {window.form.boldBox, window.form.italicBox,
                                              window.form.underlineBox, window.form.strikeBox};
    for (int i = 0; i < 4; ++i) {
        // The boxes start every 48 pixels, at 16, 64, 112 and 160, but are 57 wide, so each
        // reaches 9 pixels into the next one. That overlap is part of the expected layout.
        QCOMPARE(framed[static_cast<std::size_t>(i)]->geometry(), QRect(16 + 48 * i, 16, 57, 17));
    }
    QCOMPARE(window.form.decorationFrame->geometry(), QRect(280, 232, 233, 41));
    QCOMPARE(window.form.loadSchemeButton->geometry(), QRect(393, 81, 40, 17));
    QCOMPARE(window.form.galleryFrame->title(), u"ｸﾞﾗﾃﾞﾊﾟﾀｰﾝ"_qs);
}

// A window is moved by the least distance that brings it onto its screen. On the 640-pixel screen
// the palette window would end at 485 + 160 = 645, so it moves 5 pixels left to 480.
void TestStartup::keptOnScreen_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("place");
    const QRect wide(0, 0, 1920, 1050);
    // A 1280-pixel screen at scale factor 2: 640 wide. The pair of windows centred on it puts
    // the main window at -78 and the palette window past the right edge.
    const QRect scaled(0, 0, 640, 380);
    QTest::newRow("fits: stays") << QRect(300, 200, 547, 327) << QList{wide} << QPoint(300, 200);
    QTest::newRow("scaled screen, main window")
        << QRect(-78, 26, 547, 327) << QList{scaled} << QPoint(0, 26);
    QTest::newRow("scaled screen, palette window")
        << QRect(485, 26, 160, 327) << QList{scaled} << QPoint(480, 26);
    // A window of 500 pixels cannot fit into 380. Lining up its bottom edge would put its top at
    // -120, so the top edge takes precedence and stays at 0.
    QTest::newRow("taller than the screen: top kept")
        << QRect(10, 200, 547, 500) << QList{scaled} << QPoint(10, 0);
    // The rectangle touches no screen, so the first one is used and each coordinate goes to its
    // nearest limit: 1920 - 547 = 1373 across, and 0 down.
    QTest::newRow("stored far away: first screen")
        << QRect(9000, -4000, 547, 327) << QList{wide} << QPoint(1373, 0);
    // The window spans 1800 to 2347. That is 120 pixels on the first screen and 427 on the second,
    // so the second is chosen and the left edge moves to where it begins, at 1920.
    QTest::newRow("mostly on the second screen")
        << QRect(1800, 100, 547, 327) << QList{wide, QRect(1920, 0, 1280, 1024)}
        << QPoint(1920, 100);
}

void TestStartup::keptOnScreen() {
    QFETCH(QRect, window);
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, place);
    QCOMPARE(KeptOnScreen(window, screens), place);
}

void TestStartup::storedPlaceOffTheScreenComesBack() {
    QTemporaryDir folder;
    // Left and top 3000 twips (some 200 pixels) beyond the screen's left and top edges.
    QFile settings(folder.filePath(QStringLiteral("tintlex.dat")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // At 96 dots per inch a pixel is 15 twips, so -3000 is 200 pixels outside. The two sections
    // hold the places of the main window and the palette window, which are stored separately.
    settings.write("[system]\r\nLeft=-3000\r\nTop=-3000\r\n[palette]\r\nLeft=-3000\r\n"
                   "Top=-3000\r\n");
    // The file is closed, and so written out, before the fixture starts the session that reads it.
    settings.close();
    MainWindowFixture window(folder.path());
    QVERIFY(window.started);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The casts give both addresses one common type, which the braced list needs in order to be
    // deduced. Only the top left corner of each window is checked.
    for (const QWidget* shown :
         {static_cast<QWidget*>(&window.form), static_cast<QWidget*>(&window.palette)}) {
        QVERIFY2(screen.contains(shown->pos()), qPrintable(shown->objectName()));
    }
}

void TestStartup::secondInstanceEndsAtOnce() {
    // The program is copied into a folder of its own: that folder is the program folder.
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("tintlex"));
    QVERIFY(QFile::copy(QStringLiteral(TINTLEX_EXECUTABLE), program));
    const QString server = InstanceServer::ServerName(folder.path() + u'/');

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const auto start = [&](QProcess& process) {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.start(program, {});
        QVERIFY(process.waitForStarted());
    };
    // A connection that succeeds proves a live listener. The mere presence of a socket file would
    // not, since a killed program can leave one behind.
    const auto listening = [&] {
        QLocalSocket probe;
        probe.connectToServer(server);
        return probe.waitForConnected(200);
    };

    // Takes a snapshot of names and contents, so the comparison shows added, removed and rewritten
    // files alike.
    const auto files = [&] {
        QMap<QString, QByteArray> contents;
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files)) {
            QFile file(folder.filePath(name));
            if (file.open(QIODevice::ReadOnly)) {
                contents.insert(name, file.readAll());
            }
        }
        return contents;
    };

    QProcess first;
    start(first);
    // Two waits are needed: the socket can answer before the settings are saved, and a snapshot
    // taken in between would blame the second copy for the first one's writing.
    QTRY_VERIFY_WITH_TIMEOUT(listening(), 10000);
    // A first start ends by saving its settings.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(folder.filePath("tintlex.dat")).size() > 0, 10000);
    const auto filesBefore = files();

    QProcess second;
    start(second);
    QVERIFY(second.waitForFinished(5000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    // Finding a running copy is not an error: the second one ends with status 0 and prints nothing
    // on standard output.
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput(), QByteArray());
    QCOMPARE(files(), filesBefore);
    QCOMPARE(first.state(), QProcess::Running);

    // A crash leaves the socket behind; the next start must not take it for a running copy.
    first.kill();
    QVERIFY(first.waitForFinished(5000));
    QProcess third;
    start(third);
    QTRY_VERIFY_WITH_TIMEOUT(listening(), 10000);
    QCOMPARE(third.state(), QProcess::Running);
    third.kill();
    QVERIFY(third.waitForFinished(5000));
}

// Only the user's own folder with mode 700 is accepted. Each other row departs from it in one
// respect, so a failure points at the check concerned.
void TestStartup::socketFolderMustBePrivate_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("own folder, mode 700") << "private" << true;
    QTest::newRow("mode 755") << "open" << false;
    QTest::newRow("mode 710") << "group" << false;
    QTest::newRow("link to a private folder") << "link" << false;
    QTest::newRow("a plain file") << "file" << false;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("another user's") << "foreign" << false;
}

void TestStartup::socketFolderMustBePrivate() {
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    QTemporaryDir scratch;
    const QString real = scratch.filePath(QStringLiteral("real"));
    QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("real")));
    // Sets mode 0700 explicitly, because what mkdir gives depends on the umask. The branches below
    // start from this accepted state.
    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QString folder = real;
    if (kind == "open" || kind == "group") {
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), kind == "open" ? 0755 : 0710), 0);
    } else if (kind == "link") {
        // The target is a folder that would be accepted by itself, so the refusal must come from
        // looking at the link instead of following it.
        folder = scratch.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(real, folder));
    } else if (kind == "file") {
        folder = scratch.filePath(QStringLiteral("file"));
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == "missing") {
        folder = scratch.filePath(QStringLiteral("nothing"));
    } else if (kind == "foreign") {
        if (::geteuid() != 0) {
            QSKIP("only root can give a folder to another user");
        }
        // The mode stays 0700 here, so the owner is the only thing left to object to.
        QCOMPARE(::chown(QFile::encodeName(real).constData(), 65534, 65534), 0);
    }
    // The result holds the reason for refusing the folder, and no value means that the folder is
    // accepted; hence the negation in the comparison.
    const std::optional<QString> why = InstanceServer::NotPrivate(folder);
    QCOMPARE(!why.has_value(), accepted);
}

void TestStartup::noPrivateSocketFolderEndsTouchingNothing() {
    // The runtime folder is open to all, and the fallback in the temporary folder was made
    // first by someone else (here: open to all, as another user's would be to us). USER names
    // someone else: the fallback is named after the user the program runs as all the same.
    QTemporaryDir folder;
    QTemporaryDir scratch;
    const QString program = folder.filePath(QStringLiteral("tintlex"));
    QVERIFY(QFile::copy(QStringLiteral(TINTLEX_EXECUTABLE), program));
    const QString runtime = scratch.filePath(QStringLiteral("runtime"));
    const QString temporary = scratch.filePath(QStringLiteral("tmp"));
    const passwd* account = ::getpwuid(::geteuid());
    QVERIFY(account != nullptr);
    // getpwuid returns a pointer to static storage that a later call may overwrite, so the name is
    // copied into a QString straight away.
    const QString user = QFile::decodeName(account->pw_name);
    QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("runtime")));
    QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("tmp/runtime-") + user));
    for (const QString& open : {runtime, temporary + QStringLiteral("/runtime-") + user}) {
        QCOMPARE(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    // If the program went by USER, it would look for a fallback folder under the "not-" name,
    // which nobody has spoilt, and the expected complaint would not appear.
    environment.insert(QStringLiteral("USER"), QStringLiteral("not-") + user);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {});
    QVERIFY(process.waitForStarted());
    // It says why on stderr, then in a message box that nobody answers here.
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += process.readAllStandardError()).contains("private folder") ||
                                 process.state() != QProcess::Running,
                             10000);
    QVERIFY2(said.contains("private folder"), said.constData());
    QCOMPARE(process.state(), QProcess::Running); // waiting on its message box
    // The program's folder still holds just the executable, so the refusal came before the
    // settings and colour files were written.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"tintlex"});
    QVERIFY(QDir(runtime).isEmpty());
    QVERIFY(QDir(temporary + QStringLiteral("/runtime-") + user).isEmpty());
    process.kill();
    QVERIFY(process.waitForFinished(5000));
}

// Supplies main with the application object that widgets need. The class with Q_OBJECT is declared
// in a source file, so the moc output has to be included after it for the slots to be found.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
