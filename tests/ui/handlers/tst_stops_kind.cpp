// The stops kind in the window: its button and bar, the stop being edited by the colour
// controls, its thumbnails and markup, and what the files keep of it.

#include "core/color/contrast.h"
#include "core/files/settings_text.h"
#include "core/gradient/color_sequence.h"
#include "core/gradient/readability.h"
#include "core/markup/gradient_build.h"
#include "platform/qt_color.h"
#include "support/file_bytes.h"
#include "support/main_window_fixture.h"
#include "support/modal_answers.h"
#include "ui/handlers/channel_fields.h"
#include "ui/handlers/contrast_fix.h"
#include "ui/handlers/palette_editor.h"
#include "ui/handlers/scheme_library.h"
#include "ui/handlers/settings_store.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace tintlex;

namespace {

const std::vector<ColorStop> FiveStops = {{Color::fromRgb(255, 0, 0), 0},
                                          {Color::fromRgb(255, 200, 0), 25},
                                          {Color::fromRgb(0, 160, 0), 50},
                                          {Color::fromRgb(0, 80, 255), 50},
                                          {Color::fromRgb(128, 0, 128), 100}};

// Chooses the stops kind and gives it the five stops, as a user would by the bar.
void ChooseFiveStops(MainWindowFixture& window) {
    window.form.kindButtons[Stops]->click();
    window.form.stopBar->setStops(FiveStops);
    Q_EMIT window.form.stopBar->stopsEdited();
}

} // namespace

class TestStopsKind : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void choosingTheKindShowsItsControls();
    void theColourControlsEditTheSelectedStop();
    void thumbnailsAndMarkupFollowTheStops();
    void theStripFollowsWhatItIsDrawnFrom();
    void contrastFixMovesEveryStop();
    void settingsKeepTheStopsOnceUsed();
    void stopSchemesGoToTheirOwnFile();
    void stopSchemesOutliveTheOtherFile();
    void handWrittenStopSchemes();
};

void TestStopsKind::choosingTheKindShowsItsControls() {
    MainWindowFixture window;
    QVERIFY(!window.form.stopBar->isEnabled());
    window.setSlot(SlotLeft, Color::fromRgb(10, 20, 30));
    window.setSlot(SlotRight, Color::fromRgb(200, 100, 50));
    window.form.kindButtons[Stops]->click();
    QCOMPARE(window.form.kind(), Stops);
    QVERIFY(window.form.stopBar->isEnabled());
    // The stops start from the ends the window showed; only the background slot stays.
    QCOMPARE(window.form.stopBar->stops(),
             (std::vector<ColorStop>{{Color::fromRgb(10, 20, 30), 0},
                                     {Color::fromRgb(200, 100, 50), 100}}));
    for (const ColorSlot slot : GradientSlots) {
        QVERIFY(window.form.slotRims[slot]->isHidden());
    }
    QVERIFY(!window.form.slotRims[SlotBackground]->isHidden());
    QVERIFY(window.session.stopIsCurrent);
    QCOMPARE(window.fields().mid(0, 3), (QStringList{"10", "20", "30"}));
    // Back to a designed kind: its slots again, and a slot is what the controls edit.
    window.form.kindButtons[TwoColor]->click();
    QVERIFY(!window.form.stopBar->isEnabled());
    QVERIFY(!window.form.slotRims[SlotLeft]->isHidden());
    QVERIFY(!window.session.stopIsCurrent);
}

void TestStopsKind::theColourControlsEditTheSelectedStop() {
    MainWindowFixture window;
    ChooseFiveStops(window);
    // Tab reaches the bar from the kind's button; reaching it makes its stop the one edited.
    window.form.stopBar->setSelected(2);
    window.form.kindButtons[Stops]->setFocus();
    QVERIFY(window.activate());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), window.form.stopBar);
    QCOMPARE(window.fields().mid(0, 3), (QStringList{"0", "160", "0"}));

    window.form.channelFields[Red]->setText(QStringLiteral("255"));
    QCOMPARE(window.form.stopBar->stops()[2].color, Color::fromRgb(255, 160, 0));
    const Color background = window.slotColor(SlotBackground);
    // The palette's well and another program's colour land on the stop too.
    window.palette.colorWell->setBackground(QColor(1, 2, 3));
    window.controller.paletteEditor().onWellPressed(Qt::LeftButton, {});
    QCOMPARE(window.form.stopBar->stops()[2].color, Color::fromRgb(1, 2, 3));
    window.form.externalColorEdit->setText(QStringLiteral("C0B0A")); // blue, green, red
    QCOMPARE(window.form.stopBar->stops()[2].color, Color::fromRgb(10, 11, 12));
    QCOMPARE(window.slotColor(SlotBackground), background);
    // Clicking the background slot makes it the one edited again.
    QTest::mouseClick(window.form.slotSwatches[SlotBackground], Qt::LeftButton);
    QVERIFY(!window.session.stopIsCurrent);
    window.form.channelFields[Green]->setText(QStringLiteral("99"));
    QCOMPARE(window.form.stopBar->stops()[2].color, Color::fromRgb(10, 11, 12));
    QCOMPARE(SplitRgb(window.slotColor(SlotBackground)).green, 99);
}

