#include "platform/qt_color.h"
#include "support/color_testing.h"
#include "support/main_window_fixture.h"

#include <QTest>

using namespace tintlex;

using Assignments = QList<QPair<int, QString>>;

class TestChannelFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fieldChanges_data();
    void fieldChanges();
    void keys_data();
    void keys();
    void backgroundEditRepaintsThePreviewArea();
    void clickThenTypeReplaces_data();
    void clickThenTypeReplaces();
};

void TestChannelFields::fieldChanges_data() {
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

void TestChannelFields::fieldChanges() {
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

void TestChannelFields::keys_data() {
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

void TestChannelFields::keys() {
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

void TestChannelFields::backgroundEditRepaintsThePreviewArea() {
    MainWindowFixture window;
    QCOMPARE(window.session.currentSlot, SlotBackground);
    window.form.channelFields[Green]->setText(QStringLiteral("200"));
    QCOMPARE(window.form.previewArea->background(), QColor(0, 200, 0));
    window.setSlot(SlotLeft, Color::fromRgb(9, 9, 9));
    window.form.channelFields[Green]->setText(QStringLiteral("100"));
    QCOMPARE(window.form.previewArea->background(), QColor(0, 200, 0));
}

void TestChannelFields::clickThenTypeReplaces_data() {
    QTest::addColumn<int>("field"); // -1: the text box, else the channel field
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("text box") << -1 << "ABCDE"
                              << "XYZ"
                              << "XYZ";
    QTest::newRow("red field") << int(Red) << "128"
                               << "64"
                               << "64";
    QTest::newRow("value field") << int(Value) << "50"
                                 << "7"
                                 << "7";
}

void TestChannelFields::clickThenTypeReplaces() {
    QFETCH(int, field);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    MainWindowFixture window;
    QVERIFY(window.activate());
    QLineEdit* edit = field < 0 ? window.form.textEdit
                                : window.form.channelFields[static_cast<std::size_t>(field)];
    edit->setText(before);
    window.form.copyButton->setFocus(Qt::OtherFocusReason);
    QVERIFY(!edit->hasFocus());

    // A real click: the press gives the focus, the release follows a moment later.
    const QPoint inside(edit->width() / 4, edit->height() / 2);
    QTest::mousePress(edit, Qt::LeftButton, {}, inside);
    QVERIFY(edit->hasFocus());
    QTest::qWait(20);
    QTest::mouseRelease(edit, Qt::LeftButton, {}, inside);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), after);
}

QTEST_MAIN(TestChannelFields)
#include "tst_channel_fields.moc"
