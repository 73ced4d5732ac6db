#include "platform/instance_server.h"
#include "support/main_window_fixture.h"
#include "support/run_program.h"
#include "system/runtime_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMap>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace tintlex;

namespace {

// Sends colour lines as fast as connections are taken, from a thread of its own, until told
// to stop; every tenth line names no colour.
class Flood : public QThread {
public:
    Flood(QString server, int clients) : server_(std::move(server)), clients_(clients) {}
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};

protected:
    void run() override {
        std::vector<std::unique_ptr<QLocalSocket>> open;
        for (int n = 0; !stop; ++n) {
            auto client = std::make_unique<QLocalSocket>();
            client->connectToServer(server_);
            if (!client->waitForConnected(1000)) {
                continue;
            }
            const QByteArray line = n % 10 == 9 ? QByteArray("1000000\n")
                                                : QByteArray::number(n % 0x1000000, 16) + '\n';
            client->write(line);
            client->waitForBytesWritten(1000);
            ++sent;
            open.push_back(std::move(client));
            if (static_cast<int>(open.size()) >= clients_) {
                open.clear();
            }
        }
    }

private:
    QString server_;
    int clients_;
};

} // namespace

class TestInstanceServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onePerFolderWhateverItsSpelling();
    void secondInstanceEndsAtOnce();
    void socketFolderMustBePrivate_data();
    void socketFolderMustBePrivate();
    void noPrivateSocketFolderEndsTouchingNothing();
    void silentClientIsDropped();
    void floodIsServedAFewClientsATurn();
};

void TestInstanceServer::onePerFolderWhateverItsSpelling() {
    // One folder named through a link is one data folder: one running copy, one socket.
    QTemporaryDir scratch;
    QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("real/data")));
    QVERIFY(QFile::link(scratch.filePath(QStringLiteral("real")),
                        scratch.filePath(QStringLiteral("alias"))));
    const QString real = scratch.filePath(QStringLiteral("real/data/"));
    for (const QString& spelling : {scratch.filePath(QStringLiteral("alias/data/")),
                                    scratch.filePath(QStringLiteral("alias/data")),
                                    scratch.filePath(QStringLiteral("real/./data")),
                                    scratch.filePath(QStringLiteral("alias/data/missing/..")),
                                    scratch.filePath(QStringLiteral("alias/data/not-yet/"))}) {
        const QString expected = spelling.endsWith(u"not-yet/")
                                     ? SocketPath(real + QStringLiteral("not-yet/"))
                                     : SocketPath(real);
        QCOMPARE(SocketPath(spelling), expected);
    }
    QVERIFY(SocketPath(real) != SocketPath(scratch.filePath(QStringLiteral("real"))));
}

