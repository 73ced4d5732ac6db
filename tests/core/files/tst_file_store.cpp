#include "core/files/file_store.h"
#include "support/file_bytes.h"
#include "support/write_limit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <sys/types.h>

using namespace tintlex;

namespace {

QStringList Names(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

class TestFileStore : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void replaceCutShortKeepsTheOldFile_data();
    void replaceCutShortKeepsTheOldFile();
    void replaceKeepsPermissions();
    void replacedThroughALinkToARegularFile();
    void anythingButARegularFileIsRefused_data();
    void anythingButARegularFileIsRefused();
    void leftoverTemporariesRemoved();
    void leftoverTemporariesBesideALinksTarget();
};

void TestFileStore::replaceCutShortKeepsTheOldFile_data() {
    QTest::addColumn<QByteArray>("old");
    QTest::addColumn<qsizetype>("newSize");
    QTest::addColumn<qint64>("limit");

    QTest::newRow("small file, 100-byte limit")
        << QByteArray(257, 's') << qsizetype(300) << qint64(100);
    QTest::newRow("scheme-file size") << QByteArray(2500, 'p') << qsizetype(2500) << qint64(100);
    QTest::newRow("no old file") << QByteArray() << qsizetype(256) << qint64(10);
    QTest::newRow("limit at the last byte") << QByteArray(10, 'o') << qsizetype(101) << qint64(100);
}

void TestFileStore::replaceCutShortKeepsTheOldFile() {
    QFETCH(QByteArray, old);
    QFETCH(qsizetype, newSize);
    QFETCH(qint64, limit);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data.bin"));
    if (!old.isEmpty()) {
        WriteBytes(path, old);
    }
    QString error;
    bool replaced = true;
    {
        WriteLimit cut(limit);
        replaced = ReplaceWholeFile(path, QByteArray(newSize, 'n'), error);
    }
    QVERIFY(!replaced);
    QVERIFY(!error.isEmpty());
    QCOMPARE(ReadBytes(path), old);
    QCOMPARE(QFile::exists(path), !old.isEmpty());
    // Nothing left behind: only the old file, if there was one.
    QCOMPARE(Names(folder.path()).size(), old.isEmpty() ? 0 : 1);

    // Without the limit the same replacement goes through whole.
    QVERIFY2(ReplaceWholeFile(path, QByteArray(newSize, 'n'), error), qPrintable(error));
    QCOMPARE(ReadBytes(path), QByteArray(newSize, 'n'));
}

void TestFileStore::replaceKeepsPermissions() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data.bin"));
    WriteBytes(path, "old");
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    QString error;
    QVERIFY(ReplaceWholeFile(path, "new", error));
    const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(path) & everyone, QFile::ReadOwner | QFile::WriteOwner);
}

void TestFileStore::replacedThroughALinkToARegularFile() {
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("elsewhere")));
    const QString target = folder.filePath(QStringLiteral("elsewhere/real.dat"));
    const QString link = folder.filePath(QStringLiteral("data.dat"));
    WriteBytes(target, "old");
    QVERIFY(QFile::link(target, link));
    QString error;
    QCOMPARE(DataFileAt(link, error), DataFileState::Regular);
    QCOMPARE(ReadWholeFile(link, error).value_or("?"), QByteArray("old"));
    QVERIFY2(ReplaceWholeFile(link, "new content", error), qPrintable(error));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(ReadBytes(target), QByteArray("new content"));
    QCOMPARE(Names(folder.filePath(QStringLiteral("elsewhere"))), QStringList{"real.dat"});
}

void TestFileStore::anythingButARegularFileIsRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("throughLink");
    for (const bool link : {false, true}) {
        const char* how = link ? "link to a " : "";
        for (const char* kind : {"fifo", "folder", "missing"}) {
            if (!link && QByteArray(kind) == "missing") {
                continue; // a missing file is simply created
            }
            QTest::addRow("%s%s", how, kind) << QString::fromLatin1(kind) << link;
        }
    }
}

