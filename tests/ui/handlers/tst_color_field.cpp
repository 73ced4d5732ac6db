// The colour field on the main window: it shows the colour being edited as #RRGGBB, follows it,
// and takes a typed or pasted colour on Enter or when left; text that reads as no colour
// leaves the colour alone and says why, and Escape shows the colour again.

#include "core/gradient/presets.h"
#include "platform/qt_color.h"
#include "support/color_testing.h"
#include "support/main_window_fixture.h"
#include "ui/handlers/palette_editor.h"

#include <QTest>

using namespace tintlex;

namespace {

const Color Left = Color::fromRgb(0x10, 0x20, 0x30);
const Color Right = Color::fromRgb(0x40, 0x50, 0x60);

// Types `text` over what the field holds, as the user does, then presses `key` (none: 0).
void Type(MainWindowFixture& window, const QString& text, int key = Qt::Key_Return) {
    QLineEdit* field = window.form.colorEdit;
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
    if (key != 0) {
        QTest::keyClick(field, static_cast<Qt::Key>(key));
    }
}

// A window with the left slot current, the right one painted, and a text long enough to show.
void Prepare(MainWindowFixture& window) {
    window.setSlot(SlotRight, Right);
    window.setSlot(SlotLeft, Left);
    window.form.textEdit->setText(u"Colour field"_qs);
}

QString Shown(MainWindowFixture& window) {
    return window.form.colorEdit->text();
}

} // namespace

class TestColorField : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void typedColourIsAppliedOrRefused_data();
    void typedColourIsAppliedOrRefused();
    void fieldFollowsTheColourBeingEdited_data();
    void fieldFollowsTheColourBeingEdited();
    void escapeShowsTheColourAgain_data();
    void escapeShowsTheColourAgain();
    void leavingTheFieldApplies();
    void theColourAlreadyThereKeepsTheChannels();
    void aStopTakesTheTypedColour();
};

void TestColorField::typedColourIsAppliedOrRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("applied"); // empty: refused, the colour left alone
    QTest::newRow("#rrggbb") << "#ff8800"
                             << "#FF8800";
    QTest::newRow("RRGGBB") << "FF8800"
                            << "#FF8800";
    QTest::newRow("#rgb") << "#f80"
                          << "#FF8800";
    QTest::newRow("rgb without #") << "f80"
                                   << "#FF8800";
    QTest::newRow("rgb(), spaces") << "rgb(255 136 0)"
                                   << "#FF8800";
    QTest::newRow("rgb(), commas") << "rgb(255, 136, 0)"
                                   << "#FF8800";
    QTest::newRow("hsl()") << "hsl(32 100% 50%)"
                           << "#FF8800";
    QTest::newRow("a name") << "orange"
                            << "#FFA500";
    QTest::newRow("a name in capitals, blanks around") << "  Orange "
                                                       << "#FFA500";
    QTest::newRow("junk") << "junk"
                          << "";
    QTest::newRow("five digits") << "12345"
                                 << "";
    QTest::newRow("#rrgg") << "#ff88"
                           << ""; // four digits are #rgba, and this alpha is not opaque
    QTest::newRow("unfinished rgb()") << "rgb(255, 136"
                                      << "";
    QTest::newRow("transparent") << "transparent"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestColorField::typedColourIsAppliedOrRefused() {
    QFETCH(QString, text);
    QFETCH(QString, applied);
    MainWindowFixture window;
    Prepare(window);
    QCOMPARE(Shown(window), u"#102030"_qs);
    const QString markup = window.preview().lastMarkup();
    Type(window, text);
    ColorField& field = window.controller.colorField();
    if (applied.isEmpty()) {
        QCOMPARE(window.slotColor(SlotLeft), Left);
        QCOMPARE(window.preview().lastMarkup(), markup);
        QCOMPARE(Shown(window), text); // left to be mended
        QVERIFY(field.marked());
        QVERIFY(!window.form.colorEdit->styleSheet().isEmpty());
        QVERIFY2(window.form.colorEdit->toolTip().contains(u"「"_qs + text.trimmed() + u"」"_qs),
                 qPrintable(window.form.colorEdit->toolTip()));
        return;
    }
    const Color color = *ColorFromSixHexDigits(QStringView(applied).mid(1));
    QCOMPARE(window.slotColor(SlotLeft), color);
    QCOMPARE(Shown(window), applied);
    QVERIFY(!field.marked());
    QVERIFY(window.form.colorEdit->styleSheet().isEmpty());
    // Through the channels: fields, swatch and markup follow.
    QCOMPARE(window.fields().mid(0, 3), (QStringList{QString::number(ChannelOf(color, 0)),
                                                     QString::number(ChannelOf(color, 1)),
                                                     QString::number(ChannelOf(color, 2))}));
    QCOMPARE(FromQColor(window.form.slotSwatches[SlotLeft]->background()), color);
    QVERIFY(window.preview().lastMarkup().contains(applied, Qt::CaseInsensitive));
    QCOMPARE(window.slotColor(SlotRight), Right);
}

void TestColorField::fieldFollowsTheColourBeingEdited_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("shown");
    QTest::newRow("another slot picked") << "pick right"
                                         << "#405060";
    QTest::newRow("a channel typed") << "red 255"
                                     << "#FF2030";
    QTest::newRow("a hue typed") << "hue 0"
                                 << "#301010";
    QTest::newRow("a channel stepped") << "step blue"
                                       << "#102031";
    QTest::newRow("the palette's well") << "well"
                                        << "#010203";
    QTest::newRow("another program's colour") << "external"
                                              << "#0A0B0C";
    QTest::newRow("the slots swapped") << "swap"
                                       << "#405060";
    QTest::newRow("the stops kind: its stop") << "stops"
                                              << "#102030";
    QTest::newRow("another stop selected") << "stop 1"
                                           << "#405060";
    QTest::newRow("a preset") << "preset fire"
                              << "#FF2A00";
}

