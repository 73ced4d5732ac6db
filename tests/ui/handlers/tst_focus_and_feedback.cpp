#include "main_window_fixture.h"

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
    window.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window.form));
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
    QVERIFY(window.session.lastMarkup.isEmpty());
}

QTEST_MAIN(TestFocusAndFeedback)
#include "tst_focus_and_feedback.moc"
