#include "support/file_bytes.h"
#include "support/main_window_fixture.h"
#include "support/modal_answers.h"
#include "support/write_limit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace tintlex;

namespace {

QMap<QString, QByteArray> FolderContents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    for (const QString& name :
         QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        contents.insert(name, ReadBytes(folder + u'/' + name));
    }
    return contents;
}

// A folder nobody may write in: immutable for root, read-only for everyone else.
bool LockFolder(const QString& folder, bool locked) {
    if (geteuid() != 0) {
        return QFile::setPermissions(folder, locked ? QFile::ReadOwner | QFile::ExeOwner
                                                    : QFile::ReadOwner | QFile::WriteOwner |
                                                          QFile::ExeOwner);
    }
    return QProcess::execute(QStringLiteral("chattr"),
                             {locked ? QStringLiteral("+i") : QStringLiteral("-i"), folder}) == 0;
}

} // namespace

class TestDataFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readOnlyFolderAtFirstStart();
    void readOnlyFolderAtClose();
    void fileThatCannotBeReplaced();
    void failureWhileRunningEndsTheLoopWithFailure();
    void writeCutShortKeepsEveryFile_data();
    void writeCutShortKeepsEveryFile();
    void dataFileLinkedToAFifoRefused();
    void plantedDataFileInASharedFolderRefused_data();
    void plantedDataFileInASharedFolderRefused();
    void leftoverTemporariesGoAtStart();
};

void TestDataFiles::readOnlyFolderAtFirstStart() {
    QTemporaryDir folder;
    if (!LockFolder(folder.path(), true)) {
        QSKIP("this file system cannot make a folder read-only");
    }
    std::optional<FileFailure> failure;
    {
        MainWindowFixture window(folder.path());
        failure = window.failure;
        QVERIFY(!window.started);
    }
    LockFolder(folder.path(), false);
    QVERIFY(failure);
    QVERIFY(!failure->description.isEmpty());
    QVERIFY(QDir(folder.path()).isEmpty());
}

void TestDataFiles::readOnlyFolderAtClose() {
    QTemporaryDir folder;
    MainWindowFixture window(folder.path());
    window.form.textEdit->setText(QStringLiteral("changed"));
    const auto before = FolderContents(folder.path());
    if (!LockFolder(folder.path(), true)) {
        QSKIP("this file system cannot make a folder read-only");
    }
    window.controller.onClosing();
    LockFolder(folder.path(), false);
    QVERIFY(window.failure);
    QVERIFY(window.controller.files().failed());
    QCOMPARE(FolderContents(folder.path()), before);
}

void TestDataFiles::fileThatCannotBeReplaced() {
    QTemporaryDir folder;
    { MainWindowFixture first(folder.path()); }
    // The scheme file's place is taken by a folder with something in it.
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("tintlex.pal"))));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("tintlex.pal/inside")));
    const auto before = FolderContents(folder.path());
    QString failedPath;
    {
        MainWindowFixture window(folder.path());
        QVERIFY(!window.started);
        failedPath = window.failure ? window.failure->path : QString();
    }
    QCOMPARE(failedPath, folder.filePath(QStringLiteral("tintlex.pal")));
    QCOMPARE(FolderContents(folder.path()), before);
}

void TestDataFiles::failureWhileRunningEndsTheLoopWithFailure() {
    QTemporaryDir folder;
    MainWindowFixture window(folder.path());
    SaveScheme(window, QStringLiteral("one"));
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("tintlex.pal"))));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("tintlex.pal/inside")));
    window.form.textEdit->setText(QStringLiteral("changed"));
    const auto before = FolderContents(folder.path());
    QTimer::singleShot(0, &window.form,
                       [&] { window.controller.schemes().storeScheme(QStringLiteral("two")); });
    QTimer::singleShot(10000, &window.form, [] { QCoreApplication::exit(-2); }); // never ended
    QCOMPARE(QCoreApplication::exec(), EXIT_FAILURE);
    QVERIFY(window.failure);
    QCOMPARE(window.failure->path, folder.filePath(QStringLiteral("tintlex.pal")));
    // Ending, the program touches no file any more: not even the save at close.
    window.controller.onClosing();
    QCOMPARE(FolderContents(folder.path()), before);
}

void TestDataFiles::writeCutShortKeepsEveryFile_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("first start") << "first start";
    QTest::newRow("close") << "close";
    QTest::newRow("scheme save") << "scheme save";
}

