#include "core/markup/markup_writer.h"
#include "core/session/version.h"
#include "support/japanese_text.h"
#include "support/main_window_fixture.h"
#include "ui/widgets/output_choice_row.h"
#include "ui/windows/about_box.h"
#include "ui/windows/scheme_name_dialog.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

using namespace tintlex;

// Every text the windows show, in both languages: English has no Japanese left in it, and
// Japanese no English word but the names of formats, products, keys and syntax.

namespace {

struct Shown {
    QString where;
    QString text;
};

void Add(QList<Shown>& texts, const QString& where, const QString& text) {
    if (!text.isEmpty()) {
        texts.append({where, text});
    }
}

void AddActions(QList<Shown>& texts, const QString& where, const QList<QAction*>& actions) {
    for (const QAction* action : actions) {
        Add(texts, where + QStringLiteral(" action"), action->text());
        Add(texts, where + QStringLiteral(" action tooltip"), action->toolTip());
        if (action->menu() != nullptr) {
            AddActions(texts, where + QStringLiteral(" submenu"), action->menu()->actions());
        }
    }
}

// What a window and everything in it show and tell a screen reader.
QList<Shown> TextsOf(QWidget* top) {
    QList<Shown> texts;
    QList<QWidget*> widgets = top->findChildren<QWidget*>();
    widgets.prepend(top);
    for (QWidget* widget : widgets) {
        const QString where = top->objectName() + u'/' + widget->objectName();
        Add(texts, where + QStringLiteral(" title"), widget->windowTitle());
        Add(texts, where + QStringLiteral(" tooltip"), widget->toolTip());
        Add(texts, where + QStringLiteral(" name"), widget->accessibleName());
        Add(texts, where + QStringLiteral(" description"), widget->accessibleDescription());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            Add(texts, where, button->text());
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            Add(texts, where, label->text());
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            Add(texts, where, frame->title());
        } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            Add(texts, where + QStringLiteral(" placeholder"), field->placeholderText());
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) {
                Add(texts, where + QStringLiteral(" item"), combo->itemText(i));
                Add(texts, where + QStringLiteral(" item tooltip"),
                    combo->itemData(i, Qt::ToolTipRole).toString());
            }
        }
        AddActions(texts, where, widget->actions());
        if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget)) {
            Add(texts, where + QStringLiteral(" reader's name"), node->text(QAccessible::Name));
        }
    }
    return texts;
}

// The windows with the texts that only some moments show: a scheme file line that does not
// read, a text too short for the kind, a colour typed that does not read, a limit counted in
// UTF-16 units.
struct Windows {
    QTemporaryDir folder;
    std::optional<MainWindowFixture> window;
    std::optional<AboutBox> about;
    QString hint;

    Windows() {
        QFile stops(folder.filePath(QStringLiteral("tintlex-stops.txt")));
        if (stops.open(QIODevice::WriteOnly)) {
            stops.write("tintlex stop schemes 1\nmine\t00000\t0\tFF0000,0000FF\n");
        }
        stops.close();
        window.emplace(folder.path());
        window->form.textEdit->setText(QStringLiteral("ab"));
        hint = window->row().hint();
        window->form.textEdit->setText(QStringLiteral("Gradient text"));
        OutputChoice choice;
        choice.format = OutputFormat::MiniMessage;
        choice.destination = DestinationNamed(u"minecraft-chat"); // counted in UTF-16 units
        window->form.outputRow->setChoice(choice);
        window->form.colorEdit->setText(QStringLiteral("#12"));
        QTest::keyClick(window->form.colorEdit, Qt::Key_Return);
        about.emplace(&window->form, VersionText(), QStringLiteral("https://example.org"), 1);
    }

    QList<Shown> texts() {
        QList<Shown> all;
        for (QWidget* top :
             {static_cast<QWidget*>(&window->form), static_cast<QWidget*>(&window->palette),
              static_cast<QWidget*>(&window->controller.schemes().nameDialog()),
              static_cast<QWidget*>(&*about)}) {
            all += TextsOf(top);
        }
        Add(all, QStringLiteral("preview hint"), hint);
        return all;
    }
};

} // namespace

class TestWindowWords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void japaneseHasNoEnglishWords();
    void englishHasNoJapanese();
    void englishSaysColorAndCountsBytes();
};