void TestColorField::fieldFollowsTheColourBeingEdited() {
    QFETCH(QString, action);
    QFETCH(QString, shown);
    MainWindowFixture window;
    Prepare(window);
    Type(window, u"not a colour"_qs); // marked until the colour shows again
    QVERIFY(window.controller.colorField().marked());
    const std::array<QLineEdit*, ChannelCount>& fields = window.form.channelFields;
    if (action == u"pick right") {
        QTest::mouseClick(window.form.slotSwatches[SlotRight], Qt::LeftButton);
    } else if (action == u"red 255") {
        fields[Red]->setText(u"255"_qs);
    } else if (action == u"hue 0") {
        fields[Hue]->setText(u"0"_qs);
    } else if (action == u"step blue") {
        QTest::keyClick(fields[Blue], Qt::Key_Up);
    } else if (action == u"well") {
        window.palette.colorWell->setBackground(QColor(1, 2, 3));
        window.controller.paletteEditor().onWellPressed(Qt::LeftButton, {});
    } else if (action == u"external") {
        window.form.externalColorEdit->setText(u"C0B0A"_qs); // blue, green, red
    } else if (action == u"swap") {
        window.form.swapButtons[MainWindow::SwapLeftRight]->click();
    } else if (action == u"stops") {
        window.form.kindButtons[Stops]->click();
    } else if (action == u"stop 1") {
        window.form.kindButtons[Stops]->click();
        window.form.stopBar->setSelected(1);
        Q_EMIT window.form.stopBar->stopSelected(1);
    } else if (action == u"preset fire") {
        window.form.presetCombo->setCurrentIndex(2);
        Q_EMIT window.form.presetCombo->activated(2);
    }
    QCOMPARE(Shown(window), shown);
    QCOMPARE(Shown(window), HashHexRgb(window.controller.slots().currentColor()));
    QVERIFY(!window.controller.colorField().marked());
    QVERIFY(window.form.colorEdit->styleSheet().isEmpty());
}

void TestColorField::escapeShowsTheColourAgain_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("entered"); // Enter pressed before Escape
    QTest::newRow("junk being typed") << "junk" << false;
    QTest::newRow("junk refused") << "junk" << true;
    QTest::newRow("a colour not yet entered") << "#ffffff" << false;
}

void TestColorField::escapeShowsTheColourAgain() {
    QFETCH(QString, text);
    QFETCH(bool, entered);
    MainWindowFixture window;
    Prepare(window);
    const QString markup = window.preview().lastMarkup();
    Type(window, text, entered ? Qt::Key_Return : 0);
    QCOMPARE(Shown(window), text);
    QTest::keyClick(window.form.colorEdit, Qt::Key_Escape);
    QCOMPARE(Shown(window), u"#102030"_qs);
    QVERIFY(!window.controller.colorField().marked());
    QCOMPARE(window.slotColor(SlotLeft), Left);
    QCOMPARE(window.preview().lastMarkup(), markup);
}

void TestColorField::leavingTheFieldApplies() {
    MainWindowFixture window;
    Prepare(window);
    QVERIFY(window.activate());
    window.form.colorEdit->setFocus(Qt::TabFocusReason);
    Type(window, u"orange"_qs, 0);
    QCOMPARE(window.slotColor(SlotLeft), Left); // not before it is left
    QTest::keyClick(window.form.colorEdit, Qt::Key_Tab);
    QVERIFY(!window.form.colorEdit->hasFocus());
    QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(255, 165, 0));
    QCOMPARE(Shown(window), u"#FFA500"_qs);
}

void TestColorField::theColourAlreadyThereKeepsTheChannels() {
    // Hue, saturation and value as typed, which red, green and blue do not give back.
    MainWindowFixture window;
    Prepare(window);
    const std::array<QLineEdit*, ChannelCount>& fields = window.form.channelFields;
    fields[Hue]->setText(u"10"_qs);
    fields[Saturation]->setText(u"1"_qs);
    fields[Value]->setText(u"1"_qs);
    const QStringList typed = window.fields();
    const QString markup = window.preview().lastMarkup();
    Type(window, Shown(window).toLower());
    QCOMPARE(window.fields(), typed);
    QCOMPARE(window.preview().lastMarkup(), markup);
    QCOMPARE(Shown(window), HashHexRgb(window.slotColor(SlotLeft)));
}

void TestColorField::aStopTakesTheTypedColour() {
    MainWindowFixture window;
    Prepare(window);
    window.form.kindButtons[Stops]->click();
    window.form.stopBar->setSelected(1);
    Q_EMIT window.form.stopBar->stopSelected(1);
    Type(window, u"lime"_qs);
    QCOMPARE(window.form.stopBar->stops()[1].color, Color::fromRgb(0, 255, 0));
    QCOMPARE(window.form.stopBar->stops()[0].color, Left);
    QCOMPARE(window.slotColor(SlotRight), Right);
    QCOMPARE(window.fields().mid(0, 3), (QStringList{"0", "255", "0"}));
    QVERIFY(window.preview().lastMarkup().contains(u"#00FF00"_qs, Qt::CaseInsensitive));
}

QTEST_MAIN(TestColorField)
#include "tst_color_field.moc"
