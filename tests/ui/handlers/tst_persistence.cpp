#include "file_bytes.h"
#include "main_window_fixture.h"
#include "platform/qt_color.h"
#include "ui/handlers/settings_store.h"
#include "ui/windows/scheme_name_dialog.h"
#include "write_limit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <functional>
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

// Acts on the modal window that the next call opens, once it is open.
void WhenModal(const std::function<void(QWidget*)>& act) {
    QTimer::singleShot(0, [act] { act(QApplication::activeModalWidget()); });
}

void AnswerMessage(QMessageBox::StandardButton button, QString* text = nullptr) {
    WhenModal([button, text](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box != nullptr);
        if (text != nullptr) {
            *text = box->text();
        }
        box->button(button)->click();
    });
}

// Saves the current colours under `name` through the save button and the naming dialog.
void SaveScheme(MainWindowFixture& window, const QString& name) {
    WhenModal([name](QWidget* widget) {
        auto* input = qobject_cast<SchemeNameDialog*>(widget);
        QVERIFY(input != nullptr);
        input->nameEdit->setText(name);
        input->okButton->click();
    });
    window.form.saveSchemeButton->click();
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

QByteArray SettingsExample(const MainWindowFixture& window) {
    const auto twips = [](int pixels, const QWidget& widget) {
        return QByteArray::number(SettingsStore::PixelsToTwips(pixels, widget.logicalDpiX()));
    };
    QByteArray bytes = "[system]\nVersion=1.03\nLeft=" + twips(window.form.x(), window.form) +
                       "\nTop=" + twips(window.form.y(), window.form) +
                       "\n[data]\nText=\nfocus=0\nG_Type0=0\nG_Type1=0\nG_Type2=0\nG_Type3=0\n"
                       "Palette0=0\nPalette1=0\nPalette2=FFFFFF\nPalette3=7F7F7F\nBold=0\n"
                       "Italic=0\nUnderline=0\nStrikethru=0\nCrlf=0\n[palette]\nLeft=" +
                       twips(window.palette.x(), window.palette) +
                       "\nTop=" + twips(window.palette.y(), window.palette) + "\n";
    return bytes.replace("\n", "\r\n");
}

} // namespace

class TestPersistence : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void firstStartWritesTheDefaults();
    void restartBringsEverythingBack();
    void handEditedFileKeepsItsOtherLines();
    void emptySettingsFileLoadsDefaults();
    void schemesSavedListedLoadedDeleted();
    void emptyNameRefused();
    void pickingEnablesLoadAndDelete();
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

void TestPersistence::firstStartWritesTheDefaults() {
    MainWindowFixture window;
    QCOMPARE(ReadBytes(window.session.settingsPath), SettingsExample(window));
    QCOMPARE(ReadBytes(window.session.schemePath),
             (QByteArray(30, ' ') + QByteArray(20, '\0')).repeated(50));
    QCOMPARE(window.session.currentSlot, SlotBackground);
    QVERIFY(window.form.kindButtons[TwoColor]->isChecked());
}

void TestPersistence::restartBringsEverythingBack() {
    QTemporaryDir folder;
    {
        MainWindowFixture window(folder.path());
        window.form.kindButtons[ThreeColor]->click();
        QTest::mouseClick(window.form.thumbnails[7], Qt::LeftButton, {}, QPoint(8, 8));
        window.form.kindButtons[Alternate]->click();
        QTest::mouseClick(window.form.thumbnails[3], Qt::LeftButton, {}, QPoint(8, 8));
        window.setSlot(SlotMiddle, Color::fromRgb(10, 20, 30));
        window.setSlot(SlotLeft, Color::fromRgb(255, 128, 0));
        window.setSlot(SlotRight, Color::fromRgb(1, 2, 3));
        window.form.italicBox->setChecked(true);
        window.form.lineBreakBox->setChecked(true);
        window.form.textEdit->setText(u"グラデーション見出し"_qs);
        window.form.move(150, 120);
        window.palette.move(600, 33); // on the screen: a window past its edge is brought back
        window.controller.onClosing();
    }
    MainWindowFixture window(folder.path());
    QVERIFY(window.form.kindButtons[Alternate]->isChecked());
    QCOMPARE(window.session.patternByKind, (std::array<std::int16_t, 3>{0, 7, 3}));
    QCOMPARE(window.slotColor(SlotMiddle), Color::fromRgb(10, 20, 30));
    QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(255, 128, 0));
    QCOMPARE(window.slotColor(SlotRight), Color::fromRgb(1, 2, 3));
    QCOMPARE(window.session.currentSlot, SlotRight);
    QCOMPARE(window.fields().mid(0, 3), (QStringList{"1", "2", "3"}));
    QVERIFY(!window.form.boldBox->isChecked());
    QVERIFY(window.form.italicBox->isChecked());
    QVERIFY(window.form.lineBreakBox->isChecked());
    QVERIFY(window.row().rowFont().italic());
    QCOMPARE(window.form.textEdit->text(), u"グラデーション見出し"_qs);
    QCOMPARE(window.form.pos(), QPoint(150, 120));
    QCOMPARE(window.palette.pos(), QPoint(600, 33));
    QVERIFY(window.session.lastMarkup.contains(u"見"_qs));
}

