#include "main_window_fixture.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace tintlex;

// How the window answers a click, a key and a text too short to show: focus by mouse selects
// as focus by keyboard does, and the copy button never hands over a text no longer there.

class TestFocusAndFeedback : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clickThenTypeReplaces_data();
    void clickThenTypeReplaces();
    void tooShortTextCannotBeCopied_data();
    void tooShortTextCannotBeCopied();
    void tabFollowsTheReadingOrder();
    void keys_data();
    void keys();
    void shortcuts();
    void focusShowsOnSmallControls_data();
    void focusShowsOnSmallControls();
    void screenReaderNamesAndValues_data();
    void screenReaderNamesAndValues();
    void everyFocusableControlHasAName();
};

void TestFocusAndFeedback::clickThenTypeReplaces_data() {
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

void TestFocusAndFeedback::clickThenTypeReplaces() {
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

void TestFocusAndFeedback::tooShortTextCannotBeCopied_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("hint");
    QTest::newRow("two colours") << int(TwoColor) << u"日本"_qs << u"3文字以上入力してください"_qs;
    QTest::newRow("three colours, four characters")
        << int(ThreeColor) << u"こんにち"_qs << u"5文字以上入力してください"_qs;
    QTest::newRow("emptied") << int(TwoColor) << QString() << u"3文字以上入力してください"_qs;
}

void TestFocusAndFeedback::tooShortTextCannotBeCopied() {
    QFETCH(int, kind);
    QFETCH(QString, shortText);
    QFETCH(QString, hint);
    MainWindowFixture window;
    window.controller.gallery().SelectKind(kind);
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

void TestFocusAndFeedback::tabFollowsTheReadingOrder() {
    MainWindowFixture window;
    window.controller.gallery().SelectKind(ThreeColor);
    window.form.textEdit->setText(QStringLiteral("Gradient"));
    QVERIFY(window.activate());
    window.form.textEdit->setFocus(Qt::TabFocusReason);
    QStringList order;
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const QWidget* focused = QApplication::focusWidget();
        if (focused == window.form.textEdit) {
            break;
        }
        order << (focused != nullptr ? focused->objectName() : QStringLiteral("(none)"));
    }
    // The slide buttons are off (the row fits), and so are load and delete (nothing picked).
    // The output choices' row follows the designed window.
    QStringList expected = {"kindButtons_0",  "slotSwatches_1", "slotSwatches_3", "slotSwatches_2",
                            "slotSwatches_0", "swapButtons_0",  "swapButtons_1",  "swapButtons_2"};
    for (int k = 0; k < ChannelCount; ++k) {
        expected << QStringLiteral("stepButtons_%1").arg(2 * k)
                 << QStringLiteral("channelFields_%1").arg(k)
                 << QStringLiteral("stepButtons_%1").arg(2 * k + 1);
    }
    for (int t = 0; t < MostPatterns; ++t) {
        expected << QStringLiteral("thumbnails_%1").arg(t);
    }
    expected << "schemeCombo"
             << "saveSchemeButton"
             << "boldBox"
             << "italicBox"
             << "underlineBox"
             << "strikeBox"
             << "lineBreakBox"
             << "copyButton"
             << "paletteButton"
             << "formatCombo"
             << "compactBox"
             << "destinationCombo" // the number of one's own is off until chosen
             << "moreLossBox"
             << "perceptualBox"
             << "contrastFixButton"; // black on the black background reads badly
    QCOMPARE(order, expected);
}

void TestFocusAndFeedback::keys_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("focus"); // afterwards
    QTest::addColumn<int>("slot");      // the current slot afterwards, or -1: not asked
    QTest::addColumn<int>("pattern");   // the kind's pattern afterwards, or -1: not asked
    QTest::newRow("slots: right, left to middle")
        << int(ThreeColor) << "slotSwatches_1" << QList<int>{Qt::Key_Right} << "slotSwatches_3"
        << -1 << -1;
    QTest::newRow("slots: two colours pass the hidden middle")
        << int(TwoColor) << "slotSwatches_1" << QList<int>{Qt::Key_Right} << "slotSwatches_2" << -1
        << -1;
    QTest::newRow("slots: down from right to the background")
        << int(ThreeColor) << "slotSwatches_2" << QList<int>{Qt::Key_Down} << "slotSwatches_0" << -1
        << -1;
    QTest::newRow("slots: left stops at the first")
        << int(ThreeColor) << "slotSwatches_1" << QList<int>{Qt::Key_Left} << "slotSwatches_1" << -1
        << -1;
    QTest::newRow("slots: space picks") << int(ThreeColor) << "slotSwatches_1"
                                        << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}
                                        << "slotSwatches_2" << int(SlotRight) << -1;
    QTest::newRow("gallery: down a row") << int(ThreeColor) << "thumbnails_0"
                                         << QList<int>{Qt::Key_Down} << "thumbnails_3" << -1 << -1;
    QTest::newRow("gallery: enter picks")
        << int(ThreeColor) << "thumbnails_0"
        << QList<int>{Qt::Key_Right, Qt::Key_Down, Qt::Key_Return} << "thumbnails_4" << -1 << 4;
    QTest::newRow("gallery: right stops at the kind's last")
        << int(TwoColor) << "thumbnails_2" << QList<int>{Qt::Key_Right, Qt::Key_Space}
        << "thumbnails_2" << -1 << 2;
}

