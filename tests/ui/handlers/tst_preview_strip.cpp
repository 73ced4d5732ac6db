#include "command/print_command.h"
#include "core/color/contrast.h"
#include "core/files/settings_record.h"
#include "core/markup/gradient_build.h"
#include "support/format_readers.h"
#include "support/main_window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

using namespace tintlex;

namespace {

// A text whose row of labels is exactly `width` pixels wide, found from the labels' own
// widths: some of one character and some of another.
QString TextOfWidth(MainWindowFixture& window, int width) {
    const QString candidates = QStringLiteral(u"iljtf1IrW M0mwあ漢ｱ.");
    QList<int> widths;
    for (QChar c : candidates) {
        window.form.textEdit->setText(QString(5, c));
        widths << window.row().width(0);
    }
    for (int a = 0; a < candidates.size(); ++a) {
        for (int b = 0; b < candidates.size(); ++b) {
            for (int countA = 0; countA <= MaxSampleChars; ++countA) {
                const int rest = width - countA * widths[a];
                if (rest < 0 || rest % widths[b] != 0) {
                    continue;
                }
                const int countB = rest / widths[b];
                if (countA + countB >= 3 && countA + countB <= MaxSampleChars) {
                    return QString(countA, candidates[a]) + QString(countB, candidates[b]);
                }
            }
        }
    }
    return {};
}

} // namespace

class TestPreviewStrip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void slideSequence_data();
    void slideSequence();
    void narrowRowCannotSlide();
    void buildStartsAtTheLeftEnd();
    void boldWidensTheRow();
    void tooShortTextHidesTheRow();
    void focusSelectsAll();
    void copyBeforeAnyBuildCopiesNothing();
    void copiedMarkupIsTheEngines_data();
    void copiedMarkupIsTheEngines();
    void rowShowsTheCharactersAndColors();
    void htmlGoesOnTheClipboardAsHtmlToo_data();
    void htmlGoesOnTheClipboardAsHtmlToo();
    void overTheLimitShowsRed();
    void lowContrastIsMarkedAndFixedInOneClick();
    void paletteFormatIsJudgedInTheColoursItWrites_data();
    void paletteFormatIsJudgedInTheColoursItWrites();
    void ircLimitIsTheBytesOfAMessage();
    void tooShortTextCannotBeCopied_data();
    void tooShortTextCannotBeCopied();
};

void TestPreviewStrip::slideSequence_data() {
    QTest::addColumn<int>("overhang");
    QTest::addColumn<QList<int>>("leftShifts");
    QTest::newRow("90 wider: 40, 40, then 10") << 90 << QList<int>{40, 40, 10};
    QTest::newRow("80 wider: two full slides") << 80 << QList<int>{40, 40};
    QTest::newRow("1 wider: one short slide") << 1 << QList<int>{1};
}

void TestPreviewStrip::slideSequence() {
    QFETCH(int, overhang);
    QFETCH(QList<int>, leftShifts);
    MainWindowFixture window;
    const QString text = TextOfWidth(window, window.areaWidth() + overhang);
    QVERIFY2(!text.isEmpty(), "no text of that width");
    window.form.textEdit->setText(text);
    QCOMPARE(window.rowRight() - window.areaWidth(), overhang);
    QVERIFY(window.form.slideButtons[0]->isEnabled());
    QVERIFY(!window.form.slideButtons[1]->isEnabled());

    int left = 0;
    for (int i = 0; i < leftShifts.size(); ++i) {
        window.form.slideButtons[0]->click();
        left -= leftShifts[i];
        QCOMPARE(window.row().left(0), left);
        QCOMPARE(window.form.slideButtons[0]->isEnabled(), i + 1 < leftShifts.size());
        QVERIFY(window.form.slideButtons[1]->isEnabled());
    }
    QCOMPARE(window.rowRight(), window.areaWidth()); // the last character on the right edge

    for (int i = 0; i < leftShifts.size(); ++i) {
        window.form.slideButtons[1]->click();
        left += std::min(40, -left);
        QCOMPARE(window.row().left(0), left);
        QCOMPARE(window.form.slideButtons[1]->isEnabled(), left != 0);
        QVERIFY(window.form.slideButtons[0]->isEnabled());
    }
    QCOMPARE(window.row().left(0), 0);
}