void TestPersistence::handEditedFileKeepsItsOtherLines() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("tintlex.dat"));
    WriteBytes(path, "; written by hand\r\n[DATA]\r\ntext=\"  Hello  \"\r\nPALETTE1=ff\r\n"
                     "mine=keep me\r\n\r\n[extra]\r\nx=1\r\n");
    {
        MainWindowFixture window(folder.path());
        QCOMPARE(window.form.textEdit->text(), QStringLiteral("  Hello  "));
        QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(255, 0, 0));
        window.form.move(0, 0);
        window.palette.move(0, 0);
        window.controller.onClosing();
    }
    QCOMPARE(ReadBytes(path),
             QByteArray("; written by hand\r\n[DATA]\r\nText=\"  Hello  \"\r\nPalette1=FF\r\n"
                        "mine=keep me\r\nfocus=0\r\nG_Type0=0\r\nG_Type1=0\r\nG_Type2=0\r\n"
                        "G_Type3=0\r\nPalette0=0\r\nPalette2=0\r\nPalette3=0\r\nBold=0\r\n"
                        "Italic=0\r\nUnderline=0\r\nStrikethru=0\r\nCrlf=0\r\n\r\n[extra]\r\n"
                        "x=1\r\n[system]\r\nVersion=1.03\r\nLeft=0\r\nTop=0\r\n[palette]\r\n"
                        "Left=0\r\nTop=0\r\n"));
    // Written in quotes, the blanks survive every restart.
    MainWindowFixture again(folder.path());
    QCOMPARE(again.form.textEdit->text(), QStringLiteral("  Hello  "));
}

void TestPersistence::emptySettingsFileLoadsDefaults() {
    QTemporaryDir folder;
    WriteBytes(folder.filePath(QStringLiteral("tintlex.dat")), QByteArray());
    MainWindowFixture window(folder.path());
    QVERIFY(window.form.kindButtons[TwoColor]->isChecked());
    QCOMPARE(window.session.patternByKind, (std::array<std::int16_t, 3>{0, 0, 0}));
    for (int slot = 0; slot < 4; ++slot) {
        QCOMPARE(window.slotColor(slot), Color::fromRgb(0, 0, 0));
    }
    QCOMPARE(window.session.currentSlot, SlotBackground);
    QCOMPARE(window.form.pos(), QPoint(0, 0));
    QCOMPARE(window.palette.pos(), QPoint(0, 0));
    QCOMPARE(ReadBytes(window.session.settingsPath), QByteArray()); // written only at close
}

void TestPersistence::schemesSavedListedLoadedDeleted() {
    QTemporaryDir folder;
    {
        MainWindowFixture window(folder.path());
        window.setSlot(SlotLeft, Color::fromRgb(255, 0, 0));
        SaveScheme(window, QStringLiteral("b"));
        window.form.kindButtons[Alternate]->click();
        QTest::mouseClick(window.form.thumbnails[4], Qt::LeftButton, {}, QPoint(8, 8));
        window.setSlot(SlotLeft, Color::fromRgb(0, 255, 0));
        SaveScheme(window, QStringLiteral("a"));
        SaveScheme(window, QStringLiteral("c"));
        QCOMPARE(window.form.schemeCombo->count(), 3);
        QCOMPARE(window.form.schemeCombo->itemText(0), QStringLiteral("a"));
        QCOMPARE(window.form.schemeCombo->itemText(2), QStringLiteral("c"));
        QCOMPARE(window.form.schemeCombo->currentText(), QStringLiteral("c"));
        QCOMPARE(ReadBytes(window.session.schemePath).mid(100, 30),
                 QByteArray("c") + QByteArray(29, ' '));
    }
    MainWindowFixture window(folder.path());
    QCOMPARE(window.form.schemeCombo->count(), 3);
    QCOMPARE(window.form.schemeCombo->currentText(), QString()); // no name accepted in this run

    // Load b: two colours, red on the left.
    window.form.schemeCombo->setCurrentIndex(1);
    Q_EMIT window.form.schemeCombo->activated(1);
    window.form.loadSchemeButton->click();
    QVERIFY(window.form.kindButtons[TwoColor]->isChecked());
    QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(255, 0, 0));
    // Load a: alternate, with its first pattern whatever was chosen when it was saved.
    Q_EMIT window.form.schemeCombo->activated(0);
    window.form.loadSchemeButton->click();
    QVERIFY(window.form.kindButtons[Alternate]->isChecked());
    QCOMPARE(window.session.patternByKind[Alternate], 0);
    QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(0, 255, 0));

    // Delete a, cancelled, then confirmed.
    window.form.schemeCombo->setEditText(QStringLiteral("a"));
    Q_EMIT window.form.schemeCombo->activated(0);
    QString question;
    AnswerMessage(QMessageBox::Cancel, &question);
    window.form.deleteSchemeButton->click();
    QCOMPARE(question, QStringLiteral("a を削除してよろしいですか？"));
    QCOMPARE(window.form.schemeCombo->count(), 3);
    AnswerMessage(QMessageBox::Ok);
    window.form.deleteSchemeButton->click();
    QCOMPARE(window.form.schemeCombo->count(), 2);
    QCOMPARE(window.form.schemeCombo->itemText(0), QStringLiteral("b"));
    const QByteArray file = ReadBytes(window.session.schemePath);
    QCOMPARE(file.size(), 2500);
    QCOMPARE(file.mid(100, 50), QByteArray(30, ' ') + QByteArray(20, '\0'));
    QCOMPARE(file.left(1), QByteArray("b"));
}

