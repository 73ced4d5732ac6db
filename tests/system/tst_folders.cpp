#include "system/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tintlex;

class TestFolders : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dataFolder_data();
    void dataFolder();
    void missingDataFolderIsMadePrivate();
    void dataFolderThatIsAFileIsRefused();
    void relativeConfigHomeIsIgnored();
    void homeFolder_data();
    void homeFolder();
    void helpPage_data();
    void helpPage();
};

void TestFolders::dataFolder_data() {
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
    QTest::newRow("another user's, writable: configuration folder") << "foreign"
                                                                    << ""
                                                                    << "config";
    // Only the user's own install keeps its data beside the program: one in the home folder
    // or one that scripts/install made. Others, the system's above all, never do, even where
    // the user may write (root and /usr/bin).
    QTest::newRow("build or portable copy, outside home: beside the program") << "portable"
                                                                              << ""
                                                                              << "program";
    QTest::newRow("installed in home: beside the program") << "installed in home"
                                                           << ""
                                                           << "program";
    QTest::newRow("installed by scripts/install, outside home: beside the program")
        << "installed by the script"
        << ""
        << "program";
    QTest::newRow("installed outside home: configuration folder") << "installed"
                                                                  << ""
                                                                  << "config";
    QTest::newRow("the system's /usr/bin: configuration folder") << "system /usr"
                                                                 << ""
                                                                 << "config";
    QTest::newRow("asked for wins") << "writable"
                                    << "/srv/colours"
                                    << "/srv/colours/";
    QTest::newRow("asked for, relative") << "read-only"
                                         << "mine/"
                                         << "mine/";
}

void TestFolders::dataFolder() {
    QFETCH(QString, program);
    QFETCH(QString, requested);
    QFETCH(QString, expected);
    QTemporaryDir scratch;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath("config")));
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(scratch.filePath("home")));
    const auto touch = [](const QString& path) {
        QFile file(path);
        return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly);
    };
    QString programFolder = scratch.filePath("bin") + u'/';
    if (program == "portable") {
        QVERIFY(touch(programFolder + "tintlex-window.so"));
    } else if (program.startsWith("installed")) {
        // The standard layout: <prefix>/bin/tintlex, <prefix>/lib/tintlex/tintlex-window.so.
        const QString prefix =
            scratch.filePath(program == "installed in home" ? "home/.local/opt/tintlex" : "prefix");
        programFolder = prefix + "/bin/";
        QVERIFY(QDir().mkpath(programFolder));
        QVERIFY(touch(InstalledWindowModule(programFolder)));
        if (program == "installed by the script") {
            QVERIFY(touch(prefix + "/installed-files"));
        }
    } else if (program.startsWith("system")) {
        programFolder = program.mid(7) + "/bin/";
        if (!QFileInfo(programFolder).isDir()) {
            QSKIP("no such folder on this system");
        }
    } else if (program != "missing") {
        QVERIFY(QDir(scratch.path()).mkdir("bin"));
    }
    if (program == "foreign") {
        if (::geteuid() != 0) {
            QSKIP("making a folder of another user needs root");
        }
        QCOMPARE(::chmod(QFile::encodeName(programFolder).constData(), 0777), 0);
        QCOMPARE(::chown(QFile::encodeName(programFolder).constData(), 65534, 65534), 0);
    }
    if (program == "read-only") {
        QCOMPARE(::chmod(QFile::encodeName(programFolder).constData(), 0555), 0);
        if (requested.isEmpty() && FolderWritable(programFolder)) {
            // Root writes anywhere; tests/install/read_only_start.sh runs an install as nobody.
            QSKIP("this user can write to a read-only folder");
        }
    }
    const QString chosen = ChooseDataFolder(programFolder, requested);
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
    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", oldHome);
}