void TestPreviewStrip::narrowRowCannotSlide() {
    MainWindowFixture window;
    window.form.textEdit->setText(TextOfWidth(window, window.areaWidth()));
    QCOMPARE(window.rowRight(), window.areaWidth());
    QVERIFY(!window.form.slideButtons[0]->isEnabled());
    QVERIFY(!window.form.slideButtons[1]->isEnabled());
}

void TestPreviewStrip::buildStartsAtTheLeftEnd() {
    MainWindowFixture window;
    window.form.textEdit->setText(TextOfWidth(window, window.areaWidth() + 90));
    window.form.slideButtons[0]->click();
    window.form.slideButtons[0]->click();
    QCOMPARE(window.row().left(0), -80);

    QTest::keyClick(window.form.textEdit, Qt::Key_End);
    QTest::keyClick(window.form.textEdit, Qt::Key_X);
    QCOMPARE(window.row().left(0), 0);
    QVERIFY(!window.form.slideButtons[1]->isEnabled());
    QVERIFY(window.form.slideButtons[0]->isEnabled());
}

void TestPreviewStrip::boldWidensTheRow() {
    MainWindowFixture window;
    // The widest row of capital Ws that still fits.
    QString text = QStringLiteral("WWW");
    window.form.textEdit->setText(text);
    while (window.rowRight() + window.row().width(0) <= window.areaWidth()) {
        text += u'W';
        window.form.textEdit->setText(text);
    }
    const int plainRight = window.rowRight();
    QVERIFY(!window.form.slideButtons[0]->isEnabled());

    window.form.boldBox->click();
    QVERIFY(window.row().rowFont().bold());
    QVERIFY(window.rowRight() > plainRight);
    QCOMPARE(window.form.slideButtons[0]->isEnabled(), window.rowRight() > window.areaWidth());
    QVERIFY(window.form.slideButtons[0]->isEnabled());
}

void TestPreviewStrip::tooShortTextHidesTheRow() {
    // What is then shown and offered instead is checked with the feedback tests.
    MainWindowFixture window;
    window.form.textEdit->setText(QStringLiteral("ABCD"));
    QVERIFY(!window.rowHidden());
    QCOMPARE(window.form.sizeLabel->text(), QStringLiteral("112 byte"));

    window.form.textEdit->setText(QStringLiteral("AB"));
    QVERIFY(window.rowHidden());

    // Sliding while nothing is shown does nothing.
    window.form.slideButtons[0]->setEnabled(true);
    window.form.slideButtons[0]->click();
    QVERIFY(window.rowHidden());
}

void TestPreviewStrip::focusSelectsAll() {
    MainWindowFixture window;
    window.form.textEdit->setText(QStringLiteral("gradient"));
    window.form.textEdit->deselect();
    window.form.copyButton->setFocus();
    window.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
    window.form.textEdit->setFocus(Qt::MouseFocusReason);
    QCOMPARE(window.form.textEdit->selectedText(), QStringLiteral("gradient"));

    // A click gives the focus before the box's own press handling puts the caret where the
    // click was; the text is selected again once the press is done.
    window.form.copyButton->setFocus();
    window.form.textEdit->deselect();
    QTest::mouseClick(window.form.textEdit, Qt::LeftButton, {}, QPoint(10, 5));
    QTRY_COMPARE(window.form.textEdit->selectedText(), QStringLiteral("gradient"));
}

void TestPreviewStrip::copyBeforeAnyBuildCopiesNothing() {
    MainWindowFixture window;
    QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    QVERIFY(!window.form.copyButton->isEnabled());
    window.form.copyButton->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("left over"));
}

void TestPreviewStrip::copiedMarkupIsTheEngines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boxes");
    QTest::newRow("plain ascii") << "Hello, gradient" << 0;
    QTest::newRow("japanese, bold and breaks") << u"グラデーション見出し"_qs << 0b10001;
    QTest::newRow("every decoration, emoji") << u"ab\U0001F44D\U0001F3FDcd"_qs << 0b11111;
    QTest::newRow("150 characters") << QString(150, u'x') << 0b00100;
}

