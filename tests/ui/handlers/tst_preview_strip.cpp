#include "core/markup/gradient_build.h"
#include "main_window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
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
    void italicKeepsTheUprightAdvances();
    void underlineShowsInsideTheArea();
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

    const GradientBuild build = BuildGradient(window.preview().ReadSettings());
    QCOMPARE(QGuiApplication::clipboard()->text(), build.markup.text);
    QCOMPARE(window.form.sizeLabel->text(), SizeCaption(build.markup.byteCount, QLocale()));
    QCOMPARE(window.session.previewLength, static_cast<int>(build.characters.size()));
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

void TestPreviewStrip::italicKeepsTheUprightAdvances() {
    // A browser slants the letters and keeps their advances: the row is as wide as upright.
    MainWindowFixture window;
    window.form.textEdit->setText(QStringLiteral("ABCDEFG"));
    const int upright = window.rowRight();
    window.form.italicBox->click();
    QVERIFY(window.row().rowFont().italic());
    QCOMPARE(window.rowRight(), upright);
}

void TestPreviewStrip::underlineShowsInsideTheArea() {
    MainWindowFixture window;
    window.setSlot(SlotLeft, Color::fromRgb(200, 0, 0));
    window.setSlot(SlotRight, Color::fromRgb(0, 0, 200));
    window.setSlot(SlotBackground, Color::fromRgb(255, 255, 255));
    window.form.textEdit->setText(QStringLiteral("____ ABC"));
    const auto inkOnRow = [&](int y) {
        const QImage area = window.form.previewArea->grab().toImage();
        const QPoint origin = window.row().mapTo(window.form.previewArea, QPoint());
        int ink = 0;
        for (int x = window.row().left(4); x < window.rowRight(); ++x) {
            ink += area.pixel(origin + QPoint(x, y)) != qRgb(255, 255, 255) ? 1 : 0;
        }
        return ink;
    };
    const int lastRow = window.row().height() - 1;
    QCOMPARE(inkOnRow(lastRow), 0); // " ABC" has nothing on the area's last row
    window.form.underlineBox->click();
    // Under every pixel column of " ABC", the line on the last row the area shows.
    QCOMPARE(inkOnRow(lastRow), window.rowRight() - window.row().left(4));
}

QTEST_MAIN(TestPreviewStrip)
#include "tst_preview_strip.moc"
