#include "app/print_command.h"
#include "core/color/contrast.h"
#include "core/files/profile_text.h"
#include "core/files/settings_record.h"
#include "core/gradient/thumbnails.h"
#include "main_window_fixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

using namespace tintlex;

class TestOutputChoices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowCopiesWhatPrintPrints_data();
    void windowCopiesWhatPrintPrints();
    void htmlGoesOnTheClipboardAsHtmlToo_data();
    void htmlGoesOnTheClipboardAsHtmlToo();
    void overTheLimitShowsRed();
    void choicesSurviveARestart();
    void storedChoicesReadTolerantly_data();
    void storedChoicesReadTolerantly();
    void printTakesASavedScheme();
    void thumbnailsDrawInTheChosenSpace();
    void lowContrastIsMarkedAndFixedInOneClick();
    void printRefusesBadInput_data();
    void printRefusesBadInput();
};

void TestOutputChoices::windowCopiesWhatPrintPrints_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("destination"); // index in the destination list
    QTest::addColumn<bool>("moreLoss");
    QTest::addColumn<QString>("decorations"); // p: the perceptual colour space
    QTest::newRow("default") << "Gradient <b>&" << 0 << false << 0 << false << "";
    QTest::newRow("perceptual, font") << "Perceptual gradient" << 0 << false << 0 << false << "p";
    QTest::newRow("perceptual, bbcode compact")
        << "Perceptual and compact" << 2 << true << 0 << false << "pb";
    QTest::newRow("span, compact, bold")
        << u"日本語のテキスト"_qs << 1 << true << 0 << false << "b";
    QTest::newRow("bbcode, phpBB signature")
        << "A gradient line for a forum sig" << 2 << false << 1 << false << "";
    QTest::newRow("ampersand, Minecraft, more loss")
        << "Hello from the server, everyone!" << 3 << false << 2 << true << "u";
    QTest::newRow("minimessage, line breaks") << "abc def" << 4 << true << 0 << false << "n";
    QTest::newRow("ansi, strike") << u"a👍🏽b🇯🇵c"_qs << 5 << false << 3 << false << "s";
}

void TestOutputChoices::windowCopiesWhatPrintPrints() {
    QFETCH(QString, text);
    QFETCH(int, format);
    QFETCH(bool, compact);
    QFETCH(int, destination);
    QFETCH(bool, moreLoss);
    QFETCH(QString, decorations);
    MainWindowFixture window;
    window.setSlot(SlotLeft, Color::fromRgb(255, 106, 58));
    window.setSlot(SlotRight, Color::fromRgb(58, 160, 255));
    window.form.formatCombo->setCurrentIndex(format);
    window.form.compactBox->setChecked(compact);
    window.form.destinationCombo->setCurrentIndex(destination);
    window.form.moreLossBox->setChecked(moreLoss);
    window.form.boldBox->setChecked(decorations.contains(u'b'));
    window.form.underlineBox->setChecked(decorations.contains(u'u'));
    window.form.strikeBox->setChecked(decorations.contains(u's'));
    window.form.lineBreakBox->setChecked(decorations.contains(u'n'));
    window.form.perceptualBox->setChecked(decorations.contains(u'p'));
    window.form.textEdit->setText(text);
    window.form.copyButton->click();

    CommandLine::PrintRequest request;
    request.text = text;
    request.textGiven = true;
    request.left = QStringLiteral("FF6A3A");
    request.right = QStringLiteral("3AA0FF");
    request.format = FormatName(static_cast<OutputFormat>(format));
    request.compact = compact;
    request.budget =
        QString::fromLatin1(NamedDestinations[static_cast<std::size_t>(destination)].name);
    request.moreLoss = moreLoss;
    request.bold = decorations.contains(u'b');
    request.underline = decorations.contains(u'u');
    request.strike = decorations.contains(u's');
    request.lineBreaks = decorations.contains(u'n');
    request.space = decorations.contains(u'p') ? QStringLiteral("perceptual") : QString();
    const PrintResult printed = RunPrint(request, window.session.dataFolder, {});
    QVERIFY(printed.status == 0 || printed.status == 3);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), printed.output);
}

