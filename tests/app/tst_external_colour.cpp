#include "main_window_fixture.h"
#include "platform/instance_server.h"

#include <QLocalSocket>
#include <QTest>

using namespace tintlex;

class TestExternalColour : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void line_data();
    void line();
    void silentClientIsDropped();
};

void TestExternalColour::line_data() {
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<uint>("colour");
    QTest::newRow("0000FF is red") << QByteArray("0000FF\n") << true << RGB(255, 0, 0);
    QTest::newRow("ff is red") << QByteArray("ff\n") << true << RGB(255, 0, 0);
    QTest::newRow("FF and a blank") << QByteArray("FF \r\n") << true << RGB(255, 0, 0);
    QTest::newRow("FF0000 is blue, no line end") << QByteArray("FF0000") << true << RGB(0, 0, 255);
    QTest::newRow("zz is black") << QByteArray("zz\n") << true << RGB(0, 0, 0);
    QTest::newRow("empty changes nothing") << QByteArray("\n") << false << 0u;
    QTest::newRow("above FFFFFF rejected") << QByteArray("1000000\n") << false << 0u;
    QTest::newRow("64 bytes taken") << QByteArray(62, '0') + "FF\n" << true << RGB(255, 0, 0);
    QTest::newRow("65 bytes dropped") << QByteArray(63, '0') + "FF\n" << false << 0u;
    QTest::newRow("a long stream dropped") << QByteArray(5000, 'F') << false << 0u;
}

void TestExternalColour::line() {
    QFETCH(QByteArray, sent);
    QFETCH(bool, applied);
    QFETCH(uint, colour);
    MainWindowFixture window;
    InstanceServer server;
    QVERIFY(server.Claim(window.session.AppFolder));
    connect(&server, &InstanceServer::lineReceived, window.form.Text3, &QLineEdit::setText);
    const ColorRef before = RGB(1, 2, 3);
    window.setSlot(SlotRight, before);

    QLocalSocket client;
    client.connectToServer(InstanceServer::ServerName(window.session.AppFolder));
    QVERIFY(client.waitForConnected(2000));
    client.write(sent);
    client.flush();
    if (!sent.endsWith('\n') && sent.size() <= InstanceServer::MaxLineBytes) {
        client.disconnectFromServer(); // the end of the stream ends the line
    }
    if (applied) {
        QTRY_COMPARE_WITH_TIMEOUT(window.slotColour(SlotRight), colour, 3000);
    } else {
        // The server hangs up once it has dealt with the line, or given up on it.
        QTRY_VERIFY_WITH_TIMEOUT(client.state() == QLocalSocket::UnconnectedState, 3000);
        QCoreApplication::processEvents();
        QCOMPARE(window.slotColour(SlotRight), before);
    }
    QCOMPARE(window.session.CurrentSlot, SlotRight);
    QCOMPARE(window.form.Text3->text(), QString());
    if (applied) {
        QCOMPARE(window.fields().at(0), QString::number(ChannelOf(colour, 0)));
    }
}

void TestExternalColour::silentClientIsDropped() {
    MainWindowFixture window;
    InstanceServer server;
    QVERIFY(server.Claim(window.session.AppFolder));
    QLocalSocket client;
    client.connectToServer(InstanceServer::ServerName(window.session.AppFolder));
    QVERIFY(client.waitForConnected(2000));
    QTRY_VERIFY_WITH_TIMEOUT(client.state() == QLocalSocket::UnconnectedState,
                             InstanceServer::LineTimeoutMs * 3);
}

QTEST_MAIN(TestExternalColour)
#include "tst_external_colour.moc"