void TestFocusAndFeedback::keys() {
    QFETCH(int, kind);
    QFETCH(QString, start);
    QFETCH(QList<int>, keys);
    QFETCH(QString, focus);
    QFETCH(int, slot);
    QFETCH(int, pattern);
    MainWindowFixture window;
    window.controller.gallery().SelectKind(kind);
    window.form.textEdit->setText(QStringLiteral("Gradient"));
    QVERIFY(window.activate());
    auto* first = window.form.findChild<QWidget*>(start);
    QVERIFY(first != nullptr);
    first->setFocus(Qt::TabFocusReason);
    QVERIFY(first->hasFocus());
    for (const int key : keys) {
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    if (slot >= 0) {
        QCOMPARE(int(window.session.currentSlot), slot);
    }
    if (pattern >= 0) {
        QCOMPARE(int(window.session.patternByKind[static_cast<std::size_t>(kind)]), pattern);
    }
}

void TestFocusAndFeedback::shortcuts() {
    MainWindowFixture window;
    QList<QUrl> opened;
    window.session.openDocument = [&opened](const QUrl& url) {
        opened << url;
        return true;
    };
    QVERIFY(window.activate());
    window.form.textEdit->setFocus(Qt::TabFocusReason);
    QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
    QTest::keyClick(window.form.textEdit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("left over")); // no preview
    window.form.textEdit->setText(QStringLiteral("Gradient"));
    QTest::keyClick(window.form.textEdit, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), window.preview().lastMarkup());
    QVERIFY(window.form.copyButton->toolTip().contains(QStringLiteral("C")));

    QTest::keyClick(window.form.textEdit, Qt::Key_F1);
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first().toString().endsWith(QStringLiteral("index.html")));
}

void TestFocusAndFeedback::screenReaderNamesAndValues_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // A first start, three colours, pattern 0: left black, right white, middle grey; the red
    // field shows the middle slot's red.
    QTest::newRow("left slot") << "slotSwatches_1" << u"左端の色"_qs << "#000000";
    QTest::newRow("middle slot") << "slotSwatches_3" << u"中間色"_qs << "#7F7F7F";
    QTest::newRow("chosen thumbnail")
        << "thumbnails_0" << u"３色ｸﾞﾗﾃﾞ パターン 1"_qs << u"選択中"_qs;
    QTest::newRow("other thumbnail") << "thumbnails_4" << u"３色ｸﾞﾗﾃﾞ パターン 5"_qs << "";
    QTest::newRow("red bar") << "channelBars_0" << u"赤のバー"_qs << "127";
    QTest::newRow("decrease red") << "stepButtons_0" << u"赤を減らす"_qs << "";
    QTest::newRow("swap left and right") << "swapButtons_2" << u"左と右の色を入れ替え"_qs << "";
}

void TestFocusAndFeedback::screenReaderNamesAndValues() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, value);
    MainWindowFixture window;
    window.controller.gallery().SelectKind(ThreeColor);
    window.controller.slots().SelectSlot(SlotMiddle);
    auto* widget = window.form.findChild<QWidget*>(control);
    QVERIFY(widget != nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QCOMPARE(accessible->text(QAccessible::Value), value);
}

void TestFocusAndFeedback::everyFocusableControlHasAName() {
    MainWindowFixture window;
    for (QWidget* top :
         {static_cast<QWidget*>(&window.form), static_cast<QWidget*>(&window.palette)}) {
        for (QWidget* widget : top->findChildren<QWidget*>()) {
            if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(top) ||
                widget->objectName().isEmpty() ||
                widget->objectName().startsWith(QLatin1String("qt_"))) {
                continue;
            }
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible != nullptr);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->objectName()));
        }
    }
}

void TestFocusAndFeedback::focusShowsOnSmallControls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("drawnOn"); // where the focus shows: itself or its rim
    QTest::newRow("step button") << "stepButtons_0"
                                 << "stepButtons_0";
    QTest::newRow("swap button") << "swapButtons_2"
                                 << "swapButtons_2";
    QTest::newRow("slot") << "slotSwatches_1"
                          << "slotRims_1";
    QTest::newRow("thumbnail") << "thumbnails_1"
                               << "thumbnailRims_1";
}

void TestFocusAndFeedback::focusShowsOnSmallControls() {
    QFETCH(QString, control);
    QFETCH(QString, drawnOn);
    MainWindowFixture window;
    QVERIFY(window.activate());
    auto* widget = window.form.findChild<QWidget*>(control);
    auto* shown = window.form.findChild<QWidget*>(drawnOn);
    QVERIFY(widget != nullptr && shown != nullptr);
    window.form.textEdit->setFocus(Qt::TabFocusReason);
    const QImage without = shown->grab().toImage();
    widget->setFocus(Qt::TabFocusReason);
    QVERIFY(widget->hasFocus());
    const QImage with = shown->grab().toImage();
    int differing = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            differing += with.pixel(x, y) != without.pixel(x, y) ? 1 : 0;
        }
    }
    // At least a frame all round: every pixel of the edge.
    QVERIFY2(differing >= 2 * (with.width() + with.height()) - 4,
             qPrintable(QStringLiteral("%1 pixels change").arg(differing)));
}

QTEST_MAIN(TestFocusAndFeedback)
#include "tst_focus_and_feedback.moc"