void TestPreviewStrip::copiedMarkupIsTheEngines() {
    QFETCH(QString, text);
    QFETCH(int, boxes);
    MainWindowFixture window;
    const auto checks = window.form.checks();
    for (std::size_t i = 0; i < checks.size(); ++i) {
        checks[i]->setChecked((boxes >> i & 1) != 0);
    }
    window.form.textEdit->setText(text);
    window.form.copyButton->click();

    const GradientBuild build = BuildGradient(window.preview().readSettings());
    QCOMPARE(QGuiApplication::clipboard()->text(), build.markup.text);
    QCOMPARE(window.form.sizeLabel->text(), SizeCaption(build.markup.byteCount, QLocale()));
    QCOMPARE(window.preview().previewLength(), static_cast<int>(build.characters.size()));
}

void TestPreviewStrip::rowShowsTheCharactersAndColors() {
    MainWindowFixture window;
    window.form.textEdit->setText(QStringLiteral("ABC"));
    // First-run colours: left black, right white.
    const QStringList tooltips = {"#000000", "#808080", "#FFFFFF"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(window.row().text(i), QString(QChar(u'A' + i)));
        QCOMPARE(window.row().tooltip(i), tooltips[i]);
        QCOMPARE(HashHexRgb(window.row().color(i)), tooltips[i]);
    }
    QCOMPARE(window.row().shownCount(), 3);
    QCOMPARE(window.row().left(1), window.row().width(0));
}

void TestPreviewStrip::htmlGoesOnTheClipboardAsHtmlToo_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("html");
    QTest::newRow("font") << 0 << true;
    QTest::newRow("span") << 1 << true;
    QTest::newRow("bbcode") << 2 << false;
    QTest::newRow("ansi") << 5 << false;
}

void TestPreviewStrip::htmlGoesOnTheClipboardAsHtmlToo() {
    QFETCH(int, format);
    QFETCH(bool, html);
    MainWindowFixture window;
    window.form.outputRow->formatCombo->setCurrentIndex(format);
    window.form.textEdit->setText(QStringLiteral("Rich"));
    window.form.copyButton->click();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    QVERIFY(copied != nullptr);
    QCOMPARE(copied->text(), window.preview().lastMarkup());
    QCOMPARE(copied->hasHtml(), html);
    if (html) {
        QCOMPARE(copied->html(), window.preview().lastMarkup());
    }
}

