#include "core/session/version.h"
#include "support/japanese_text.h"
#include "support/main_window_fixture.h"
#include "ui/windows/about_box.h"
#include "ui/windows/scheme_name_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QStyle>
#include <QTest>
#include <QTranslator>

using namespace tintlex;

// The program in English: chosen from the user's languages, every text translated, and every
// translated text fitting its control.

namespace {

// The room a control's text needs, and the room it has.
int Needed(QWidget* widget) {
    const QFontMetrics metrics = widget->fontMetrics();
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        return metrics.horizontalAdvance(QString(button->text()).remove(u'&')) + 4;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->sizeHint().width();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text().isEmpty() ? 0 : label->sizeHint().width();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        return metrics.horizontalAdvance(frame->title()) + 8;
    }
    return 0;
}

QString Text(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
        return frame->title();
    }
    return {};
}

} // namespace

class TestEnglish : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chosenFromTheUserLanguages_data();
    void chosenFromTheUserLanguages();
    void everyTextTranslatedAndWhole();

private:
    QTranslator english_;
};

void TestEnglish::initTestCase() {
    QVERIFY(english_.load(QStringLiteral(":/i18n/tintlex_en.qm")));
    QCoreApplication::installTranslator(&english_);
}

void TestEnglish::chosenFromTheUserLanguages_data() {
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<bool>("english");
    QTest::newRow("LANG=C") << QStringList{"C"} << false;
    QTest::newRow("LANG=en_US.UTF-8") << QStringList{"en-US", "en"} << true;
    QTest::newRow("LANGUAGE=en") << QStringList{"en"} << true;
    QTest::newRow("ja_JP") << QStringList{"ja-JP", "ja"} << false;
    QTest::newRow("Japanese, then English") << QStringList{"ja", "en"} << false;
    QTest::newRow("German, then English") << QStringList{"de-DE", "de", "en"} << true;
    // A language without a translation reads English; none set keeps Japanese.
    QTest::newRow("French") << QStringList{"fr-FR", "fr"} << true;
    QTest::newRow("German") << QStringList{"de-DE", "de"} << true;
    QTest::newRow("no language") << QStringList{} << false;
    QTest::newRow("POSIX") << QStringList{"POSIX"} << false;
}

void TestEnglish::chosenFromTheUserLanguages() {
    QFETCH(QStringList, languages);
    QFETCH(bool, english);
    const TranslationRow* row = TranslationFor(languages);
    QCOMPARE(row != nullptr && row->language == u"en", english);
}

void TestEnglish::everyTextTranslatedAndWhole() {
    // A stop scheme file with a line that does not read, so that the scheme list says so.
    QTemporaryDir folder;
    QFile stops(folder.filePath(QStringLiteral("tintlex-stops.txt")));
    QVERIFY(stops.open(QIODevice::WriteOnly));
    stops.write("tintlex stop schemes 1\nmine\t00000\t0\tFF0000,0000FF\n");
    stops.close();
    MainWindowFixture window(folder.path());
    QVERIFY(!window.form.schemeCombo->toolTip().isEmpty());
    window.form.fitTranslatedTexts();
    window.form.textEdit->setText(QStringLiteral("ab")); // the hint shows
    AboutBox about(&window.form, VersionText(), QStringLiteral("https://example.org"), 1);
    QList<QWidget*> windows = {&window.form, &window.palette,
                               &window.controller.schemes().nameDialog(), &about};
    for (QWidget* top : windows) {
        QVERIFY2(!HasJapanese(top->windowTitle()), qPrintable(top->windowTitle()));
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            const QString where = top->objectName() + u'/' + widget->objectName();
            const QString text = Text(widget);
            QVERIFY2(!HasJapanese(text), qPrintable(where + QStringLiteral(": ") + text));
            QVERIFY2(!HasJapanese(widget->accessibleName()),
                     qPrintable(where + QStringLiteral(": ") + widget->accessibleName()));
            QVERIFY2(!HasJapanese(widget->toolTip()),
                     qPrintable(where + QStringLiteral(": ") + widget->toolTip()));
            if (widget->isVisibleTo(top) && !text.isEmpty()) {
                QVERIFY2(widget->parentWidget()->rect().contains(widget->geometry()),
                         qPrintable(where + QStringLiteral(" lies partly outside its holder")));
                QVERIFY2(Needed(widget) <= widget->width(),
                         qPrintable(QStringLiteral("%1 \"%2\": needs %3, has %4")
                                        .arg(where, text)
                                        .arg(Needed(widget))
                                        .arg(widget->width())));
            }
        }
    }
    QVERIFY(!HasJapanese(window.row().hint()));
    // TINTLEX_SCREENSHOTS=<folder>: pictures of the English windows, for the documentation.
    if (const QString folder = qEnvironmentVariable("TINTLEX_SCREENSHOTS"); !folder.isEmpty()) {
        window.form.textEdit->setText(QStringLiteral("Gradient text"));
        const QStringList names = {"english-main-window", "english-palette-window",
                                   "english-save-scheme", "english-about"};
        for (qsizetype i = 0; i < windows.size(); ++i) {
            QVERIFY(windows[i]->grab().save(folder + u'/' + names[i] + QStringLiteral(".png")));
        }
    }
    for (const QAction* action : window.form.popupMenu->actions()) {
        QVERIFY2(!HasJapanese(action->text()), qPrintable(action->text()));
    }
    QVERIFY(!HasJapanese(window.form.showPaletteAction->text()));
    for (const QAction* action : window.palette.grid->cellMenu()->actions()) {
        QVERIFY2(!HasJapanese(action->text()), qPrintable(action->text()));
    }
    QVERIFY(!HasJapanese(window.palette.grid->accessibleDescription()));
    QAccessibleInterface* cell =
        QAccessible::queryAccessibleInterface(window.palette.grid)->child(0);
    for (const QString& action : cell->actionInterface()->actionNames()) {
        QVERIFY2(!HasJapanese(cell->actionInterface()->localizedActionName(action)),
                 qPrintable(action));
        QVERIFY2(!HasJapanese(cell->actionInterface()->localizedActionDescription(action)),
                 qPrintable(action));
    }
}

QTEST_MAIN(TestEnglish)
#include "tst_english.moc"
