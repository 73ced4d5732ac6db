// The channel panel on its own: which keys reach a field, what the arrows and the step
// buttons tell, and the focus told again after a click.

#include "ui/widgets/channel_panel.h"

#include <QApplication>
#include <QKeySequence>
#include <QTest>

using namespace tintlex;

class TestChannelPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fieldKeys_data();
    void fieldKeys();
    void stepButtons_data();
    void stepButtons();
    void focusIsToldAgainAfterAClick_data();
    void focusIsToldAgainAfterAClick();
};

namespace {

QString ModifierText(Qt::KeyboardModifiers modifiers) {
    QStringList held;
    if (modifiers & Qt::ShiftModifier) {
        held << QStringLiteral("Shift");
    }
    if (modifiers & Qt::ControlModifier) {
        held << QStringLiteral("Ctrl");
    }
    if (modifiers & Qt::AltModifier) {
        held << QStringLiteral("Alt");
    }
    return held.isEmpty() ? QStringLiteral("none") : held.join(u'+');
}

// What the panel tells, one line per signal, in the program's terms.
class Told {
public:
    explicit Told(ChannelPanel& panel) {
        QObject::connect(&panel, &ChannelPanel::channelEdited, &panel,
                         [this](Channel c) { lines << QStringLiteral("edited %1").arg(c); });
        QObject::connect(&panel, &ChannelPanel::stepped, &panel,
                         [this](Channel c, int direction, Qt::KeyboardModifiers modifiers) {
                             lines << QStringLiteral("stepped %1 %2 %3")
                                          .arg(c)
                                          .arg(direction)
                                          .arg(ModifierText(modifiers));
                         });
        QObject::connect(&panel, &ChannelPanel::stepPressed, &panel,
                         [this](Channel c, int direction, Qt::KeyboardModifiers modifiers) {
                             lines << QStringLiteral("step pressed %1 %2 %3")
                                          .arg(c)
                                          .arg(direction)
                                          .arg(ModifierText(modifiers));
                         });
        QObject::connect(&panel, &ChannelPanel::stepReleased, &panel,
                         [this] { lines << QStringLiteral("step released"); });
    }
    QStringList lines;
};

} // namespace

void TestChannelPanel::fieldKeys_data() {
    QTest::addColumn<int>("channel");
    QTest::addColumn<QKeySequence>("keys"); // typed after the caret is put at the end
    QTest::addColumn<QString>("text");      // the field's text afterwards (it starts as "0")
    QTest::addColumn<QStringList>("told");

    QTest::newRow("a digit reaches the field")
        << int(Red) << QKeySequence(Qt::Key_7) << "07" << QStringList{"edited 0"};
    QTest::newRow("digits one by one") << int(Hue) << QKeySequence(Qt::Key_1, Qt::Key_2) << "012"
                                       << QStringList{"edited 3", "edited 3"};
    QTest::newRow("a letter is discarded")
        << int(Green) << QKeySequence(Qt::Key_A) << "0" << QStringList{};
    QTest::newRow("a minus sign is discarded")
        << int(Blue) << QKeySequence(Qt::Key_Minus) << "0" << QStringList{};
    QTest::newRow("a point is discarded")
        << int(Value) << QKeySequence(Qt::Key_Period) << "0" << QStringList{};
    QTest::newRow("a space is discarded")
        << int(Value) << QKeySequence(Qt::Key_Space) << "0" << QStringList{};
    QTest::newRow("backspace is discarded")
        << int(Red) << QKeySequence(Qt::Key_Backspace) << "0" << QStringList{};
    QTest::newRow("delete deletes") << int(Saturation) << QKeySequence(Qt::Key_Home, Qt::Key_Delete)
                                    << "" << QStringList{"edited 4"};
    QTest::newRow("up steps up") << int(Green) << QKeySequence(Qt::Key_Up) << "0"
                                 << QStringList{"stepped 1 1 none"};
    QTest::newRow("down steps down")
        << int(Hue) << QKeySequence(Qt::Key_Down) << "0" << QStringList{"stepped 3 -1 none"};
    QTest::newRow("shift up") << int(Red) << QKeySequence(Qt::SHIFT | Qt::Key_Up) << "0"
                              << QStringList{"stepped 0 1 Shift"};
    QTest::newRow("ctrl down") << int(Blue) << QKeySequence(Qt::CTRL | Qt::Key_Down) << "0"
                               << QStringList{"stepped 2 -1 Ctrl"};
    QTest::newRow("alt up") << int(Value) << QKeySequence(Qt::ALT | Qt::Key_Up) << "0"
                            << QStringList{"stepped 5 1 Alt"};
    QTest::newRow("left and right step nothing")
        << int(Red) << QKeySequence(Qt::Key_Left, Qt::Key_Right) << "0" << QStringList{};
    QTest::newRow("a digit after the arrows")
        << int(Saturation) << QKeySequence(Qt::Key_Up, Qt::Key_Down, Qt::Key_5) << "05"
        << QStringList{"stepped 4 1 none", "stepped 4 -1 none", "edited 4"};
}