void TestPreviewStrip::overTheLimitShowsRed() {
    MainWindowFixture window;
    window.form.outputRow->destinationCombo->setCurrentIndex(1); // phpBB signature, 255
    window.form.textEdit->setText(QString(40, u'x'));
    QVERIFY(window.form.sizeLabel->text().endsWith(u" / 255 文字"_qs));
    QCOMPARE(window.form.sizeLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(!window.form.sizeLabel->accessibleDescription().isEmpty());
    // Short enough to fit: the usual colour again.
    window.form.textEdit->setText(QStringLiteral("xyz"));
    QVERIFY(window.form.sizeLabel->palette().color(QPalette::WindowText) != QColor(Qt::red));
    QVERIFY(window.form.sizeLabel->accessibleDescription().isEmpty());
    // One's own number: the spin box takes it.
    window.form.outputRow->destinationCombo->setCurrentIndex(
        window.form.outputRow->destinationCombo->count() - 1);
    QVERIFY(window.form.outputRow->budgetSpin->isEnabled());
    window.form.outputRow->budgetSpin->setValue(50);
    QCOMPARE(window.form.outputRow->choice().lengthLimit().count, 50);
    QVERIFY(window.form.sizeLabel->text().endsWith(u" / 50 文字"_qs));
}

void TestPreviewStrip::lowContrastIsMarkedAndFixedInOneClick() {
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
    for (int i = 0; i < window.preview().previewLength(); ++i) {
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
    QCOMPARE(RunPrint(request, window.paths().dataFolder, {}).output,
             QGuiApplication::clipboard()->text().toUtf8());
    request.background = QStringLiteral("777777");
    request.minContrast = QStringLiteral("7");
    const PrintResult unreachable = RunPrint(request, window.paths().dataFolder, {});
    QCOMPARE(unreachable.status, 3);
    QVERIFY(unreachable.output.isEmpty());
}

void TestPreviewStrip::paletteFormatIsJudgedInTheColoursItWrites_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("dither");
    QTest::newRow("ansi 16") << int(OutputFormat::Ansi16) << false;
    QTest::newRow("ansi 16, dithered") << int(OutputFormat::Ansi16) << true;
    QTest::newRow("irc") << int(OutputFormat::Irc) << false;
}

void TestPreviewStrip::paletteFormatIsJudgedInTheColoursItWrites() {
    // Greys that read at 4.5 : 1 on white, written as a palette's lighter grey that does not.
    QFETCH(int, format);
    QFETCH(bool, dither);
    MainWindowFixture window;
    const Color white = Color::fromRgb(255, 255, 255);
    window.setSlot(SlotBackground, white);
    window.setSlot(SlotLeft, Color::fromRgb(0x76, 0x76, 0x76));
    window.setSlot(SlotRight, Color::fromRgb(0x74, 0x74, 0x74));
    window.form.textEdit->setText(QStringLiteral("Grey text"));
    QVERIFY(!window.form.contrastBadge->isVisibleTo(&window.form)); // as the font format writes
    window.form.outputRow->formatCombo->setCurrentIndex(format);
    window.form.outputRow->ditherBox->setChecked(dither);
    QVERIFY(window.form.contrastBadge->isVisibleTo(&window.form));
    window.form.contrastFixButton->click();
    QVERIFY(!window.form.contrastBadge->isVisibleTo(&window.form));
    window.form.copyButton->click();
    const std::optional<std::vector<test::Shown>> shown =
        test::ReadBack(static_cast<OutputFormat>(format), QGuiApplication::clipboard()->text());
    QVERIFY(shown);
    for (const test::Shown& one : *shown) {
        QVERIFY2(ContrastRatio(one.color, white) >= BodyTextContrast, qPrintable(one.text));
    }
}

void TestPreviewStrip::ircLimitIsTheBytesOfAMessage() {
    MainWindowFixture window;
    window.form.outputRow->formatCombo->setCurrentIndex(int(OutputFormat::Irc));
    window.form.outputRow->destinationCombo->setCurrentIndex(
        window.form.outputRow->destinationCombo->count() - 1);
    window.form.outputRow->budgetSpin->setValue(50);
    window.form.textEdit->setText(QString(40, u'x')); // 160 bytes and more as one message
    QVERIFY2(window.form.sizeLabel->text().endsWith(u" / 50 バイト（1 メッセージ）"_qs),
             qPrintable(window.form.sizeLabel->text()));
    QVERIFY(window.form.sizeLabel->palette().color(QPalette::WindowText) != QColor(Qt::red));
    const QStringList messages = window.preview().lastMarkup().split(u'\n');
    QVERIFY(messages.size() >= 4);
    for (const QString& message : messages) {
        QVERIFY(message.toUtf8().size() <= 50);
    }
}

void TestPreviewStrip::tooShortTextCannotBeCopied_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("hint");
    QTest::newRow("two colours") << int(TwoColor) << u"日本"_qs << u"3文字以上入力してください"_qs;
    QTest::newRow("three colours, four characters")
        << int(ThreeColor) << u"こんにち"_qs << u"5文字以上入力してください"_qs;
    QTest::newRow("emptied") << int(TwoColor) << QString() << u"3文字以上入力してください"_qs;
}

void TestPreviewStrip::tooShortTextCannotBeCopied() {
    QFETCH(int, kind);
    QFETCH(QString, shortText);
    QFETCH(QString, hint);
    MainWindowFixture window;
    window.controller.gallery().selectKind(kind);
    // Before any text: nothing to copy, and the area says why.
    QVERIFY(!window.form.copyButton->isEnabled());
    QCOMPARE(window.row().hint(), hint);

    window.form.textEdit->setText(u"こんにちは"_qs);
    QVERIFY(window.form.copyButton->isEnabled());
    QVERIFY(window.row().hint().isEmpty());
    QVERIFY(window.form.sizeLabel->text() != QStringLiteral("--- Byte"));
    window.form.copyButton->click();
    QVERIFY(QGuiApplication::clipboard()->text().contains(u"こ"_qs));

    window.form.textEdit->setText(shortText);
    QVERIFY(window.rowHidden());
    QVERIFY(!window.form.copyButton->isEnabled());
    QCOMPARE(window.form.sizeLabel->text(), QStringLiteral("--- Byte"));
    QCOMPARE(window.row().hint(), hint);
    QVERIFY(window.preview().lastMarkup().isEmpty());
}

QTEST_MAIN(TestPreviewStrip)
#include "tst_preview_strip.moc"