void TestFileStore::anythingButARegularFileIsRefused() {
    QFETCH(QString, kind);
    QFETCH(bool, throughLink);
    QTemporaryDir folder;
    const QString thing = folder.filePath(QStringLiteral("thing"));
    if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(thing).constData(), 0600), 0);
    } else if (kind == "folder") {
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("thing")));
    }
    QString path = thing;
    if (throughLink) {
        path = folder.filePath(QStringLiteral("data.dat"));
        QVERIFY(QFile::link(thing, path));
    }
    const QStringList before = Names(folder.path());
    QString error;
    QCOMPARE(DataFileAt(path, error), DataFileState::NotRegular);
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!ReadWholeFile(path, error)); // never blocks on a FIFO
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!ReplaceWholeFile(path, "x", error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(Names(folder.path()), before);
    QCOMPARE(QFileInfo(thing).exists(), kind != "missing");
    QVERIFY(!QFileInfo(thing).isFile());
}

void TestFileStore::leftoverTemporariesRemoved() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tintlex.pal"));
    WriteBytes(path, "schemes");
    const QStringList leftovers = {".tintlex.pal.tintlex-partial-a1B2c3",
                                   ".tintlex.pal.tintlex-partial-QWERTY"};
    // The user's own files, however much they look like ours: backups and copies named after
    // the data file, a temporary of another data file, names one letter off.
    const QStringList kept = {"tintlex.pal.backup",
                              "tintlex.pal.a1B2c3",
                              "tintlex.pal.2024q1",
                              ".tintlex.pal.tintlex-partial-a1B2c",
                              ".tintlex.pal.tintlex-partial-a1B2c3d",
                              ".tintlex.pal.tintlex-partial-a1-2c3",
                              ".tintlex.pl2.tintlex-partial-a1B2c3",
                              "tintlex.pal.tintlex-partial-a1B2c3",
                              "mine.a1B2c3",
                              ".tintlex.pal.tintlex-partial-Linked"};
    for (const QString& name : leftovers + kept.mid(0, kept.size() - 1)) {
        WriteBytes(folder.filePath(name), "x");
    }
    // A link with a temporary's name is not ours to remove, nor is what it points to.
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("mine.a1B2c3")),
                        folder.filePath(QStringLiteral(".tintlex.pal.tintlex-partial-Linked"))));
    RemoveLeftoverTemporaries(path);
    QStringList expected = kept;
    expected << QStringLiteral("tintlex.pal");
    expected.sort();
    QCOMPARE(Names(folder.path()), expected);
    QCOMPARE(ReadBytes(path), QByteArray("schemes"));
}

void TestFileStore::leftoverTemporariesBesideALinksTarget() {
    // The data file is a link: the clean-up looks beside its target, where replacements are
    // written, and still takes only our own temporaries there.
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("elsewhere")));
    const QString target = folder.filePath(QStringLiteral("elsewhere/real.dat"));
    WriteBytes(target, "settings");
    const QString link = folder.filePath(QStringLiteral("tintlex.dat"));
    QVERIFY(QFile::link(target, link));
    WriteBytes(folder.filePath(QStringLiteral("elsewhere/real.dat.backup")), "mine");
    WriteBytes(folder.filePath(QStringLiteral("elsewhere/.real.dat.tintlex-partial-x1y2z3")), "");
    RemoveLeftoverTemporaries(link);
    QCOMPARE(Names(folder.filePath(QStringLiteral("elsewhere"))),
             QStringList({"real.dat", "real.dat.backup"}));

    // And a replacement through the link leaves no temporary behind.
    QString error;
    QVERIFY2(ReplaceWholeFile(link, "new settings", error), qPrintable(error));
    QCOMPARE(ReadBytes(target), QByteArray("new settings"));
    QCOMPARE(Names(folder.filePath(QStringLiteral("elsewhere"))),
             QStringList({"real.dat", "real.dat.backup"}));
}

QTEST_APPLESS_MAIN(TestFileStore)
#include "tst_file_store.moc"
