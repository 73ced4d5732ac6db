// The IRC output through a real IRC server: ngircd, started on 127.0.0.1 by the test with a
// configuration of its own (a free port, no DNS, ident or PAM lookups, in the foreground, ended
// by `timeout` if the test is not there to end it), and two clients. One sends the program's
// output a message a line, as a client sends what is pasted; the other must receive every
// message whole, and the messages read back together must be the text in the colours of the
// output written as one message. A line the server refused would end the sender's connection
// (ERROR :Request too long).

#include "core/gradient/gradient_settings.h"
#include "core/markup/irc_messages.h"
#include "core/markup/output_formats.h"
#include "core/markup/text_flow.h"
#include "core/text/sample_text.h"
#include "support/format_readers.h"
#include "support/run_program.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <unistd.h>

using namespace tintlex;
using namespace tintlex::test;

namespace {

// How long, at the most, one answer of the server is waited for; the test asserts no time.
constexpr int AnswerMilliseconds = 10000;

// A client: registers under a nick, sends lines and reads the server's.
class IrcClient {
public:
    bool connect(quint16 port, const QByteArray& nick) {
        socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
        if (!socket_.waitForConnected(AnswerMilliseconds)) {
            return false;
        }
        send("NICK " + nick);
        send("USER " + nick + " 0 * :" + nick);
        return !lineWith(" 001 ").isEmpty(); // welcome
    }
    void send(const QByteArray& line) {
        socket_.write(line + "\r\n");
        while (socket_.bytesToWrite() > 0 && socket_.waitForBytesWritten(AnswerMilliseconds)) {
        }
    }
    /// The next line from the server that holds `piece`, answering PINGs; empty when none
    /// came or the connection ended. Other lines are kept in `passed`.
    QByteArray lineWith(const QByteArray& piece) {
        for (int waits = 0; waits < 10;) {
            const qsizetype end = buffer_.indexOf("\r\n");
            if (end < 0) {
                if (socket_.bytesAvailable() == 0 &&
                    (socket_.state() != QAbstractSocket::ConnectedState ||
                     !socket_.waitForReadyRead(AnswerMilliseconds / 10))) {
                    ++waits;
                }
                buffer_ += socket_.readAll();
                if (socket_.state() != QAbstractSocket::ConnectedState && buffer_.isEmpty()) {
                    return {};
                }
                continue;
            }
            const QByteArray line = buffer_.left(end);
            buffer_.remove(0, end + 2);
            if (line.startsWith("PING ")) {
                send("PONG " + line.mid(5));
                continue;
            }
            if (line.contains(piece)) {
                return line;
            }
            passed += line + '\n';
        }
        return {};
    }
    bool connected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    QByteArray passed;

private:
    QTcpSocket socket_;
    QByteArray buffer_;
};

} // namespace

class TestIrcServer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyMessageArrivesWhole_data();
    void everyMessageArrivesWhole();

private:
    QTemporaryDir folder_;
    QProcess server_;
    quint16 port_ = 0;
};

void TestIrcServer::initTestCase() {
    const QString ngircd = QStandardPaths::findExecutable(
        QStringLiteral("ngircd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
    if (ngircd.isEmpty()) {
        QSKIP("ngircd is not installed (scripts/setup installs it)");
    }
    QVERIFY(folder_.isValid());
    {
        QTcpServer probe; // a free port, given back at once for the server
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port_ = probe.serverPort();
    }
    QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("conf.d")));
    QFile config(folder_.filePath(QStringLiteral("ngircd.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    // Run as root, ngircd itself takes the user "nobody"; as anyone else it stays that user.
    config.write(QStringLiteral("[Global]\n"
                                "Name = irc.test\n"
                                "Info = tintlex test server\n"
                                "AdminInfo1 = test\nAdminInfo2 = test\nAdminEMail = test@test\n"
                                "Listen = 127.0.0.1\n"
                                "Ports = %1\n"
                                "MotdPhrase = test\n"
                                "ServerUID = %2\nServerGID = %3\n"
                                "[Limits]\n"
                                "MaxConnectionsIP = 0\n"
                                "[Options]\n"
                                "DNS = no\nIdent = no\nPAM = no\n"
                                "IncludeDir = %4\n")
                     .arg(port_)
                     .arg(getuid())
                     .arg(getgid())
                     .arg(folder_.filePath(QStringLiteral("conf.d")))
                     .toUtf8());
    config.close();
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start(QStringLiteral("timeout"),
                  {QStringLiteral("300"), ngircd, QStringLiteral("--nodaemon"),
                   QStringLiteral("--passive"), QStringLiteral("--config"), config.fileName()});
    QVERIFY(server_.waitForStarted());
    // Listening once a connection is taken.
    bool listening = false;
    for (int attempt = 0; attempt < 100 && !listening; ++attempt) {
        QTcpSocket knock;
        knock.connectToHost(QStringLiteral("127.0.0.1"), port_);
        listening = knock.waitForConnected(200);
        if (!listening) {
            QTest::qWait(50);
        }
    }
    QVERIFY2(listening, server_.readAll().constData());
}

void TestIrcServer::cleanupTestCase() {
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) {
            server_.kill();
            server_.waitForFinished();
        }
    }
}

void TestIrcServer::everyMessageArrivesWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("limit");     // --budget, 0 for none
    QTest::addColumn<QString>("shown"); // the text as clients show it, where it is not the text
    QString ascii;
    while (ascii.size() < 300) {
        ascii += QStringLiteral("Pack my box with five dozen liquor jugs. ");
    }
    ascii.truncate(300);
    QString japanese;
    QString emoji;
    for (int k = 0; k < 20; ++k) {
        japanese += QStringLiteral("日本語のテキスト、");
        emoji += QStringLiteral("👩‍👩‍👧 👍🏽 🇯🇵 ");
    }
    QTest::newRow("ASCII, 300 characters") << ascii << QStringList() << 0 << QString();
    QTest::newRow("Japanese") << japanese << QStringList() << 0 << QString();
    QTest::newRow("emoji") << emoji << QStringList() << 0 << QString();
    // Compact, neighbours of one IRC colour share its code: twice the text to be cut still.
    QTest::newRow("bold, italic, underline, compact")
        << ascii + ascii << QStringList{"--bold", "--italic", "--underline", "--compact"} << 0
        << QString();
    QTest::newRow("a budget of 200 bytes") << japanese << QStringList{"--bold"} << 200 << QString();
    // A CR inside a line would end the message there and send the rest to the server as a
    // command of its own; the text's controls arrive as their pictures.
    QString controls = ascii;
    controls.insert(150, QStringLiteral("\rJOIN #elsewhere\a\x1b[31m"));
    QString pictures = ascii;
    pictures.insert(150, QStringLiteral("\u240DJOIN #elsewhere\u2407\u241B[31m"));
    QTest::newRow("controls of the text") << controls << QStringList() << 0 << pictures;
}

