#include "core/session/version.h"

#include <QTest>

using namespace tintlex;

class TestVersion : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void version_data();
    void version();
};

void TestVersion::version_data() {
    QTest::addColumn<int>("revision");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.3.0") << 0 << "1.03";
    QTest::newRow("1.3.200") << 200 << "1.032";
    QTest::newRow("1.3.205") << 205 << u"1.032β5"_qs;
    QTest::newRow("1.3.5") << 5 << u"1.03β5"_qs;
}

void TestVersion::version() {
    QFETCH(int, revision);
    QFETCH(QString, text);
    QCOMPARE(FormatVersion(1, 3, revision), text);
}

QTEST_MAIN(TestVersion)
#include "tst_version.moc"