void TestFolders::missingDataFolderIsMadePrivate() {
    QTemporaryDir scratch;
    const QString folder = scratch.filePath("config/tintlex/");
    QString error;
    QVERIFY(PrepareDataFolder(folder, error));
    QVERIFY(QFileInfo(folder).isDir());
    struct stat status = {};
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, 0700u);
    // An existing folder is left as it is.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0750), 0);
    QVERIFY(PrepareDataFolder(folder, error));
    QCOMPARE(::stat(QFile::encodeName(folder).constData(), &status), 0);
    QCOMPARE(status.st_mode & 0777, 0750u);
}

void TestFolders::dataFolderThatIsAFileIsRefused() {
    QTemporaryDir scratch;
    QFile file(scratch.filePath("tintlex"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QString error;
    QVERIFY(!PrepareDataFolder(scratch.filePath("tintlex/"), error));
    QVERIFY2(error.contains("not a folder"), qPrintable(error));
    QVERIFY(!PrepareDataFolder(scratch.filePath("tintlex/inside/"), error));
    QVERIFY(!error.isEmpty());
}

void TestFolders::relativeConfigHomeIsIgnored() {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", "relative/config");
    const QString folder = UserConfigFolder();
    qputenv("HOME", oldHome);
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(folder, home.path() + QStringLiteral("/.config/tintlex/"));
}

void TestFolders::homeFolder_data() {
    QTest::addColumn<QString>("home"); // HOME: "<temp>" for a folder of the test's, "<unset>"
    QTest::addColumn<bool>("taken");   // HOME is the home; else the account's home is
    QTest::newRow("absolute") << "<temp>" << true;
    QTest::newRow("relative: the account's") << "relative/home" << false;
    QTest::newRow("a bare name: the account's") << "home" << false;
    QTest::newRow("empty: the account's") << "" << false;
    QTest::newRow("unset: the account's") << "<unset>" << false;
}

void TestFolders::homeFolder() {
    QFETCH(QString, home);
    QFETCH(bool, taken);
    QTemporaryDir scratch;
    const QByteArray oldHome = qgetenv("HOME");
    const bool hadHome = qEnvironmentVariableIsSet("HOME");
    if (home == u"<unset>") {
        qunsetenv("HOME");
    } else {
        qputenv("HOME", QFile::encodeName(home == u"<temp>" ? scratch.path() : home));
    }
    qunsetenv("XDG_CONFIG_HOME");
    const QString folder = UserConfigFolder();
    if (hadHome) {
        qputenv("HOME", oldHome);
    }
    const passwd* account = ::getpwuid(::geteuid());
    QVERIFY(account != nullptr && account->pw_dir != nullptr);
    const QString expected = taken ? scratch.path() : QFile::decodeName(account->pw_dir);
    QCOMPARE(folder, QDir::cleanPath(expected + QStringLiteral("/.config/tintlex")) + u'/');
}

void TestFolders::helpPage_data() {
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("beside the program") << true << true << "prefix/bin/index.html";
    QTest::newRow("installed documentation")
        << false << true << "prefix/share/doc/tintlex/index.html";
    QTest::newRow("neither: the one beside") << false << false << "prefix/bin/index.html";
}

void TestFolders::helpPage() {
    QFETCH(bool, beside);
    QFETCH(bool, installed);
    QFETCH(QString, expected);
    QTemporaryDir scratch;
    QDir root(scratch.path());
    QVERIFY(root.mkpath("prefix/bin") && root.mkpath("prefix/share/doc/tintlex"));
    for (const auto& [wanted, path] :
         {std::pair{beside, "prefix/bin/index.html"},
          std::pair{installed, "prefix/share/doc/tintlex/index.html"}}) {
        QFile page(root.filePath(path));
        QVERIFY(!wanted || page.open(QIODevice::WriteOnly));
    }
    QCOMPARE(HelpPagePath(root.filePath("prefix/bin/")), root.filePath(expected));
}

QTEST_MAIN(TestFolders)
#include "tst_folders.moc"
