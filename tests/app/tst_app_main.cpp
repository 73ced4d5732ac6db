#include "core/session/version.h"
#include "platform/instance_server.h"
#include "support/color_testing.h"
#include "support/main_window_fixture.h"
#include "support/run_program.h"
#include "system/folders.h"
#include "system/runtime_folder.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace tintlex;

namespace {

// Makes `path` belong to nobody (root only).
bool GiveAway(const QString& path) {
    return ::geteuid() == 0 && ::chown(QFile::encodeName(path).constData(), 65534, 65534) == 0;
}

} // namespace

class TestAppMain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void programFolder_data();
    void programFolder();
    void startedWindow();
    void dataFolderApartFromProgram();
    void dataFolderOfAnotherUserIsRefused();
    void line_data();
    void line();
    void secondStartBringsTheWindowForward();
    void missingWindowModuleIsSaid();
};

void TestAppMain::programFolder_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "/opt/tintlex"
                           << "/opt/tintlex/";
    QTest::newRow("already ends in one") << "/opt/tintlex/"
                                         << "/opt/tintlex/";
    QTest::newRow("root gets no second") << "/"
                                         << "/";
}

void TestAppMain::programFolder() {
    QFETCH(QString, dir);
    QFETCH(QString, folder);
    QCOMPARE(ProgramFolder(dir), folder);
}

void TestAppMain::startedWindow() {
    MainWindowFixture window;
    QCOMPARE(window.form.windowTitle(), QStringLiteral("Tintlex Ver 1.03"));
    QCOMPARE(VersionText(), QStringLiteral("1.03"));

    const QString folder = window.folder.path() + u'/';
    QCOMPARE(window.paths().programFolder, folder);
    QCOMPARE(window.paths().settings, folder + "tintlex.dat");
    QCOMPARE(window.paths().schemes, folder + "tintlex.pal");
    QCOMPARE(window.paths().palette, folder + "tintlex.pl2");

    QVERIFY(window.rowHidden());
    QCOMPARE(window.row().geometry(), window.form.previewArea->client()->rect());
    // The characters fill the preview area's inner height.
    QCOMPARE(QFontInfo(window.row().rowFont()).pixelSize(),
             window.form.previewArea->innerSize().height());
    QCOMPARE(window.form.sizeLabel->text(), QStringLiteral("--- Byte"));
    QVERIFY(!window.form.slideButtons[0]->isEnabled());
    QVERIFY(!window.form.slideButtons[1]->isEnabled());
}

void TestAppMain::dataFolderApartFromProgram() {
    QTemporaryDir program;
    QTemporaryDir data;
    MainWindowFixture window(program.path(), data.path());
    QVERIFY(window.started);
    QCOMPARE(window.paths().programFolder, program.path() + u'/');
    QCOMPARE(window.paths().settings, data.path() + "/tintlex.dat");
    QCOMPARE(QDir(data.path()).entryList(QDir::Files),
             (QStringList{"tintlex.dat", "tintlex.pal", "tintlex.pl2"}));
    QVERIFY(QDir(program.path()).isEmpty());
}

void TestAppMain::dataFolderOfAnotherUserIsRefused() {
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
    QCOMPARE(printed.status, 1);
    QVERIFY2(printed.error.contains("belongs to another user"), printed.error.constData());
    QVERIFY(printed.output.isEmpty());

    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    window.setProcessEnvironment(environment);
    window.start(QStringLiteral(TINTLEX_EXECUTABLE), {"--data-dir", shared.path()});
    QVERIFY(window.waitForStarted());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT(
        (said += window.readAllStandardError()).contains("belongs to another user") ||
            window.state() != QProcess::Running,
        10000);
    QVERIFY2(said.contains("belongs to another user"), said.constData());
    window.kill();
    QVERIFY(window.waitForFinished(5000));
    QFile file(notes);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("my notes"));
    QCOMPARE(QDir(shared.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"tintlex.dat"});
}