void TestStopsKind::thumbnailsAndMarkupFollowTheStops() {
    MainWindowFixture window;
    window.form.textEdit->setText(QStringLiteral("Five stops along a line"));
    ChooseFiveStops(window);
    QTest::mouseClick(window.form.thumbnails[2], Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(window.session.patternByKind[Stops], 2);
    for (int t = 0; t < 9; ++t) {
        QCOMPARE(window.form.thumbnailRims[static_cast<std::size_t>(t)]->isHidden(), t >= 3);
    }
    for (int t = 0; t < 3; ++t) {
        const std::vector<Color> bands =
            StopColors(FiveStops, 32, static_cast<SegmentMode>(t), ColorSpace::Srgb);
        const QImage& image = window.form.thumbnails[static_cast<std::size_t>(t)]->image();
        for (int k = 0; k < 32; ++k) {
            QCOMPARE(FromQColor(image.pixelColor(2 * k + 1, 8)),
                     bands[static_cast<std::size_t>(k)]);
        }
    }
    GradientSettings settings;
    settings.text = window.form.textEdit->text();
    settings.kind = Stops;
    settings.stops = FiveStops;
    settings.patternByKind[Stops] = 2;
    settings.colors[SlotBackground] = window.slotColor(SlotBackground);
    QCOMPARE(window.preview().lastMarkup(), BuildGradient(settings).markup.text);
}

void TestStopsKind::theStripFollowsWhatItIsDrawnFrom() {
    MainWindowFixture window;
    StopBar* bar = window.form.stopBar;
    const int width = bar->stripWidth();
    // Until the kind is used the strip shows the end slots, and follows them.
    for (const Color left : {Color::fromRgb(10, 20, 30), Color::fromRgb(250, 240, 230)}) {
        window.setSlot(SlotLeft, left);
        QCOMPARE(bar->strip().front(), left);
        QCOMPARE(bar->strip().back(), window.slotColor(SlotRight));
    }
    // Then its own stops, in the pattern and the colour space chosen.
    ChooseFiveStops(window);
    QCOMPARE(bar->strip(), StopColors(FiveStops, width, RgbLinear, ColorSpace::Srgb));
    QTest::mouseClick(window.form.thumbnails[2], Qt::LeftButton, {}, QPoint(8, 8));
    QCOMPARE(bar->strip(), StopColors(FiveStops, width, HueUp, ColorSpace::Srgb));
    window.form.perceptualBox->click();
    QCOMPARE(bar->strip(), StopColors(FiveStops, width, HueUp, ColorSpace::Perceptual));
    // A slot edited with another kind chosen leaves the stops' strip as it is.
    window.form.kindButtons[TwoColor]->click();
    window.setSlot(SlotLeft, Color::fromRgb(1, 2, 3));
    QCOMPARE(bar->strip(), StopColors(FiveStops, width, HueUp, ColorSpace::Perceptual));
}

void TestStopsKind::contrastFixMovesEveryStop() {
    MainWindowFixture window;
    window.form.textEdit->setText(QStringLiteral("Readable on white"));
    window.setSlot(SlotBackground, Color::fromRgb(255, 255, 255));
    ChooseFiveStops(window);
    QVERIFY(!window.form.contrastFixButton->isHidden());
    window.form.contrastFixButton->click();
    const GradientSettings settings = window.preview().readSettings();
    QVERIFY(settings.stops != FiveStops);
    QVERIFY(LowestContrast(StopColors(settings.stops, 17, RgbLinear, ColorSpace::Srgb),
                           Color::fromRgb(255, 255, 255))
                .lowest >= BodyTextContrast);
    QVERIFY(window.form.contrastFixButton->isHidden());
}

void TestStopsKind::settingsKeepTheStopsOnceUsed() {
    QTemporaryDir folder;
    const QString settingsPath = folder.filePath(QStringLiteral("tintlex.dat"));
    {
        MainWindowFixture window(folder.path());
        window.form.kindButtons[ThreeColor]->click();
        window.controller.onClosing();
    }
    // A window that never chose the kind writes no word of it.
    QVERIFY(!ReadBytes(settingsPath).contains("stops"));
    {
        MainWindowFixture window(folder.path());
        ChooseFiveStops(window);
        QTest::mouseClick(window.form.thumbnails[1], Qt::LeftButton, {}, QPoint(8, 8));
        window.controller.onClosing();
    }
    // The designed keys keep the designed kind chosen last.
    const SettingsText text(ReadBytes(settingsPath));
    QCOMPARE(text.read(QStringLiteral("data"), QStringLiteral("G_Type0")), QStringLiteral("1"));
    {
        MainWindowFixture window(folder.path());
        QCOMPARE(window.form.kind(), Stops);
        QCOMPARE(window.form.stopBar->stops(), FiveStops);
        QCOMPARE(window.session.patternByKind[Stops], 1);
        QVERIFY(window.session.stopIsCurrent);
        window.form.kindButtons[ThreeColor]->click();
        window.controller.onClosing();
    }
    {
        // Once used, the stops stay kept while another kind is chosen.
        MainWindowFixture window(folder.path());
        QCOMPARE(window.form.kind(), ThreeColor);
        QCOMPARE(window.form.stopBar->stops(), FiveStops);
    }
}

void TestStopsKind::stopSchemesGoToTheirOwnFile() {
    QTemporaryDir folder;
    MainWindowFixture window(folder.path());
    const QByteArray designed = ReadBytes(window.paths().schemes);
    ChooseFiveStops(window);
    window.controller.schemes().storeScheme(QStringLiteral("five"));
    // The scheme file of the designed kinds is as it was; the stops have a file of their own.
    QCOMPARE(ReadBytes(window.paths().schemes), designed);
    QVERIFY(ReadBytes(window.paths().stopSchemes).contains("five\t"));
    QCOMPARE(window.form.schemeCombo->count(), 1);

    window.form.kindButtons[TwoColor]->click();
    window.form.stopBar->setStops({{Color::fromRgb(0, 0, 0), 0}, {Color::fromRgb(9, 9, 9), 100}});
    window.controller.schemes().onSchemePicked(0);
    window.controller.schemes().loadScheme();
    QCOMPARE(window.form.kind(), Stops);
    QCOMPARE(window.form.stopBar->stops(), FiveStops);

    window.controller.schemes().onSchemePicked(0);
    AnswerMessage(QMessageBox::Ok);
    window.controller.schemes().deleteScheme();
    QCOMPARE(window.form.schemeCombo->count(), 0);
    QVERIFY(!ReadBytes(window.paths().stopSchemes).contains("five"));
    QCOMPARE(ReadBytes(window.paths().schemes), designed);
}

void TestStopsKind::stopSchemesOutliveTheOtherFile() {
    // The designed schemes' file removed, the stop schemes' kept: they are listed, and a new
    // save adds to them.
    QTemporaryDir folder;
    const QByteArray kept = "tintlex stop schemes 1\nocean\tFFFFFF\t0\t000080@0,00FFFF@100\n";
    WriteBytes(folder.filePath(QStringLiteral("tintlex-stops.txt")), kept);
    MainWindowFixture window(folder.path());
    QCOMPARE(window.form.schemeCombo->count(), 1);
    ChooseFiveStops(window);
    window.controller.schemes().storeScheme(QStringLiteral("five"));
    const QByteArray now = ReadBytes(window.paths().stopSchemes);
    QVERIFY(now.contains("five\t"));
    QVERIFY(now.contains("ocean\tFFFFFF\t0\t000080@0,00FFFF@100\n"));
}

void TestStopsKind::handWrittenStopSchemes() {
    // A line as the README writes one, a later line of its name, and one that does not read.
    QTemporaryDir folder;
    const QByteArray mine = "mine\t000000\t0\tFF0000,0000FF";
    const QByteArray again = "mine\t808080\t1\tFF0000@0,00FF00@50,0000FF@100";
    const QByteArray bad = "ocean\tFFFFF\t0\t000080@0,00FFFF@100";
    const QString path = folder.filePath(QStringLiteral("tintlex-stops.txt"));
    WriteBytes(path, "tintlex stop schemes 1\n" + mine + '\n' + again + '\n' + bad + '\n');
    MainWindowFixture window(folder.path());
    QCOMPARE(window.form.schemeCombo->count(), 1);
    QCOMPARE(window.form.schemeCombo->itemText(0), QStringLiteral("mine"));
    // The window says what is not listed.
    QCOMPARE(window.form.schemeCombo->toolTip(),
             path + QStringLiteral(" の 2 行は配色として読めないため、一覧にありません"
                                   "（ファイルにはそのまま残します）。"));
    window.controller.schemes().onSchemePicked(0);
    window.controller.schemes().loadScheme();
    QCOMPARE(
        window.form.stopBar->stops(),
        (std::vector<ColorStop>{{Color::fromRgb(255, 0, 0), 0}, {Color::fromRgb(0, 0, 255), 100}}));

    // Deleted, the name is gone from the file that --print --scheme and the next start read.
    window.controller.schemes().onSchemePicked(0);
    AnswerMessage(QMessageBox::Ok);
    window.controller.schemes().deleteScheme();
    QCOMPARE(window.form.schemeCombo->count(), 0);
    const std::optional<StopSchemeTable> read = StopSchemeTable::fromBytes(ReadBytes(path));
    QVERIFY(read.has_value());
    QCOMPARE(read->count(), 0);
    QCOMPARE(read->keptLines(), std::vector<QByteArray>{bad});
    QVERIFY(window.form.schemeCombo->toolTip().contains(QStringLiteral(" の 1 行は")));
}

QTEST_MAIN(TestStopsKind)
#include "tst_stops_kind.moc"