void TestOutputChoices::htmlGoesOnTheClipboardAsHtmlToo_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("html");
    QTest::newRow("font") << 0 << true;
    QTest::newRow("span") << 1 << true;
    QTest::newRow("bbcode") << 2 << false;
    QTest::newRow("ansi") << 5 << false;
}

void TestOutputChoices::htmlGoesOnTheClipboardAsHtmlToo() {
    QFETCH(int, format);
    QFETCH(bool, html);
    MainWindowFixture window;
    window.form.formatCombo->setCurrentIndex(format);
    window.form.textEdit->setText(QStringLiteral("Rich"));
    window.form.copyButton->click();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied != nullptr);
    QCOMPARE(copied->text(), window.session.lastMarkup);
    QCOMPARE(copied->hasHtml(), html);
    if (html) {
        QCOMPARE(copied->html(), window.session.lastMarkup);
    }
}

void TestOutputChoices::overTheLimitShowsRed() {
    MainWindowFixture window;
    window.form.destinationCombo->setCurrentIndex(1); // phpBB signature, 255
    window.form.textEdit->setText(QString(40, u'x'));
    QVERIFY(window.form.sizeLabel->text().endsWith(u" / 255 文字"_qs));
    QCOMPARE(window.form.sizeLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(!window.form.sizeLabel->accessibleDescription().isEmpty());
    // Short enough to fit: the usual colour again.
    window.form.textEdit->setText(QStringLiteral("xyz"));
    QVERIFY(window.form.sizeLabel->palette().color(QPalette::WindowText) != QColor(Qt::red));
    QVERIFY(window.form.sizeLabel->accessibleDescription().isEmpty());
    // One's own number: the spin box takes it.
    window.form.destinationCombo->setCurrentIndex(window.form.destinationCombo->count() - 1);
    QVERIFY(window.form.budgetSpin->isEnabled());
    window.form.budgetSpin->setValue(50);
    QCOMPARE(window.form.outputChoice().limit, 50);
    QVERIFY(window.form.sizeLabel->text().endsWith(u" / 50 文字"_qs));
}

void TestOutputChoices::choicesSurviveARestart() {
    QTemporaryDir folder;
    const auto settingsBytes = [&] {
        QFile file(folder.filePath("tintlex.dat"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QByteArray untouched;
    {
        MainWindowFixture window(folder.path());
        window.controller.onClosing();
        untouched = settingsBytes();
    }
    QVERIFY(!untouched.contains("[output]")); // never chosen: the file as it always was
    const OutputChoice chosen{OutputFormat::MiniMessage, true, 1234, true};
    {
        MainWindowFixture window(folder.path());
        window.form.setOutputChoice(chosen);
        window.form.perceptualBox->setChecked(true);
        window.controller.onClosing();
    }
    QVERIFY(settingsBytes().contains("[output]"));
    {
        MainWindowFixture window(folder.path());
        QCOMPARE(window.form.outputChoice(), chosen);
        QVERIFY(window.form.perceptualBox->isChecked());
        QVERIFY(window.form.budgetSpin->isEnabled());
        window.form.setOutputChoice(OutputChoice{});
        window.form.perceptualBox->setChecked(false);
        window.controller.onClosing();
    }
    MainWindowFixture window(folder.path());
    QVERIFY(window.form.outputChoice().isDefault());
    QVERIFY(!window.form.perceptualBox->isChecked());
}

void TestOutputChoices::storedChoicesReadTolerantly_data() {
    QTest::addColumn<QByteArray>("section");
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("limit");
    QTest::newRow("all set") << QByteArray(
                                    "[output]\r\nFormat=BBCode\r\nCompact=1\r\nLimit=255\r\n")
                             << 2 << true << 255;
    QTest::newRow("unknown format, odd values")
        << QByteArray("[output]\r\nFormat=rtf\r\nCompact=yes\r\nLimit=-5\r\n") << 0 << false << 0;
    QTest::newRow("limit beyond reason")
        << QByteArray("[output]\r\nLimit=99999999999\r\n") << 0 << false << 0;
    QTest::newRow("missing") << QByteArray() << 0 << false << 0;
}

void TestOutputChoices::storedChoicesReadTolerantly() {
    QFETCH(QByteArray, section);
    QFETCH(int, format);
    QFETCH(bool, compact);
    QFETCH(int, limit);
    const SettingsRecord record = ReadSettings(ProfileText(section));
    QCOMPARE(static_cast<int>(record.output.format), format);
    QCOMPARE(record.output.compact, compact);
    QCOMPARE(record.output.limit, limit);
}

void TestOutputChoices::printTakesASavedScheme() {
    MainWindowFixture window;
    window.form.kindButtons[ThreeColor]->click();
    QTest::mouseClick(window.form.thumbnails[4], Qt::LeftButton, {}, QPoint(8, 8));
    window.setSlot(SlotLeft, Color::fromRgb(200, 10, 10));
    window.setSlot(SlotMiddle, Color::fromRgb(10, 200, 10));
    window.setSlot(SlotRight, Color::fromRgb(10, 10, 200));
    window.controller.schemes().StoreScheme(QStringLiteral("forest"));
    window.form.textEdit->setText(QStringLiteral("three colours"));
    window.form.copyButton->click();

    CommandLine::PrintRequest request;
    request.text = QStringLiteral("three colours");
    request.textGiven = true;
    request.scheme = QStringLiteral("forest");
    const PrintResult printed = RunPrint(request, window.session.dataFolder, {});
    QCOMPARE(printed.status, 0);
    QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), printed.output);
}

void TestOutputChoices::thumbnailsDrawInTheChosenSpace() {
    MainWindowFixture window;
    window.setSlot(SlotLeft, Color::fromRgb(0, 0, 255));
    window.setSlot(SlotRight, Color::fromRgb(255, 255, 0));
    const auto band = [&](int k) {
        return QColor(window.form.thumbnails[0]->image().pixel(2 * k, 4)).rgb() & 0xFFFFFFu;
    };
    const auto expected = [&](ColorSpace space, int k) {
        const Color color =
            ThumbnailBands(TwoColor, 0, Color::fromRgb(0, 0, 255), Color::fromRgb(255, 255, 0),
                           window.slotColor(SlotMiddle), space)[k];
        const Rgb rgb = SplitRgb(color);
        return QColor(rgb.red, rgb.green, rgb.blue).rgb() & 0xFFFFFFu;
    };
    QCOMPARE(band(16), expected(ColorSpace::AsDesigned, 16));
    window.form.perceptualBox->setChecked(true);
    QCOMPARE(band(16), expected(ColorSpace::Perceptual, 16));
    QVERIFY(expected(ColorSpace::Perceptual, 16) != expected(ColorSpace::AsDesigned, 16));
}

void TestOutputChoices::lowContrastIsMarkedAndFixedInOneClick() {
    MainWindowFixture window;
    window.setSlot(SlotBackground, Color::fromRgb(255, 255, 255));
    window.setSlot(SlotLeft, Color::fromRgb(0, 0, 255));
    window.setSlot(SlotRight, Color::fromRgb(255, 255, 0));
    window.form.textEdit->setText(QStringLiteral("Hard to read"));
    QVERIFY(window.form.contrastBadge->isVisibleTo(&window.form));
    QVERIFY(window.form.contrastFixButton->isVisibleTo(&window.form));
    QVERIFY(window.form.contrastBadge->text().contains(u" : 1"_qs));
    QVERIFY(window.form.contrastBadge->toolTip().contains(u"「d」"_qs)); // the yellow end
    window.form.contrastFixButton->click();
    QVERIFY(!window.form.contrastBadge->isVisibleTo(&window.form));
    for (int i = 0; i < window.session.previewLength; ++i) {
        QVERIFY(ContrastRatio(window.row().color(i), Color::fromRgb(255, 255, 255)) >=
                BodyTextContrast);
    }
    QCOMPARE(window.slotColor(SlotBackground), Color::fromRgb(255, 255, 255));
    // On the command line, the same.
    CommandLine::PrintRequest request;
    request.text = QStringLiteral("Hard to read");
    request.textGiven = true;
    request.left = QStringLiteral("0000FF");
    request.right = QStringLiteral("FFFF00");
    request.background = QStringLiteral("FFFFFF");
    request.minContrast = QStringLiteral("4.5");
    window.form.copyButton->click();
    QCOMPARE(RunPrint(request, window.session.dataFolder, {}).output,
             QGuiApplication::clipboard()->text().toUtf8());
    request.background = QStringLiteral("777777");
    request.minContrast = QStringLiteral("7");
    const PrintResult unreachable = RunPrint(request, window.session.dataFolder, {});
    QCOMPARE(unreachable.status, 3);
    QVERIFY(unreachable.output.isEmpty());
}

void TestOutputChoices::printRefusesBadInput_data() {
    QTest::addColumn<QStringList>("arguments"); // option=value pairs, as the request holds them
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown scheme") << QStringList{"scheme=nothing"} << "no scheme named";
    QTest::newRow("colour of five digits") << QStringList{"left=12345"} << "six hexadecimal";
    QTest::newRow("colour with a hash") << QStringList{"right=#FF0000"} << "six hexadecimal";
    QTest::newRow("pattern outside its kind") << QStringList{"kind=two", "pattern=3"} << "0 to 2";
    QTest::newRow("unknown kind") << QStringList{"kind=four"} << "two, three or alternate";
    QTest::newRow("text too short") << QStringList{"kind=three", "text=abcd"} << "at least 5";
    QTest::newRow("unknown format") << QStringList{"format=rtf"} << "--format";
    QTest::newRow("unknown budget") << QStringList{"budget=twitter"} << "--budget";
    QTest::newRow("unknown space") << QStringList{"space=lab"} << "--space";
    QTest::newRow("contrast beyond 21") << QStringList{"minContrast=30"} << "--min-contrast";
    QTest::newRow("contrast not a number") << QStringList{"minContrast=nan"} << "--min-contrast";
    QTest::newRow("contrast infinite") << QStringList{"minContrast=inf"} << "--min-contrast";
    QTest::newRow("budget of none") << QStringList{"budget=0"} << "from 1 to 1000000";
    QTest::newRow("budget below none") << QStringList{"budget=-5"} << "from 1 to 1000000";
    QTest::newRow("budget above the most") << QStringList{"budget=1000001"} << "from 1 to 1000000";
    QTest::newRow("text with a NUL") << QStringList{u"text=ab\u0000cd"_qs} << "NUL";
    // The characters are those of the first hundred code units.
    QTest::newRow("first character beyond the cut")
        << QStringList{u"text=e"_qs + QString(120, QChar(0x301)) + u"bc"_qs} << "hold 0 characters";
    QTest::newRow("cut leaves too few for three colours")
        << QStringList{"kind=three", u"text=ab"_qs + QString(98, QChar(0x301)) + u"cdef"_qs}
        << "hold 2 characters; this kind needs at least 5";
}

void TestOutputChoices::printRefusesBadInput() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    CommandLine::PrintRequest request;
    request.text = QStringLiteral("long enough text");
    request.textGiven = true;
    for (const QString& argument : arguments) {
        const QString name = argument.section(u'=', 0, 0);
        const QString value = argument.section(u'=', 1);
        QString* field = name == "scheme"        ? &request.scheme
                         : name == "left"        ? &request.left
                         : name == "right"       ? &request.right
                         : name == "kind"        ? &request.kind
                         : name == "pattern"     ? &request.pattern
                         : name == "format"      ? &request.format
                         : name == "budget"      ? &request.budget
                         : name == "space"       ? &request.space
                         : name == "minContrast" ? &request.minContrast
                                                 : &request.text;
        *field = value;
    }
    QTemporaryDir folder;
    const PrintResult result = RunPrint(request, folder.path() + u'/', {});
    QCOMPARE(result.status, 2);
    QVERIFY(result.output.isEmpty());
    QVERIFY2(result.error.contains(message), qPrintable(result.error));
}

QTEST_MAIN(TestOutputChoices)
#include "tst_output_choices.moc"