void TestInstanceServer::secondInstanceEndsAtOnce() {
    // The program is copied into a folder of its own: that folder is the program folder.
    QTemporaryDir folder;
    const QString program = CopyProgram(folder.path());
    QVERIFY(!program.isEmpty());
    const QString server = SocketPath(folder.path() + u'/');

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const auto start = [&](QProcess& process) {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.start(program, {});
        QVERIFY(process.waitForStarted());
    };
    const auto listening = [&] {
        QLocalSocket probe;
        probe.connectToServer(server);
        return probe.waitForConnected(200);
    };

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
    QTRY_VERIFY_WITH_TIMEOUT(listening(), 10000);
    // A first start ends by saving its settings.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(folder.filePath("tintlex.dat")).size() > 0, 10000);
    const auto filesBefore = files();

    QProcess second;
    start(second);
    QVERIFY(second.waitForFinished(5000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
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

void TestInstanceServer::socketFolderMustBePrivate_data() {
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

void TestInstanceServer::socketFolderMustBePrivate() {
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    QTemporaryDir scratch;
    const QString real = scratch.filePath(QStringLiteral("real"));
    QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("real")));
    QVERIFY(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QString folder = real;
    if (kind == "open" || kind == "group") {
        QCOMPARE(::chmod(QFile::encodeName(real).constData(), kind == "open" ? 0755 : 0710), 0);
    } else if (kind == "link") {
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
        QCOMPARE(::chown(QFile::encodeName(real).constData(), 65534, 65534), 0);
    }
    const std::optional<QString> why = NotPrivate(folder);
    QCOMPARE(!why.has_value(), accepted);
}

void TestInstanceServer::noPrivateSocketFolderEndsTouchingNothing() {
    // The runtime folder is open to all, and the fallback in the temporary folder was made
    // first by someone else (here: open to all, as another user's would be to us). USER names
    // someone else: the fallback is named after the user the program runs as all the same.
    QTemporaryDir folder;
    QTemporaryDir scratch;
    const QString program = CopyProgram(folder.path());
    QVERIFY(!program.isEmpty());
    const QString runtime = scratch.filePath(QStringLiteral("runtime"));
    const QString temporary = scratch.filePath(QStringLiteral("tmp"));
    const passwd* account = ::getpwuid(::geteuid());
    QVERIFY(account != nullptr);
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
    // No data file was made: the folder holds the program's own two files only.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             (QStringList{"tintlex", "tintlex-window.so"}));
    QVERIFY(QDir(runtime).isEmpty());
    QVERIFY(QDir(temporary + QStringLiteral("/runtime-") + user).isEmpty());
    process.kill();
    QVERIFY(process.waitForFinished(5000));
}

void TestInstanceServer::silentClientIsDropped() {
    MainWindowFixture window;
    InstanceServer server;
    QString error;
    QCOMPARE(server.claim(window.paths().dataFolder, error), InstanceServer::ClaimResult::Claimed);
    QLocalSocket client;
    client.connectToServer(SocketPath(window.paths().dataFolder));
    QVERIFY(client.waitForConnected(2000));
    QTRY_VERIFY_WITH_TIMEOUT(client.state() == QLocalSocket::UnconnectedState,
                             InstanceServer::LineTimeoutMs * 3);
}

void TestInstanceServer::floodIsServedAFewClientsATurn() {
    // However fast clients come, each turn of the event loop serves at most a few of them, so
    // the window's own events (a click, a key) always come between; and no line is lost.
    MainWindowFixture window;
    // The longest text: each colour is a whole rebuild of the preview.
    window.form.textEdit->setText(QString(99, u'あ'));
    window.setSlot(SlotRight, Color::fromRgb(1, 2, 3));
    InstanceServer server;
    QString error;
    QCOMPARE(server.claim(window.paths().dataFolder, error), InstanceServer::ClaimResult::Claimed);
    ConnectExternalColor(server, window.form);

    int lines = 0;
    int linesThisTurn = 0;
    int mostLinesInATurn = 0;
    int mostClients = 0;
    connect(&server, &InstanceServer::lineReceived, this, [&] {
        ++lines;
        ++linesThisTurn;
        mostClients = std::max(mostClients, server.clientCount());
    });
    // A timer of no interval fires once a turn of the loop.
    QTimer turn;
    turn.setInterval(0);
    connect(&turn, &QTimer::timeout, this, [&] {
        mostClients = std::max(mostClients, server.clientCount());
        mostLinesInATurn = std::max(mostLinesInATurn, linesThisTurn);
        linesThisTurn = 0;
    });
    turn.start();

    // Many clients at once, each with its line waiting when the window comes to it.
    Flood flood(SocketPath(window.paths().dataFolder), 256);
    Flood second(SocketPath(window.paths().dataFolder), 256);
    flood.start();
    second.start();
    QTRY_VERIFY_WITH_TIMEOUT(flood.sent + second.sent > 1000, 60000);
    flood.stop = true;
    second.stop = true;
    QVERIFY(flood.wait(10000));
    QVERIFY(second.wait(10000));
    const int sent = flood.sent + second.sent;
    QTRY_COMPARE_WITH_TIMEOUT(lines, sent, 60000);
    qInfo("flood: %d lines, at most %d in one turn, at most %d clients at once", sent,
          mostLinesInATurn, mostClients);
    QVERIFY(mostLinesInATurn <= InstanceServer::MaxClients);
    QVERIFY(mostClients <= InstanceServer::MaxClients);
    // The flood's colours did reach the slot.
    QTRY_VERIFY(window.slotColor(SlotRight) != Color::fromRgb(1, 2, 3));
}

QTEST_MAIN(TestInstanceServer)
#include "tst_instance_server.moc"
