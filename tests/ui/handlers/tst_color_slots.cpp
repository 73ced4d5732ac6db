#include "platform/qt_color.h"
#include "platform/system_colors.h"
#include "support/arrow_keys.h"
#include "support/main_window_fixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QTest>

using namespace tintlex;

class TestColorSlots : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void selectingSlotWithEqualBlueUpdatesEverything();
    void swapKeepsTheCurrentSlot();
    void rightPressFillsTheGradientSlots_data();
    void rightPressFillsTheGradientSlots();
    void captionsTakeTheirColors();
    void arrowKeysMoveAndSpacePicks_data();
    void arrowKeysMoveAndSpacePicks();
    void colorsDroppedOnASlot_data();
    void colorsDroppedOnASlot();
    void aDraggedSlotCarriesItsColor();
};

void TestColorSlots::selectingSlotWithEqualBlueUpdatesEverything() {
    MainWindowFixture window;
    QCOMPARE(window.session.currentSlot, SlotBackground); // black: blue field holds "0"
    window.controller.slots().setSlotColor(SlotLeft, Color::fromRgb(255, 0, 0));
    window.controller.slots().selectSlot(SlotLeft);
    QCOMPARE(window.fields(), (QStringList{"255", "0", "0", "0", "100", "100"}));
    QCOMPARE(window.form.slotCaptions[SlotLeft]->toolTip(), QStringLiteral("#FF0000"));
    QCOMPARE(window.form.slotCaptions[SlotLeft]->palette().color(QPalette::WindowText),
             QColor(128, 128, 64));
    QCOMPARE(window.form.slotRims[SlotLeft]->background(), SystemColorOf(SystemColor::WindowFrame));
    QCOMPARE(window.form.slotRims[SlotBackground]->background(),
             SystemColorOf(SystemColor::ButtonFace));
}

void TestColorSlots::swapKeepsTheCurrentSlot() {
    MainWindowFixture window;
    window.setSlot(SlotRight, Color::fromRgb(0, 0, 255));
    window.setSlot(SlotLeft, Color::fromRgb(255, 0, 0));
    window.form.swapButtons[2]->click();
    QCOMPARE(window.session.currentSlot, SlotLeft);
    QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(0, 0, 255));
    QCOMPARE(window.slotColor(SlotRight), Color::fromRgb(255, 0, 0));
    QCOMPARE(window.fields(), (QStringList{"0", "0", "255", "240", "100", "100"}));
}

void TestColorSlots::rightPressFillsTheGradientSlots_data() {
    QTest::addColumn<bool>("onCaption");
    QTest::addColumn<int>("slot");
    QTest::newRow("background caption") << true << int(SlotBackground);
    QTest::newRow("middle swatch") << false << int(SlotMiddle);
    QTest::newRow("left caption") << true << int(SlotLeft);
}

