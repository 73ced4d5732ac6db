#include "main_window_fixture.h"
#include "platform/instance_server.h"

#include <QLocalSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

using namespace tintlex;

class TestExternalColor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void line_data();
    void line();
    void silentClientIsDropped();
    void secondStartBringsTheWindowForward();
    void floodIsServedAFewClientsATurn();
};

void TestExternalColor::line_data() {
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<Color>("color");
    QTest::newRow("0000FF is red") << QByteArray("0000FF\n") << true << Color::fromRgb(255, 0, 0);
    QTest::newRow("ff is red") << QByteArray("ff\n") << true << Color::fromRgb(255, 0, 0);
    QTest::newRow("FF and a blank") << QByteArray("FF \r\n") << true << Color::fromRgb(255, 0, 0);
    QTest::newRow("FF0000 is blue, no line end")
        << QByteArray("FF0000") << true << Color::fromRgb(0, 0, 255);
    QTest::newRow("zz is black") << QByteArray("zz\n") << true << Color::fromRgb(0, 0, 0);
    QTest::newRow("empty changes nothing") << QByteArray("\n") << false << 0u;
    QTest::newRow("above FFFFFF rejected") << QByteArray("1000000\n") << false << 0u;
    QTest::newRow("64 bytes taken") << QByteArray(62, '0') + "FF\n"
                                    << true << Color::fromRgb(255, 0, 0);
    QTest::newRow("65 bytes dropped") << QByteArray(63, '0') + "FF\n" << false << 0u;
    QTest::newRow("a long stream dropped") << QByteArray(5000, 'F') << false << 0u;
}

void TestExternalColor::line() {
    QFETCH(QByteArray, sent);
    QFETCH(bool, applied);
    QFETCH(Color, color);
    MainWindowFixture window;
    InstanceServer server;
    QString error;
    QCOMPARE(server.Claim(window.session.dataFolder, error), InstanceServer::ClaimResult::Claimed);
    ConnectExternalColor(server, window.form);
    const Color before = Color::fromRgb(1, 2, 3);
    window.setSlot(SlotRight, before);

    QLocalSocket client;
    client.connectToServer(InstanceServer::ServerName(window.session.dataFolder));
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

void TestExternalColor::silentClientIsDropped() {
    MainWindowFixture window;
    InstanceServer server;
    QString error;
    QCOMPARE(server.Claim(window.session.dataFolder, error), InstanceServer::ClaimResult::Claimed);
    QLocalSocket client;
    client.connectToServer(InstanceServer::ServerName(window.session.dataFolder));
    QVERIFY(client.waitForConnected(2000));
    QTRY_VERIFY_WITH_TIMEOUT(client.state() == QLocalSocket::UnconnectedState,
                             InstanceServer::LineTimeoutMs * 3);
}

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

void TestExternalColor::floodIsServedAFewClientsATurn() {
    // However fast clients come, each turn of the event loop serves at most a few of them, so
    // the window's own events (a click, a key) always come between; and no line is lost.
    MainWindowFixture window;
    // The longest text: each colour is a whole rebuild of the preview.
    window.form.textEdit->setText(QString(99, u'あ'));
    window.setSlot(SlotRight, Color::fromRgb(1, 2, 3));
    InstanceServer server;
    QString error;
    QCOMPARE(server.Claim(window.session.dataFolder, error), InstanceServer::ClaimResult::Claimed);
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
    Flood flood(InstanceServer::ServerName(window.session.dataFolder), 256);
    Flood second(InstanceServer::ServerName(window.session.dataFolder), 256);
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

void TestExternalColor::secondStartBringsTheWindowForward() {
    MainWindowFixture window;
    InstanceServer server;
    QString error;
    QCOMPARE(server.Claim(window.session.dataFolder, error), InstanceServer::ClaimResult::Claimed);
    ConnectExternalColor(server, window.form);
    ConnectRaiseRequest(server, window.form);
    const Color before = Color::fromRgb(1, 2, 3);
    window.setSlot(SlotRight, before);
    window.form.showMinimized();
    QTRY_VERIFY(window.form.isMinimized());
    int requests = 0;
    connect(&server, &InstanceServer::raiseRequested, this, [&requests] { ++requests; });

    InstanceServer second;
    QCOMPARE(second.Claim(window.session.dataFolder, error),
             InstanceServer::ClaimResult::AnotherInstance);
    QTRY_COMPARE(requests, 1);
    QVERIFY(!window.form.isMinimized());
    QTRY_VERIFY(window.form.isActiveWindow());
    // The request is no colour.
    QCoreApplication::processEvents();
    QCOMPARE(window.slotColor(SlotRight), before);
}

QTEST_MAIN(TestExternalColor)
#include "tst_external_color.moc"
