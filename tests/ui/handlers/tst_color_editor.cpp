#include "core/editing/channel_math.h"
#include "main_window_fixture.h"
#include "platform/qt_color.h"
#include "platform/system_colors.h"

#include <QTest>

using namespace tintlex;

using Assignments = QList<QPair<int, QString>>;

class TestColorEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fieldChanges_data();
    void fieldChanges();
    void keys_data();
    void keys();
    void selectingSlotWithEqualBlueUpdatesEverything();
    void swapKeepsTheCurrentSlot();
    void rightPressFillsTheGradientSlots_data();
    void rightPressFillsTheGradientSlots();
    void captionsTakeTheirColors();
    void backgroundEditRepaintsThePreviewArea();
};

void TestColorEditor::fieldChanges_data() {
    QTest::addColumn<Color>("start");
    QTest::addColumn<Assignments>("assignments");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<Color>("swatch");

    QTest::newRow("300 into red") << Color::fromRgb(0, 0, 0) << Assignments{{Red, "300"}}
                                  << QStringList{"255", "0", "0", "0", "100", "100"}
                                  << Color::fromRgb(255, 0, 0);
    QTest::newRow("400 into hue") << Color::fromRgb(255, 0, 0) << Assignments{{Hue, "400"}}
                                  << QStringList{"255", "0", "4", "359", "100", "100"}
                                  << Color::fromRgb(255, 0, 4);
    QTest::newRow("hue side is never rewritten")
        << Color::fromRgb(0, 0, 0) << Assignments{{Hue, "210"}, {Saturation, "67"}, {Value, "60"}}
        << QStringList{"50", "102", "153", "210", "67", "60"} << Color::fromRgb(50, 102, 153);
    QTest::newRow("then 51 into red")
        << Color::fromRgb(0, 0, 0)
        << Assignments{{Hue, "210"}, {Saturation, "67"}, {Value, "60"}, {Red, "51"}}
        << QStringList{"51", "102", "153", "210", "67", "60"} << Color::fromRgb(51, 102, 153);
    QTest::newRow("007 becomes 7")
        << Color::fromRgb(0, 0, 0) << Assignments{{Green, "007"}}
        << QStringList{"0", "7", "0", "120", "100", "3"} << Color::fromRgb(0, 7, 0);
    QTest::newRow("negative becomes 0")
        << Color::fromRgb(9, 9, 9) << Assignments{{Blue, "-5"}}
        << QStringList{"9", "9", "0", "60", "100", "4"} << Color::fromRgb(9, 9, 0);
    QTest::newRow("empty becomes 0")
        << Color::fromRgb(9, 9, 9) << Assignments{{Red, ""}}
        << QStringList{"0", "9", "9", "180", "100", "4"} << Color::fromRgb(0, 9, 9);
    QTest::newRow("pasted fraction kept, rounded to even")
        << Color::fromRgb(0, 0, 0) << Assignments{{Red, "2.5"}}
        << QStringList{"2.5", "0", "0", "0", "100", "1"} << Color::fromRgb(2, 0, 0);
}

void TestColorEditor::fieldChanges() {
    QFETCH(Color, start);
    QFETCH(Assignments, assignments);
    QFETCH(QStringList, fields);
    QFETCH(Color, swatch);
    MainWindowFixture window;
    window.setSlot(SlotLeft, start);
    for (const auto& [field, text] : assignments) {
        window.form.channelFields[static_cast<std::size_t>(field)]->setText(text);
    }
    QCOMPARE(window.fields(), fields);
    QCOMPARE(window.slotColor(SlotLeft), swatch);
}

void TestColorEditor::keys_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");

    QTest::newRow("shift up at 95")
        << int(Saturation) << "95" << int(Qt::Key_Up) << int(Qt::ShiftModifier) << "100";
    QTest::newRow("ctrl up steps 10 too")
        << int(Red) << "5" << int(Qt::Key_Up) << int(Qt::ControlModifier) << "15";
    QTest::newRow("alt up steps 10 too")
        << int(Red) << "5" << int(Qt::Key_Up) << int(Qt::AltModifier) << "15";
    QTest::newRow("meta up steps 1")
        << int(Red) << "5" << int(Qt::Key_Up) << int(Qt::MetaModifier) << "6";
    QTest::newRow("the keypad's up steps 1")
        << int(Red) << "5" << int(Qt::Key_Up) << int(Qt::KeypadModifier) << "6";
    QTest::newRow("the keypad's up with Shift steps 10")
        << int(Red) << "5" << int(Qt::Key_Up) << int(Qt::KeypadModifier | Qt::ShiftModifier)
        << "15";
    QTest::newRow("down at 3") << int(Value) << "3" << int(Qt::Key_Down) << 0 << "2";
    QTest::newRow("down at 0") << int(Red) << "0" << int(Qt::Key_Down) << 0 << "0";
    QTest::newRow("backspace does nothing")
        << int(Red) << "255" << int(Qt::Key_Backspace) << 0 << "255";
    QTest::newRow("a letter is discarded") << int(Green) << "12" << int(Qt::Key_A) << 0 << "12";
    QTest::newRow("a digit is typed") << int(Green) << "12" << int(Qt::Key_3) << 0 << "123";
}

