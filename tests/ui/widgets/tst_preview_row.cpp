#include "support/main_window_fixture.h"

#include <QDir>
#include <QImage>
#include <QTest>

using namespace tintlex;

class TestPreviewRow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void previewArea_data();
    void previewArea();
    void italicKeepsTheUprightAdvances();
    void underlineShowsInsideTheArea();
};

void TestPreviewRow::previewArea_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boxes"); // bold, italic, underline, strike-through: bits 0..3
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<int>("leftSlides");
    QTest::newRow("ascii") << "Hello, gradient! jgyq" << 0 << int(TwoColor) << 0 << 0;
    QTest::newRow("japanese, three colours")
        << u"グラデーション見出しｶﾞｷﾞｸﾞ、。"_qs << 0 << int(ThreeColor) << 4 << 0;
    QTest::newRow("alternate") << "alternating colours" << 0 << int(Alternate) << 2 << 0;
    QTest::newRow("hsv run") << "Hue runs round the wheel" << 0 << int(TwoColor) << 2 << 0;
    QTest::newRow("bold") << "Bold letters WMW" << 0b0001 << int(TwoColor) << 0 << 0;
    QTest::newRow("strike-through") << "Struck through" << 0b1000 << int(TwoColor) << 1 << 0;
    QTest::newRow("wide row slid twice")
        << u"A row wider than the area, slid twice to the left: ｱｲｳｴｵ漢字かな"_qs << 0
        << int(ThreeColor) << 0 << 2;
    QTest::newRow("italic") << "ABCDEFG italic" << 0b0010 << int(TwoColor) << 0 << 0;
    QTest::newRow("underline") << u"Underlined 下線"_qs << 0b0100 << int(TwoColor) << 0 << 0;
    QTest::newRow("every decoration") << "All four at once" << 0b1111 << int(ThreeColor) << 2 << 0;
}

void TestPreviewRow::previewArea() {
    QFETCH(QString, text);
    QFETCH(int, boxes);
    QFETCH(int, kind);
    QFETCH(int, pattern);
    QFETCH(int, leftSlides);
    MainWindowFixture window;
    window.setSlot(SlotLeft, Color::fromRgb(200, 30, 30));
    window.setSlot(SlotRight, Color::fromRgb(20, 60, 220));
    window.setSlot(SlotMiddle, Color::fromRgb(30, 200, 60));
    window.setSlot(SlotBackground, Color::fromRgb(250, 250, 235));
    window.controller.gallery().selectKind(kind);
    window.controller.gallery().onThumbnailClicked(pattern);
    const auto checks = window.form.checks();
    for (int i = 0; i < 4; ++i) {
        checks[static_cast<std::size_t>(i)]->setChecked((boxes >> i & 1) != 0);
    }
    window.form.textEdit->setText(text);
    for (int i = 0; i < leftSlides; ++i) {
        window.form.slideButtons[MainWindow::SlideLeft]->click();
    }
    const QImage shown =
        window.form.previewArea->grab().toImage().convertToFormat(QImage::Format_RGB32);

    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    const QString kept = QStringLiteral(TINTLEX_TEST_DATA "/preview/%1.png").arg(name);
    if (qEnvironmentVariableIsSet("TINTLEX_WRITE_PICTURES")) {
        QVERIFY(shown.save(kept));
        return;
    }
    const QImage expected = QImage(kept).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(), qPrintable(kept));
    QCOMPARE(shown.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            differing += shown.pixel(x, y) != expected.pixel(x, y) ? 1 : 0;
        }
    }
    if (differing != 0) {
        const QString actual = QDir::temp().filePath(name + QStringLiteral("-shown.png"));
        shown.save(actual);
        QFAIL(qPrintable(QStringLiteral("%1 pixels differ from %2; drawn: %3")
                             .arg(differing)
                             .arg(kept, actual)));
    }
}

void TestPreviewRow::italicKeepsTheUprightAdvances() {
    // A browser slants the letters and keeps their advances: the row is as wide as upright.
    MainWindowFixture window;
    window.form.textEdit->setText(QStringLiteral("ABCDEFG"));
    const int upright = window.rowRight();
    window.form.italicBox->click();
    QVERIFY(window.row().rowFont().italic());
    QCOMPARE(window.rowRight(), upright);
}

void TestPreviewRow::underlineShowsInsideTheArea() {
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

QTEST_MAIN(TestPreviewRow)
#include "tst_preview_row.moc"