void TestWindowWords::japaneseHasNoEnglishWords() {
    // Names that read the same in Japanese: formats, products, colour syntax, keys, and the
    // original window's own words (its About box and palette window title, its "byte").
    static const QStringList allowed = {
        // formats and their syntax
        "HTML", "font", "span", "BBCode", "MiniMessage", "gradient", "ANSI", "ansi", "IRC",
        "tellraw", "JSON", "hex", "RRGGBB", "rgb", "hsl", "oklch", "RGB", "UTF", "OKLab", "OKLCH",
        // products and places
        "Tintlex", "Discord", "Minecraft", "Bedrock", "phpBB", "vBulletin",
        // keys
        "Ctrl", "Shift", "Enter", "Esc", "Delete", "Insert",
        // the original window's own words, kept as it wrote them
        "About", "Color", "Palette", "byte", "Byte", "Ver", "E-MAIL", "Copyright", "Project", "MIT",
        "License"};
    // Addresses, file paths and hexadecimal colours are no words.
    static const QRegularExpression url(u"https?://\\S+|/\\S+|#[0-9A-Fa-f]{3,8}\\b"_qs);
    static const QRegularExpression word(u"[A-Za-z][A-Za-z-]*[A-Za-z]"_qs);
    Windows windows;
    const QList<Shown> texts = windows.texts();
    QVERIFY(texts.size() > 100);
    QStringList english;
    for (const Shown& shown : texts) {
        const QString text = QString(shown.text).remove(url);
        for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
            if (!allowed.contains(match.captured())) {
                english << shown.where + QStringLiteral(": ") + shown.text;
                break;
            }
        }
    }
    QVERIFY2(english.isEmpty(), qPrintable(english.join(u'\n')));
    // The size label as the original wrote it, whatever English counts.
    windows.window->form.outputRow->setChoice(OutputChoice{});
    windows.window->form.textEdit->setText(QStringLiteral("ABCD"));
    QCOMPARE(windows.window->form.sizeLabel->text(), SizeCaption(112, QLocale()));
    windows.window->form.textEdit->setText(QStringLiteral("AB"));
    QCOMPARE(windows.window->form.sizeLabel->text(), NoSizeCaption.toString());
}

void TestWindowWords::englishHasNoJapanese() {
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/i18n/tintlex_en.qm")));
    QCoreApplication::installTranslator(&translator);
    QStringList japanese;
    {
        Windows windows;
        const QList<Shown> texts = windows.texts();
        QVERIFY(texts.size() > 100);
        for (const Shown& shown : texts) {
            if (HasJapanese(shown.text)) {
                japanese << shown.where + QStringLiteral(": ") + shown.text;
            }
        }
    }
    QCoreApplication::removeTranslator(&translator);
    QVERIFY2(japanese.isEmpty(), qPrintable(japanese.join(u'\n')));
}

void TestWindowWords::englishSaysColorAndCountsBytes() {
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/i18n/tintlex_en.qm")));
    QCoreApplication::installTranslator(&translator);
    QStringList british;
    QString sized;
    QString none;
    {
        Windows windows;
        static const QRegularExpression spelling(u"colour|grey|neighbour|centre"_qs,
                                                 QRegularExpression::CaseInsensitiveOption);
        for (const Shown& shown : windows.texts()) {
            if (shown.text.contains(spelling)) {
                british << shown.where + QStringLiteral(": ") + shown.text;
            }
        }
        windows.window->form.outputRow->setChoice(OutputChoice{});
        windows.window->form.textEdit->setText(QStringLiteral("ABCD"));
        sized = windows.window->form.sizeLabel->text();
        windows.window->form.textEdit->setText(QStringLiteral("AB"));
        none = windows.window->form.sizeLabel->text();
    }
    const auto bytes = [](int count) {
        return QCoreApplication::translate("tintlex", "%1 byte",
                                           "the size label: the grouped digits", count)
            .arg(count);
    };
    const QStringList counted = {bytes(1), bytes(2), bytes(0)};
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(counted, (QStringList{"1 byte", "2 bytes", "0 bytes"}));
    // The Japanese window's "112 byte" and "--- Byte", counted in English.
    QCOMPARE(sized, QStringLiteral("112 bytes"));
    QCOMPARE(none, QStringLiteral("--- bytes"));
    QVERIFY2(british.isEmpty(), qPrintable(british.join(u'\n')));
}

QTEST_MAIN(TestWindowWords)
#include "tst_window_words.moc"