void TestColorEditor::keys() {
    QFETCH(int, field);
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    MainWindowFixture window;
    QLineEdit* edit = window.form.channelFields[static_cast<std::size_t>(field)];
    edit->setText(start);
    edit->end(false);
    QTest::keyClick(edit, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit->text(), text);
}

void TestColorEditor::selectingSlotWithEqualBlueUpdatesEverything() {
    MainWindowFixture window;
    QCOMPARE(window.session.currentSlot, SlotBackground); // black: blue field holds "0"
    window.controller.slots().SetSlotColor(SlotLeft, Color::fromRgb(255, 0, 0));
    window.controller.slots().SelectSlot(SlotLeft);
    QCOMPARE(window.fields(), (QStringList{"255", "0", "0", "0", "100", "100"}));
    QCOMPARE(window.form.slotCaptions[SlotLeft]->toolTip(), QStringLiteral("#FF0000"));
    QCOMPARE(window.form.slotCaptions[SlotLeft]->palette().color(QPalette::WindowText),
             QColor(128, 128, 64));
    QCOMPARE(window.form.slotRims[SlotLeft]->background(), SystemColorOf(SystemColor::WindowFrame));
    QCOMPARE(window.form.slotRims[SlotBackground]->background(),
             SystemColorOf(SystemColor::ButtonFace));
}

void TestColorEditor::swapKeepsTheCurrentSlot() {
    MainWindowFixture window;
    window.setSlot(SlotRight, Color::fromRgb(0, 0, 255));
    window.setSlot(SlotLeft, Color::fromRgb(255, 0, 0));
    window.form.swapButtons[2]->click();
    QCOMPARE(window.session.currentSlot, SlotLeft);
    QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(0, 0, 255));
    QCOMPARE(window.slotColor(SlotRight), Color::fromRgb(255, 0, 0));
    QCOMPARE(window.fields(), (QStringList{"0", "0", "255", "240", "100", "100"}));
}

void TestColorEditor::rightPressFillsTheGradientSlots_data() {
    QTest::addColumn<bool>("onCaption");
    QTest::addColumn<int>("slot");
    QTest::newRow("background caption") << true << int(SlotBackground);
    QTest::newRow("middle swatch") << false << int(SlotMiddle);
    QTest::newRow("left caption") << true << int(SlotLeft);
}

void TestColorEditor::rightPressFillsTheGradientSlots() {
    QFETCH(bool, onCaption);
    QFETCH(int, slot);
    MainWindowFixture window;
    window.form.kindButtons[ThreeColor]->click();
    window.setSlot(SlotBackground, Color::fromRgb(1, 2, 3));
    const Color sentinel = Color::fromRgb(7, 7, 7);
    for (int s : {SlotLeft, SlotRight, SlotMiddle}) {
        window.controller.slots().SetSlotColor(s, sentinel);
    }
    QWidget* target = onCaption ? static_cast<QWidget*>(window.form.slotCaptions[slot])
                                : static_cast<QWidget*>(window.form.slotSwatches[slot]);
    QTest::mousePress(target, Qt::RightButton, {}, QPoint(3, 3));

    QCOMPARE(window.session.currentSlot, slot);
    QCOMPARE(window.slotColor(SlotBackground), Color::fromRgb(1, 2, 3));
    int changed = 0;
    for (int s : {SlotLeft, SlotRight, SlotMiddle}) {
        changed += window.slotColor(s) != sentinel ? 1 : 0;
    }
    QCOMPARE(changed, 3);
    const Color current = window.slotColor(slot);
    QCOMPARE(window.fields().mid(0, 3), (QStringList{QString::number(ChannelOf(current, 0)),
                                                     QString::number(ChannelOf(current, 1)),
                                                     QString::number(ChannelOf(current, 2))}));
}

void TestColorEditor::captionsTakeTheirColors() {
    MainWindowFixture window;
    window.form.kindButtons[ThreeColor]->click();
    const std::array<Color, 4> slots = {Color::fromRgb(128, 128, 128), Color::fromRgb(255, 0, 0),
                                        Color::fromRgb(0, 0, 255), Color::fromRgb(255, 255, 0)};
    const std::array<QColor, 4> captions = {QColor(0, 0, 0), QColor(128, 128, 64),
                                            QColor(64, 128, 128), QColor(128, 64, 64)};
    for (int i = 0; i < 4; ++i) {
        window.setSlot(i, slots[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(window.form.slotCaptions[static_cast<std::size_t>(i)]->palette().color(
                     QPalette::WindowText),
                 captions[static_cast<std::size_t>(i)]);
    }
    window.setSlot(SlotLeft, Color::fromRgb(255, 128, 0));
    QCOMPARE(window.form.slotCaptions[SlotLeft]->toolTip(), QStringLiteral("#FF8000"));
}

void TestColorEditor::backgroundEditRepaintsThePreviewArea() {
    MainWindowFixture window;
    QCOMPARE(window.session.currentSlot, SlotBackground);
    window.form.channelFields[Green]->setText(QStringLiteral("200"));
    QCOMPARE(window.form.previewArea->background(), QColor(0, 200, 0));
    window.setSlot(SlotLeft, Color::fromRgb(9, 9, 9));
    window.form.channelFields[Green]->setText(QStringLiteral("100"));
    QCOMPARE(window.form.previewArea->background(), QColor(0, 200, 0));
}

QTEST_MAIN(TestColorEditor)
#include "tst_color_editor.moc"
