#pragma once

// Keyboard rows shared by the tests of the main window's groups of pictures (the colour slots,
// the pattern thumbnails): from a starting control, a sequence of keys, then where the focus
// is and what was picked.

#include "support/main_window_fixture.h"

#include <QApplication>
#include <QTest>

namespace tintlex {

/// The columns a row of keys gives; rows follow with QTest::newRow.
inline void AddArrowKeyColumns() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QList<Qt::Key>>("keySequence");
    QTest::addColumn<QString>("focus"); // afterwards
    QTest::addColumn<int>("slot");      // the current slot afterwards, or -1: not asked
    QTest::addColumn<int>("pattern");   // the kind's pattern afterwards, or -1: not asked
}

/// Runs the current row: with the row's kind chosen, the keys are pressed from `start`.
inline void PressArrowKeyRow() {
    QFETCH(int, kind);
    QFETCH(QString, start);
    QFETCH(QList<Qt::Key>, keySequence);
    QFETCH(QString, focus);
    QFETCH(int, slot);
    QFETCH(int, pattern);
    MainWindowFixture window;
    window.controller.gallery().selectKind(kind);
    window.form.textEdit->setText(QStringLiteral("Gradient"));
    QVERIFY(window.activate());
    auto* first = window.form.findChild<QWidget*>(start);
    QVERIFY(first != nullptr);
    first->setFocus(Qt::TabFocusReason);
    QVERIFY(first->hasFocus());
    for (const Qt::Key key : keySequence) {
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    if (slot >= 0) {
        QCOMPARE(int(window.session.currentSlot), slot);
    }
    if (pattern >= 0) {
        QCOMPARE(int(window.session.patternByKind[static_cast<std::size_t>(kind)]), pattern);
    }
}

} // namespace tintlex