void TestPersistence::emptyNameRefused() {
    MainWindowFixture window;
    QString refusal;
    WhenModal([&refusal](QWidget* widget) {
        auto* input = qobject_cast<SchemeNameDialog*>(widget);
        QVERIFY(input != nullptr);
        input->nameEdit->setText(QStringLiteral("   "));
        AnswerMessage(QMessageBox::Ok, &refusal);
        input->okButton->click(); // refused: the dialog stays
        QVERIFY(input->isVisible());
        input->cancelButton->click();
    });
    window.form.saveSchemeButton->click();
    QCOMPARE(refusal, QStringLiteral("保存する配色の名前を入力してください"));
    QCOMPARE(window.session.schemes.count(), 0);
}

void TestPersistence::pickingEnablesLoadAndDelete() {
    MainWindowFixture window;
    SaveScheme(window, QStringLiteral("x"));
    QVERIFY(!window.form.loadSchemeButton->isEnabled());
    Q_EMIT window.form.schemeCombo->activated(0);
    QVERIFY(window.form.loadSchemeButton->isEnabled());
    QVERIFY(window.form.deleteSchemeButton->isEnabled());
    QTest::keyClick(window.form.schemeCombo->lineEdit(), Qt::Key_Y);
    QVERIFY(!window.form.loadSchemeButton->isEnabled());
    QVERIFY(!window.form.deleteSchemeButton->isEnabled());
}

void TestPersistence::readOnlyFolderAtFirstStart() {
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

void TestPersistence::readOnlyFolderAtClose() {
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

void TestPersistence::fileThatCannotBeReplaced() {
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

void TestPersistence::failureWhileRunningEndsTheLoopWithFailure() {
    QTemporaryDir folder;
    MainWindowFixture window(folder.path());
    SaveScheme(window, QStringLiteral("one"));
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("tintlex.pal"))));
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("tintlex.pal/inside")));
    window.form.textEdit->setText(QStringLiteral("changed"));
    const auto before = FolderContents(folder.path());
    QTimer::singleShot(0, &window.form,
                       [&] { window.controller.schemes().StoreScheme(QStringLiteral("two")); });
    QTimer::singleShot(10000, &window.form, [] { QCoreApplication::exit(-2); }); // never ended
    QCOMPARE(QCoreApplication::exec(), EXIT_FAILURE);
    QVERIFY(window.failure);
    QCOMPARE(window.failure->path, folder.filePath(QStringLiteral("tintlex.pal")));
    // Ending, the program touches no file any more: not even the save at close.
    window.controller.onClosing();
    QCOMPARE(FolderContents(folder.path()), before);
}

void TestPersistence::writeCutShortKeepsEveryFile_data() {
    QTest::addColumn<QString>("action");
    QTest::newRow("first start") << "first start";
    QTest::newRow("close") << "close";
    QTest::newRow("scheme save") << "scheme save";
}

void TestPersistence::writeCutShortKeepsEveryFile() {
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
            window->controller.schemes().StoreScheme(QStringLiteral("three"));
        }
    }
    QVERIFY2(window->failure, "the cut-short write was reported as a success");
    QVERIFY(!window->failure->path.isEmpty());
    QVERIFY(!window->failure->description.isEmpty());
    QCOMPARE(FolderContents(folder.path()), before);
}

void TestPersistence::dataFileLinkedToAFifoRefused() {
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

void TestPersistence::plantedDataFileInASharedFolderRefused_data() {
    QTest::addColumn<QString>("planted");
    QTest::newRow("a link to a file of the user's") << "link";
    QTest::newRow("a file of another user") << "foreign";
}

void TestPersistence::plantedDataFileInASharedFolderRefused() {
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

void TestPersistence::leftoverTemporariesGoAtStart() {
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

QTEST_MAIN(TestPersistence)
#include "tst_persistence.moc"
