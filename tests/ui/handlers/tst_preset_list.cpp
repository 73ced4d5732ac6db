// The list of ready-made gradients in the window: choosing one sets its kind, pattern and
// colours through the ordinary handlers, and the markup is what --print --preset prints.

#include "command/command_line.h"
#include "command/print_command.h"
#include "core/gradient/presets.h"
#include "support/color_testing.h"
#include "support/main_window_fixture.h"

#include <QTest>

using namespace tintlex;

namespace {

// Chooses list entry `index` as the user does: the list shows it and reports the choice.
void Choose(MainWindowFixture& window, int index) {
    QComboBox* list = window.form.presetCombo;
    list->setCurrentIndex(index);
    Q_EMIT list->activated(index);
}

int EntryOf(const QString& name) {
    for (int i = 0; i < std::ssize(Presets); ++i) {
        if (name == QStringView(Presets[static_cast<std::size_t>(i)].name)) {
            return i + 1; // after the prompt
        }
    }
    return -1;
}

} // namespace

class TestPresetList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listShowsEveryPreset();
    void choosingAPresetSetsItsGradient_data();
    void choosingAPresetSetsItsGradient();
    void thePromptChangesNothing();
};

void TestPresetList::listShowsEveryPreset() {
    MainWindowFixture window;
    QComboBox* list = window.form.presetCombo;
    QCOMPARE(list->count(), std::ssize(Presets) + 1);
    QCOMPARE(list->currentIndex(), 0);
    QCOMPARE(list->itemText(0), u"（選ぶ）"_qs);
    QCOMPARE(list->itemText(EntryOf(u"fire"_qs)), u"炎"_qs);
    QVERIFY(!list->accessibleName().isEmpty());
}

void TestPresetList::choosingAPresetSetsItsGradient_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("startKind");   // the kind chosen before
    QTest::addColumn<int>("startSlot");   // the slot current before (-1: the stop)
    QTest::addColumn<int>("currentSlot"); // the slot current after (-1: the stop)
    for (const PresetRow& preset : Presets) {
        const QString name = QString::fromUtf16(preset.name);
        const int current = preset.kind == Stops ? -1 : SlotLeft;
        QTest::newRow(qPrintable(name)) << name << int(TwoColor) << int(SlotLeft) << current;
    }
    QTest::newRow("from the stops kind to a designed one")
        << "fire" << int(Stops) << -1 << int(SlotBackground);
    QTest::newRow("from stops to stops") << "pastel" << int(Stops) << -1 << -1;
    QTest::newRow("the middle slot current, two colours chosen")
        << "ocean" << int(ThreeColor) << int(SlotMiddle) << int(SlotBackground);
    QTest::newRow("the middle slot current, three colours chosen")
        << "sunset" << int(ThreeColor) << int(SlotMiddle) << int(SlotMiddle);
}

void TestPresetList::choosingAPresetSetsItsGradient() {
    QFETCH(QString, name);
    QFETCH(int, startKind);
    QFETCH(int, startSlot);
    QFETCH(int, currentSlot);
    MainWindowFixture window;
    const Color middle = Color::fromRgb(12, 34, 56);
    window.setSlot(SlotMiddle, middle);
    window.setSlot(SlotBackground, Color::fromRgb(20, 20, 20));
    window.controller.gallery().selectKind(startKind);
    if (startSlot >= 0) {
        window.controller.slots().selectSlot(startSlot);
    }
    const QString text = u"Ready-made gradient"_qs;
    window.form.textEdit->setText(text);
    const PresetRow& preset = *PresetNamed(name);

    Choose(window, EntryOf(name));

    QCOMPARE(window.form.kind(), preset.kind);
    QCOMPARE(window.session.patternByKind[preset.kind], preset.pattern);
    QCOMPARE(window.form.presetCombo->currentIndex(), EntryOf(name)); // it shows the one chosen
    if (preset.kind == Stops) {
        QCOMPARE(window.form.stopBar->stops(),
                 std::vector<ColorStop>(preset.stops.begin(), preset.stops.end()));
        QVERIFY(window.form.stopBar->isEnabled());
    } else {
        QCOMPARE(window.slotColor(SlotLeft), preset.left);
        QCOMPARE(window.slotColor(SlotRight), preset.right);
        // A kind without the middle leaves its colour alone.
        QCOMPARE(window.slotColor(SlotMiddle), UsesMiddle(preset.kind) ? preset.middle : middle);
    }
    QCOMPARE(window.slotColor(SlotBackground), preset.background);
    QCOMPARE(window.session.stopIsCurrent, currentSlot < 0);
    if (currentSlot >= 0) {
        QCOMPARE(int(window.session.currentSlot), currentSlot);
    }
    // The channels describe the colour being edited, and the markup is --print's.
    const Color edited = window.controller.slots().currentColor();
    QCOMPARE(window.fields().mid(0, 3), (QStringList{QString::number(ChannelOf(edited, 0)),
                                                     QString::number(ChannelOf(edited, 1)),
                                                     QString::number(ChannelOf(edited, 2))}));
    CommandLine::PrintRequest request;
    request.text = text;
    request.textGiven = true;
    request.preset = name;
    const PrintResult printed = RunPrint(request, window.paths().dataFolder, {});
    QCOMPARE(printed.error, QString());
    QCOMPARE(window.preview().lastMarkup().toUtf8(), printed.output);
}

void TestPresetList::thePromptChangesNothing() {
    MainWindowFixture window;
    window.form.textEdit->setText(u"Unchanged"_qs);
    Choose(window, EntryOf(u"sunset"_qs));
    window.setSlot(SlotLeft, Color::fromRgb(1, 2, 3)); // then edited by hand
    const QString markup = window.preview().lastMarkup();
    const QStringList fields = window.fields();
    Choose(window, 0);
    QCOMPARE(window.preview().lastMarkup(), markup);
    QCOMPARE(window.fields(), fields);
    QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(1, 2, 3));
    QCOMPARE(window.form.kind(), ThreeColor);
}

QTEST_MAIN(TestPresetList)
#include "tst_preset_list.moc"