void TestChannelPanel::fieldKeys() {
    QFETCH(int, channel);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, text);
    QFETCH(QStringList, told);
    ChannelPanel panel(nullptr);
    Told record(panel);
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    QLineEdit* field = panel.fields[static_cast<std::size_t>(channel)];
    field->setFocus(Qt::TabFocusReason);
    field->deselect();
    field->end(false);
    for (int i = 0; i < keys.count(); ++i) {
        QTest::keyClick(field, keys[i].key(), keys[i].keyboardModifiers());
    }
    QCOMPARE(field->text(), text);
    QCOMPARE(record.lines, told);
}

void TestChannelPanel::stepButtons_data() {
    QTest::addColumn<int>("button"); // its place: 2k decreases channel k, 2k + 1 increases it
    QTest::addColumn<int>("mouseButton");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("told");

    QTest::newRow("decrease red, left button")
        << 0 << int(Qt::LeftButton) << int(Qt::NoModifier)
        << QStringList{"step pressed 0 -1 none", "step released"};
    QTest::newRow("increase red, left button")
        << 1 << int(Qt::LeftButton) << int(Qt::NoModifier)
        << QStringList{"step pressed 0 1 none", "step released"};
    QTest::newRow("increase value, right button")
        << 11 << int(Qt::RightButton) << int(Qt::NoModifier)
        << QStringList{"step pressed 5 1 none", "step released"};
    QTest::newRow("decrease hue, middle button, shift")
        << 6 << int(Qt::MiddleButton) << int(Qt::ShiftModifier)
        << QStringList{"step pressed 3 -1 Shift", "step released"};
    QTest::newRow("increase saturation, ctrl and alt")
        << 9 << int(Qt::LeftButton) << int(Qt::ControlModifier | Qt::AltModifier)
        << QStringList{"step pressed 4 1 Ctrl+Alt", "step released"};
}

void TestChannelPanel::stepButtons() {
    QFETCH(int, button);
    QFETCH(int, mouseButton);
    QFETCH(int, modifiers);
    QFETCH(QStringList, told);
    ChannelPanel panel(nullptr);
    Told record(panel);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QPushButton* step = panel.stepButtons[static_cast<std::size_t>(button)];
    const auto pressed = static_cast<Qt::MouseButton>(mouseButton);
    const auto held = static_cast<Qt::KeyboardModifiers>(modifiers);
    QTest::mousePress(step, pressed, held, QPoint(4, 9));
    QTest::mouseRelease(step, pressed, held, QPoint(4, 9));
    QCOMPARE(record.lines, told);
}

void TestChannelPanel::focusIsToldAgainAfterAClick_data() {
    QTest::addColumn<int>("reason"); // Qt::FocusReason
    QTest::addColumn<int>("told");   // channelFocused, once the event loop has turned
    QTest::newRow("by Tab") << int(Qt::TabFocusReason) << 1;
    QTest::newRow("by another widget") << int(Qt::OtherFocusReason) << 1;
    QTest::newRow("by a click") << int(Qt::MouseFocusReason) << 2;
}

void TestChannelPanel::focusIsToldAgainAfterAClick() {
    QFETCH(int, reason);
    QFETCH(int, told);
    ChannelPanel panel(nullptr);
    panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    panel.fields[Red]->setFocus(Qt::TabFocusReason);
    QList<int> focused;
    connect(&panel, &ChannelPanel::channelFocused, &panel,
            [&focused](Channel channel) { focused << channel; });
    panel.fields[Saturation]->setFocus(static_cast<Qt::FocusReason>(reason));
    QCOMPARE(focused, QList<int>{Saturation}); // at once
    QCoreApplication::processEvents();
    QCOMPARE(focused, QList<int>(told, Saturation));
}

QTEST_MAIN(TestChannelPanel)
#include "tst_channel_panel.moc"