void TestIrcServer::everyMessageArrivesWhole() {
    QFETCH(QString, text);
    QFETCH(QStringList, options);
    QFETCH(int, limit);
    QFETCH(QString, shown);
    QStringList arguments{"--print", "--format", "irc", "--left", "FF6A3A", "--right", "3AA0FF"};
    arguments << options;
    if (limit > 0) {
        arguments << QStringLiteral("--budget") << QString::number(limit);
    }
    const Run run = RunProgram(arguments << text);
    QCOMPARE(run.status, 0);
    const QList<QByteArray> messages = run.output.split('\n');

    // Nicks of their own in each row: the last row's may not have left yet.
    static int row = 0;
    ++row;
    const QByteArray senderNick = "sender" + QByteArray::number(row);
    const QByteArray receiverNick = "receiver" + QByteArray::number(row);
    IrcClient sender;
    IrcClient receiver;
    QVERIFY(sender.connect(port_, senderNick));
    QVERIFY(receiver.connect(port_, receiverNick));
    QByteArray received;
    for (const QByteArray& message : messages) {
        sender.send("PRIVMSG " + receiverNick + " :" + message);
        const QByteArray line = receiver.lineWith(" PRIVMSG " + receiverNick + " :");
        if (line.isEmpty()) {
            const QByteArray error = sender.lineWith("ERROR");
            QFAIL(("nothing arrived; the sender was told: " + (error.isEmpty() ? "nothing" : error))
                      .constData());
        }
        QCOMPARE(line.mid(line.indexOf(" :") + 2), message); // whole
        received += line.mid(line.indexOf(" :") + 2) + '\n';
        QVERIFY(message.size() <= (limit > 0 ? limit : IrcMessageBytes));
    }
    QVERIFY(messages.size() > 1); // long enough to be cut
    sender.send("PING :still-here");
    QVERIFY2(!sender.lineWith("still-here").isEmpty(), sender.passed.constData());
    QVERIFY(!sender.passed.contains("ERROR"));
    sender.send("QUIT");
    receiver.send("QUIT");

    // Read back together: the text, in the colours and decorations of the output written as
    // one message.
    GradientSettings settings;
    settings.colors[SlotLeft] = Color::fromRgb(0xFF, 0x6A, 0x3A);
    settings.colors[SlotRight] = Color::fromRgb(0x3A, 0xA0, 0xFF);
    settings.kind = TwoColor;
    const std::vector<QStringView> characters =
        CharacterTexts(text, SplitCharacters(text, text.size(), text.size()));
    const std::vector<Color> colors = EveryColor(settings, static_cast<int>(characters.size()));
    const Decorations decorations{options.contains(u"--bold"_qs), options.contains(u"--italic"_qs),
                                  options.contains(u"--underline"_qs), false, false};
    const bool compact = options.contains(u"--compact"_qs);
    const QString whole =
        compact ? WriteOutput(characters,
                              CompactRuns(characters, colors, decorations, OutputFormat::Irc, 0.0),
                              decorations, OutputFormat::Irc, true)
                : WriteOutput(characters, colors, decorations, OutputFormat::Irc, false);
    const std::optional<std::vector<Shown>> read = ReadIrc(QString::fromUtf8(received));
    QVERIFY(read);
    QCOMPARE(read, ReadIrc(whole));
    QString shownText;
    for (const Shown& one : *read) {
        shownText += one.text;
    }
    QCOMPARE(shownText, shown.isEmpty() ? text : shown);
}

QTEST_MAIN(TestIrcServer)
#include "tst_irc_server.moc"