void TestAppMain::line_data() {
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<Color>("color");
    QTest::newRow("0000FF is red") << QByteArray("0000FF\n") << true << Color::fromRgb(255, 0, 0);
    QTest::newRow("ff is red") << QByteArray("ff\n") << true << Color::fromRgb(255, 0, 0);
    QTest::newRow("FF and a blank") << QByteArray("FF \r\n") << true << Color::fromRgb(255, 0, 0);
    QTest::newRow("FF0000 is blue, no line end")
        << QByteArray("FF0000") << true << Color::fromRgb(0, 0, 255);
    QTest::newRow("zz is black") << QByteArray("zz\n") << true << Color::fromRgb(0, 0, 0);
    QTest::newRow("empty changes nothing") << QByteArray("\n") << false << Color();
    QTest::newRow("above FFFFFF rejected") << QByteArray("1000000\n") << false << Color();
    QTest::newRow("64 bytes taken") << QByteArray(62, '0') + "FF\n"
                                    << true << Color::fromRgb(255, 0, 0);
    QTest::newRow("65 bytes dropped") << QByteArray(63, '0') + "FF\n" << false << Color();
    QTest::newRow("a long stream dropped") << QByteArray(5000, 'F') << false << Color();
}

void TestAppMain::line() {
    QFETCH(QByteArray, sent);
    QFETCH(bool, applied);
    QFETCH(Color, color);
    MainWindowFixture window;
    InstanceServer server;
    QString error;
    QCOMPARE(server.claim(window.paths().dataFolder, error), InstanceServer::ClaimResult::Claimed);
    ConnectExternalColor(server, window.form);
    const Color before = Color::fromRgb(1, 2, 3);
    window.setSlot(SlotRight, before);

    QLocalSocket client;
    client.connectToServer(SocketPath(window.paths().dataFolder));
    QVERIFY(client.waitForConnected(2000));
    client.write(sent);
    client.flush();
    if (!sent.endsWith('\n') && sent.size() <= InstanceServer::MaxLineBytes) {
        client.disconnectFromServer(); // the end of the stream ends the line
    }
    if (applied) {
        QTRY_COMPARE_WITH_TIMEOUT(window.slotColor(SlotRight), color, 3000);
    } else {
        // The server hangs up once it has dealt with the line, or given up on it.
        QTRY_VERIFY_WITH_TIMEOUT(client.state() == QLocalSocket::UnconnectedState, 3000);
        QCoreApplication::processEvents();
        QCOMPARE(window.slotColor(SlotRight), before);
    }
    QCOMPARE(window.session.currentSlot, SlotRight);
    QCOMPARE(window.form.externalColorEdit->text(), QString());
    if (applied) {
        QCOMPARE(window.fields().at(0), QString::number(ChannelOf(color, 0)));
    }
}

void TestAppMain::secondStartBringsTheWindowForward() {
    MainWindowFixture window;
    InstanceServer server;
    QString error;
    QCOMPARE(server.claim(window.paths().dataFolder, error), InstanceServer::ClaimResult::Claimed);
    ConnectExternalColor(server, window.form);
    ConnectRaiseRequest(server, window.form);
    const Color before = Color::fromRgb(1, 2, 3);
    window.setSlot(SlotRight, before);
    window.form.showMinimized();
    QTRY_VERIFY(window.form.isMinimized());
    int requests = 0;
    connect(&server, &InstanceServer::raiseRequested, this, [&requests] { ++requests; });

    InstanceServer second;
    QCOMPARE(second.claim(window.paths().dataFolder, error),
             InstanceServer::ClaimResult::AnotherInstance);
    QTRY_COMPARE(requests, 1);
    QVERIFY(!window.form.isMinimized());
    QTRY_VERIFY(window.form.isActiveWindow());
    // The request is no colour.
    QCoreApplication::processEvents();
    QCOMPARE(window.slotColor(SlotRight), before);
}

void TestAppMain::missingWindowModuleIsSaid() {
    // A copy of the program without its window module: the command line still works, and
    // asking for the window says what is missing instead of crashing or showing nothing.
    QTemporaryDir folder;
    const QString program = CopyProgram(folder.path());
    QVERIFY(!program.isEmpty());
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("tintlex-window.so"))));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(program, {QStringLiteral("--print"), QStringLiteral("ABC")});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);
    process.start(program, {QStringLiteral("--data-dir"), folder.path()});
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 1);
    const QByteArray said = process.readAllStandardError();
    QVERIFY2(said.contains("the window cannot be loaded") && said.contains("tintlex-window.so"),
             said.constData());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"tintlex"});
}

QTEST_MAIN(TestAppMain)
#include "tst_app_main.moc"