void TestColorSlots::rightPressFillsTheGradientSlots() {
    QFETCH(bool, onCaption);
    QFETCH(int, slot);
    MainWindowFixture window;
    window.form.kindButtons[ThreeColor]->click();
    window.setSlot(SlotBackground, Color::fromRgb(1, 2, 3));
    const Color sentinel = Color::fromRgb(7, 7, 7);
    for (int s : {SlotLeft, SlotRight, SlotMiddle}) {
        window.controller.slots().setSlotColor(s, sentinel);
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

void TestColorSlots::captionsTakeTheirColors() {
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

void TestColorSlots::arrowKeysMoveAndSpacePicks_data() {
    AddArrowKeyColumns();
    QTest::newRow("right, left to middle")
        << int(ThreeColor) << "slotSwatches_1" << QList<Qt::Key>{Qt::Key_Right} << "slotSwatches_3"
        << -1 << -1;
    QTest::newRow("two colours pass the hidden middle")
        << int(TwoColor) << "slotSwatches_1" << QList<Qt::Key>{Qt::Key_Right} << "slotSwatches_2"
        << -1 << -1;
    QTest::newRow("down from right to the background")
        << int(ThreeColor) << "slotSwatches_2" << QList<Qt::Key>{Qt::Key_Down} << "slotSwatches_0"
        << -1 << -1;
    QTest::newRow("left stops at the first")
        << int(ThreeColor) << "slotSwatches_1" << QList<Qt::Key>{Qt::Key_Left} << "slotSwatches_1"
        << -1 << -1;
    QTest::newRow("space picks") << int(ThreeColor) << "slotSwatches_1"
                                 << QList<Qt::Key>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}
                                 << "slotSwatches_2" << int(SlotRight) << -1;
}

void TestColorSlots::arrowKeysMoveAndSpacePicks() {
    PressArrowKeyRow();
}

void TestColorSlots::colorsDroppedOnASlot_data() {
    QTest::addColumn<QString>("kind"); // what the drop carries: "color" or "text"
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("taken"); // the slot's colour afterwards, or "" for refused
    QTest::newRow("a colour, as a slot drags it") << "color"
                                                  << "#12AB34"
                                                  << "#12AB34";
    QTest::newRow("#RRGGBB text") << "text"
                                  << "#ff8800"
                                  << "#FF8800";
    QTest::newRow("bare RRGGBB text") << "text"
                                      << "ff8800"
                                      << "#FF8800";
    QTest::newRow("a CSS colour") << "text"
                                  << " rgb(0 128 255) "
                                  << "#0080FF";
    QTest::newRow("a colour name") << "text"
                                   << "rebeccapurple"
                                   << "#663399";
    QTest::newRow("words") << "text"
                           << "hello there"
                           << "";
    QTest::newRow("a long passage") << "text" << QString(200, u'a') << "";
    // Only an opaque colour is taken, as the colour field takes only opaque CSS colours.
    QTest::newRow("a transparent red") << "color"
                                       << "#00FF0000"
                                       << "";
    QTest::newRow("a half-transparent colour") << "color"
                                               << "#80123456"
                                               << "";
    QTest::newRow("transparent") << "color"
                                 << "transparent"
                                 << "";
    QTest::newRow("transparent as text") << "text"
                                         << "transparent"
                                         << "";
    QTest::newRow("a CSS colour with alpha") << "text"
                                             << "rgb(255 0 0 / 50%)"
                                             << "";
    QTest::newRow("#RRGGBBAA text, opaque") << "text"
                                            << "#FF8800ff"
                                            << "#FF8800";
}

void TestColorSlots::colorsDroppedOnASlot() {
    QFETCH(QString, kind);
    QFETCH(QString, content);
    QFETCH(QString, taken);
    MainWindowFixture window;
    window.form.textEdit->setText(QStringLiteral("Gradient"));
    window.setSlot(SlotLeft, Color::fromRgb(1, 2, 3));
    window.controller.slots().selectSlot(SlotRight);
    QMimeData data;
    if (kind == u"color") {
        data.setColorData(QColor(content));
    } else {
        data.setText(content);
    }
    SlotSwatch* left = window.form.slotSwatches[SlotLeft];
    const QPoint middle = left->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(left, &enter);
    QCOMPARE(enter.isAccepted(), !taken.isEmpty());
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(left, &drop);
    if (taken.isEmpty()) {
        QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(1, 2, 3));
        QCOMPARE(window.session.currentSlot, SlotRight);
        return;
    }
    // The slot dropped on takes the colour and is the one edited, the fields and the markup
    // following it.
    QCOMPARE(HashHexRgb(window.slotColor(SlotLeft)), taken);
    QCOMPARE(window.session.currentSlot, SlotLeft);
    const Color color = window.slotColor(SlotLeft);
    QCOMPARE(window.fields().mid(0, 3), (QStringList{QString::number(ChannelOf(color, 0)),
                                                     QString::number(ChannelOf(color, 1)),
                                                     QString::number(ChannelOf(color, 2))}));
    QVERIFY(window.preview().lastMarkup().contains(taken.mid(1), Qt::CaseInsensitive));
}

void TestColorSlots::aDraggedSlotCarriesItsColor() {
    const std::unique_ptr<QMimeData> data = ColorMimeData(QColor(0x12, 0xAB, 0x34));
    QVERIFY(data->hasColor());
    QCOMPARE(qvariant_cast<QColor>(data->colorData()), QColor(0x12, 0xAB, 0x34));
    QCOMPARE(data->text(), QStringLiteral("#12AB34"));
    QCOMPARE(ColorOfMimeData(*data), QColor(0x12, 0xAB, 0x34));
}

QTEST_MAIN(TestColorSlots)
#include "tst_color_slots.moc"