void TestDataFiles::writeCutShortKeepsEveryFile() {
    // Every byte past the limit fails to reach the disk, as on a full one.
    QFETCH(QString, action);
    QTemporaryDir folder;
    std::optional<MainWindowFixture> window;
    if (action != "first start") {
        window.emplace(folder.path());
        SaveScheme(*window, QStringLiteral("one"));
        SaveScheme(*window, QStringLiteral("two"));
        window->form.textEdit->setText(QStringLiteral("changed"));
    }
    const auto before = FolderContents(folder.path());
    {
        WriteLimit cut(100);
        if (action == "first start") {
            window.emplace(folder.path());
            QVERIFY(!window->started);
        } else if (action == "close") {
            window->controller.onClosing();
        } else {
            // Past the naming dialog.
            window->controller.schemes().storeScheme(QStringLiteral("three"));
        }
    }
    QVERIFY2(window->failure, "the cut-short write was reported as a success");
    QVERIFY(!window->failure->path.isEmpty());
    QVERIFY(!window->failure->description.isEmpty());
    QCOMPARE(FolderContents(folder.path()), before);
}

void TestDataFiles::dataFileLinkedToAFifoRefused() {
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString settings = folder.filePath(QStringLiteral("tintlex.dat"));
    QVERIFY(QFile::link(fifo, settings));
    QString failedPath;
    {
        MainWindowFixture window(folder.path());
        QVERIFY(!window.started);
        failedPath = window.failure ? window.failure->path : QString();
    }
    QCOMPARE(failedPath, settings);
    QVERIFY(QFileInfo(settings).isSymLink());
    QVERIFY(!QFileInfo(fifo).isFile()); // still the FIFO
    // Refused before any file was written: the other two data files were not created.
    QCOMPARE(QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
             (QStringList{"pipe", "tintlex.dat"}));
}

void TestDataFiles::plantedDataFileInASharedFolderRefused_data() {
    QTest::addColumn<QString>("planted");
    QTest::newRow("a link to a file of the user's") << "link";
    QTest::newRow("a file of another user") << "foreign";
}

void TestDataFiles::plantedDataFileInASharedFolderRefused() {
    // A data folder that others may write to: anyone may have put the data file there. A link
    // to the user's notes would have them rewritten with the settings at the close, a file of
    // another user would be read and replaced by them: neither is touched.
    QFETCH(QString, planted);
    QTemporaryDir home;
    QTemporaryDir shared;
    QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 0777), 0);
    const QString notes = home.filePath(QStringLiteral("notes.txt"));
    WriteBytes(notes, "my notes");
    const QString settings = shared.filePath(QStringLiteral("tintlex.dat"));
    if (planted == "link") {
        QVERIFY(QFile::link(notes, settings));
    } else {
        if (::geteuid() != 0) {
            QSKIP("making a file of another user needs root");
        }
        WriteBytes(settings, "[system]\r\n");
        QCOMPARE(::chown(QFile::encodeName(settings).constData(), 65534, 65534), 0);
    }
    QString failedPath;
    {
        MainWindowFixture window(shared.path());
        QVERIFY(!window.started);
        failedPath = window.failure ? window.failure->path : QString();
    }
    QCOMPARE(failedPath, settings);
    QCOMPARE(ReadBytes(notes), QByteArray("my notes"));
    QCOMPARE(QDir(shared.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{"tintlex.dat"});
}

void TestDataFiles::leftoverTemporariesGoAtStart() {
    QTemporaryDir folder;
    { MainWindowFixture first(folder.path()); }
    const auto files = FolderContents(folder.path());
    WriteBytes(folder.filePath(QStringLiteral(".tintlex.pal.tintlex-partial-Xy12Ab")),
               "half a save");
    WriteBytes(folder.filePath(QStringLiteral(".tintlex.dat.tintlex-partial-000000")), "");
    // The user's own files beside the data files stay, whatever their names.
    const QMap<QString, QByteArray> mine = {{QStringLiteral("notes.txt"), "mine"},
                                            {QStringLiteral("tintlex.dat.backup"), "old settings"},
                                            {QStringLiteral("tintlex.pl2.2024q1"), "old palette"}};
    for (auto file = mine.begin(); file != mine.end(); ++file) {
        WriteBytes(folder.filePath(file.key()), file.value());
    }
    { MainWindowFixture again(folder.path()); }
    auto expected = files;
    expected.insert(mine);
    QCOMPARE(FolderContents(folder.path()), expected);
}

QTEST_MAIN(TestDataFiles)
#include "tst_data_files.moc"
