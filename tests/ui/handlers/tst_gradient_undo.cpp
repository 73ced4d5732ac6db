// Undo and redo of the gradient in the window: every control that changes a colour, the kind,
// a pattern or the stops gives one step, Ctrl+Z takes it back exactly and Ctrl+Shift+Z (or
// Ctrl+Y) brings it again; the menu's commands; the text box's own undo.

#include "platform/qt_color.h"
#include "support/main_window_fixture.h"
#include "support/modal_answers.h"
#include "ui/handlers/bar_dragging.h"
#include "ui/handlers/gradient_undo.h"
#include "ui/handlers/preview_strip.h"
#include "ui/widgets/palette_grid.h"
#include "ui/widgets/slot_swatch.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <functional>

using namespace tintlex;

namespace {

using Action = std::function<void(MainWindowFixture&)>;

// Lets the change in hand settle, as the event loop does between two inputs.
void Settle() {
    QCoreApplication::processEvents();
}

// Everything the window shows of the gradient: the slots, the kind, the patterns, the stops,
// the channels, the preview's background and (unless the text is not the same) the markup.
QString Shown(MainWindowFixture& window, bool withMarkup = true) {
    QStringList lines;
    for (int slot = 0; slot < SlotCount; ++slot) {
        lines
            << QStringLiteral("slot %1 %2").arg(slot).arg(ToQColor(window.slotColor(slot)).name());
    }
    lines << QStringLiteral("kind %1").arg(window.form.kind());
    QStringList patterns;
    for (const std::int16_t pattern : window.session.patternByKind) {
        patterns << QString::number(pattern);
    }
    lines << u"patterns "_qs + patterns.join(u',');
    QStringList stops;
    for (const ColorStop& stop : window.form.stopBar->stops()) {
        stops << ToQColor(stop.color).name() + u'@' + QString::number(stop.position);
    }
    lines << u"stops "_qs + stops.join(u',') +
                 QStringLiteral(" selected %1").arg(window.form.stopBar->selected());
    lines << u"fields "_qs + window.fields().join(u',');
    lines << u"background "_qs + window.form.previewArea->background().name();
    QStringList cells;
    for (const Color color : window.controller.paletteEditor().colors()) {
        cells << ToQColor(color).name();
    }
    lines << u"palette "_qs + cells.join(u',');
    if (withMarkup) {
        lines << u"markup "_qs + window.preview().lastMarkup();
    }
    return lines.join(u'\n');
}

// Presses a key where the focus is, as the user does; in the window itself where the focus
// went on to the text box, whose keys are its own (keysWhereTheFocusIs).
void Press(MainWindowFixture& window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus == window.form.textEdit) {
        window.form.setFocus();
        focus = &window.form;
    }
    QTest::keyClick(focus, key, modifiers);
}
void Undo(MainWindowFixture& window) {
    Press(window, Qt::Key_Z, Qt::ControlModifier);
}
void Redo(MainWindowFixture& window) {
    Press(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

// Types into a field key by key, the change settling after each as it does for a person.
void TypeInto(QLineEdit* field, const QString& text) {
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    Settle(); // the click's own selection of the field's number
    for (const QChar c : text) {
        QTest::keyClick(field, c.toLatin1());
        Settle();
    }
}

// A point on a bar's drawing area.
QPoint OnBar(int x) {
    return {PictureBox::SunkenWidth + x, 4};
}

QPoint OnStrip(const StopBar& bar, double position) {
    return {static_cast<int>(std::lround(bar.xOf(position))), StopBar::StripHeight / 2};
}
QPoint OnHandle(const StopBar& bar, double position) {
    return {static_cast<int>(std::lround(bar.xOf(position))), StopBar::StripHeight + 6};
}

void DragStop(StopBar& bar, QPoint from, QPoint to) {
    QTest::mousePress(&bar, Qt::LeftButton, {}, from);
    Settle();
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + (to - from) * step / 4;
        QMouseEvent move(QEvent::MouseMove, at, bar.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         {});
        QApplication::sendEvent(&bar, &move);
        Settle();
    }
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, to);
}

void ChooseStops(MainWindowFixture& window) {
    QTest::mouseClick(window.form.kindButtons[Stops], Qt::LeftButton);
    window.form.stopBar->setStops({{Color::fromRgb(255, 0, 0), 0},
                                   {Color::fromRgb(0, 160, 0), 50},
                                   {Color::fromRgb(0, 80, 255), 100}});
    Q_EMIT window.form.stopBar->stopsEdited();
    Q_EMIT window.form.stopBar->stopSelected(window.form.stopBar->selected());
}

// The stops kind with its middle stop selected by a click on its handle.
void SelectMiddleStop(MainWindowFixture& window) {
    ChooseStops(window);
    StopBar& bar = *window.form.stopBar;
    QTest::mouseClick(&bar, Qt::LeftButton, {}, OnHandle(bar, 50));
    QCOMPARE(bar.selected(), 1);
}

} // namespace

class TestGradientUndo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void undoAndRedoEachChange_data();
    void undoAndRedoEachChange();
    void aTypedNumberIsOneStep();
    void aDropIsAStepOfItsOwn();
    void menuCommands_data();
    void menuCommands();
    void keysWhereTheFocusIs_data();
    void keysWhereTheFocusIs();
};

void TestGradientUndo::undoAndRedoEachChange_data() {
    QTest::addColumn<Action>("prepare");
    QTest::addColumn<Action>("change");

    const Action nothing = [](MainWindowFixture&) {};
    const Action threeColors = [](MainWindowFixture& window) {
        QTest::mouseClick(window.form.kindButtons[ThreeColor], Qt::LeftButton);
        window.setSlot(SlotLeft, Color::fromRgb(200, 30, 40));
    };
    QTest::newRow("type into a field") << threeColors << Action([](MainWindowFixture& window) {
        TypeInto(window.form.channelFields[Green], QStringLiteral("255"));
    });
    QTest::newRow("step a field by the arrow")
        << threeColors << Action([](MainWindowFixture& window) {
               QTest::mouseClick(window.form.channelFields[Hue], Qt::LeftButton);
               QTest::keyClick(window.form.channelFields[Hue], Qt::Key_Up, Qt::ShiftModifier);
           });
    QTest::newRow("hold a step button") << threeColors << Action([](MainWindowFixture& window) {
        QPushButton* more = window.form.stepButtons[2 * Blue + 1];
        QTest::mousePress(more, Qt::LeftButton);
        QTest::qWait(BarDragging::RepeatDelayMs + 5 * BarDragging::RepeatIntervalMs);
        QTest::mouseRelease(more, Qt::LeftButton);
    });
    QTest::newRow("drag a bar") << threeColors << Action([](MainWindowFixture& window) {
        PictureBox* bar = window.form.channelBars[Hue];
        QTest::mousePress(bar, Qt::LeftButton, {}, OnBar(10));
        Settle();
        for (const int x : {30, 60, 90}) {
            QTest::mouseMove(bar, OnBar(x));
            Settle();
        }
        QTest::mouseRelease(bar, Qt::LeftButton, {}, OnBar(90));
    });
    QTest::newRow("click a thumbnail") << threeColors << Action([](MainWindowFixture& window) {
        QTest::mouseClick(window.form.thumbnails[5], Qt::LeftButton, {}, QPoint(8, 8));
    });
    QTest::newRow("choose a kind") << nothing << Action([](MainWindowFixture& window) {
        QTest::mouseClick(window.form.kindButtons[Alternate], Qt::LeftButton);
    });
    QTest::newRow("choose the stops kind") << threeColors << Action([](MainWindowFixture& window) {
        QTest::mouseClick(window.form.kindButtons[Stops], Qt::LeftButton);
    });
    QTest::newRow("swap left and middle") << threeColors << Action([](MainWindowFixture& window) {
        QTest::mouseClick(window.form.swapButtons[MainWindow::SwapLeftMiddle], Qt::LeftButton);
    });
    QTest::newRow("random colours") << threeColors << Action([](MainWindowFixture& window) {
        QTest::mouseClick(window.form.slotSwatches[SlotRight], Qt::RightButton);
    });
    QTest::newRow("the background") << Action([threeColors](MainWindowFixture& window) {
        threeColors(window);
        QTest::mouseClick(window.form.slotSwatches[SlotBackground], Qt::LeftButton);
    }) << Action([](MainWindowFixture& window) {
        TypeInto(window.form.channelFields[Red], QStringLiteral("40"));
    });
    QTest::newRow("a colour from the palette")
        << threeColors << Action([](MainWindowFixture& window) {
               QTest::mouseClick(
                   window.palette.grid, Qt::LeftButton, {},
                   QPoint(PictureBox::SunkenWidth + 2 * 16 + 7, PictureBox::SunkenWidth + 7));
           });
    QTest::newRow("a colour stored in a palette cell")
        << nothing << Action([](MainWindowFixture& window) {
               QTest::mouseClick(
                   window.palette.grid, Qt::RightButton, {},
                   QPoint(PictureBox::SunkenWidth + 2 * 16 + 7, PictureBox::SunkenWidth + 7));
           });
    QTest::newRow("a colour from another program")
        << threeColors << Action([](MainWindowFixture& window) {
               window.form.externalColorEdit->setText(QStringLiteral("FF8000"));
           });
    QTest::newRow("make readable") << Action([](MainWindowFixture& window) {
        window.setSlot(SlotBackground, Color::fromRgb(255, 255, 255));
        window.setSlot(SlotLeft, Color::fromRgb(255, 255, 0));
        window.setSlot(SlotRight, Color::fromRgb(200, 255, 200));
    }) << Action([](MainWindowFixture& window) {
        QVERIFY(!window.form.contrastFixButton->isHidden());
        QTest::mouseClick(window.form.contrastFixButton, Qt::LeftButton);
    });
    QTest::newRow("load a scheme") << Action([](MainWindowFixture& window) {
        QTest::mouseClick(window.form.kindButtons[Alternate], Qt::LeftButton);
        QTest::mouseClick(window.form.thumbnails[3], Qt::LeftButton, {}, QPoint(8, 8));
        window.setSlot(SlotLeft, Color::fromRgb(10, 200, 30));
        SaveScheme(window, QStringLiteral("green"));
        QVERIFY(window.activate()); // again, after the naming dialog
        QTest::mouseClick(window.form.kindButtons[ThreeColor], Qt::LeftButton);
        window.setSlot(SlotLeft, Color::fromRgb(250, 0, 0));
    }) << Action([](MainWindowFixture& window) {
        Q_EMIT window.form.schemeCombo->activated(0);
        QTest::mouseClick(window.form.loadSchemeButton, Qt::LeftButton);
    });
    QTest::newRow("add a stop") << Action(ChooseStops) << Action([](MainWindowFixture& window) {
        StopBar& bar = *window.form.stopBar;
        QTest::mouseClick(&bar, Qt::LeftButton, {}, OnStrip(bar, 25));
    });
    QTest::newRow("drag a stop") << Action(SelectMiddleStop)
                                 << Action([](MainWindowFixture& window) {
                                        StopBar& bar = *window.form.stopBar;
                                        DragStop(bar, OnHandle(bar, 50), OnHandle(bar, 80));
                                    });
    QTest::newRow("drag a stop off the bar")
        << Action(SelectMiddleStop) << Action([](MainWindowFixture& window) {
               StopBar& bar = *window.form.stopBar;
               DragStop(bar, OnHandle(bar, 50), OnHandle(bar, 50) + QPoint(0, 80));
           });
    QTest::newRow("delete a stop by the key")
        << Action(SelectMiddleStop) << Action([](MainWindowFixture& window) {
               QTest::keyClick(window.form.stopBar, Qt::Key_Delete);
           });
    QTest::newRow("recolour a stop")
        << Action(SelectMiddleStop) << Action([](MainWindowFixture& window) {
               TypeInto(window.form.channelFields[Red], QStringLiteral("90"));
           });
    QTest::newRow("a pattern of the stops kind")
        << Action(ChooseStops) << Action([](MainWindowFixture& window) {
               QTest::mouseClick(window.form.thumbnails[1], Qt::LeftButton, {}, QPoint(8, 8));
           });
    QTest::newRow("back from the stops kind")
        << Action(ChooseStops) << Action([](MainWindowFixture& window) {
               QTest::mouseClick(window.form.kindButtons[TwoColor], Qt::LeftButton);
           });
}

void TestGradientUndo::undoAndRedoEachChange() {
    QFETCH(Action, prepare);
    QFETCH(Action, change);
    MainWindowFixture window;
    QVERIFY(window.activate());
    window.form.textEdit->setText(QStringLiteral("Gradient text"));
    prepare(window);
    Settle();
    const QString before = Shown(window);
    change(window);
    Settle();
    const QString after = Shown(window);
    QVERIFY(after != before);

    Undo(window);
    QCOMPARE(Shown(window), before);
    Settle(); // what undo shows is no step of its own
    Redo(window);
    QCOMPARE(Shown(window), after);
    Undo(window);
    Settle();
    QCOMPARE(Shown(window), before);
    Press(window, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(Shown(window), after);
}

void TestGradientUndo::aTypedNumberIsOneStep() {
    MainWindowFixture window;
    QVERIFY(window.activate());
    QTest::mouseClick(window.form.slotSwatches[SlotLeft], Qt::LeftButton);
    Settle();
    const QString before = Shown(window);
    QVERIFY(!window.form.undoAction->isEnabled()); // choosing a slot is no step
    QVERIFY(window.form.channelFields[Red]->text() != QStringLiteral("255"));
    TypeInto(window.form.channelFields[Red], QStringLiteral("255"));
    QCOMPARE(window.form.channelFields[Red]->text(), QStringLiteral("255"));
    Undo(window);
    QCOMPARE(Shown(window), before);
    QVERIFY(!window.form.undoAction->isEnabled());
    QVERIFY(window.form.redoAction->isEnabled());
    Redo(window);
    QCOMPARE(window.form.channelFields[Red]->text(), QStringLiteral("255"));
}

void TestGradientUndo::aDropIsAStepOfItsOwn() {
    MainWindowFixture window;
    QVERIFY(window.activate());
    window.form.textEdit->setText(QStringLiteral("Gradient text"));
    window.setSlot(SlotLeft, Color::fromRgb(1, 2, 3));
    window.controller.slots().selectSlot(SlotLeft);
    window.controller.paletteEditor().setPaletteCell(9, Color::fromRgb(200, 100, 50));
    Settle();
    const QString before = Shown(window);
    // A press on a cell takes its colour; the drag that follows ends in a drop on the right
    // slot, and the drag swallows the release, as a real one does.
    QTest::mousePress(window.palette.grid, Qt::LeftButton, {},
                      QPoint(PictureBox::SunkenWidth + 16 + 7, PictureBox::SunkenWidth + 16 + 7));
    Settle();
    QCOMPARE(window.slotColor(SlotLeft), Color::fromRgb(200, 100, 50));
    const QString taken = Shown(window);
    QMimeData data;
    data.setColorData(QColor(10, 20, 30));
    SlotSwatch* right = window.form.slotSwatches[SlotRight];
    const QPoint middle = right->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(right, &enter);
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(right, &drop);
    Settle();
    QCOMPARE(window.slotColor(SlotRight), Color::fromRgb(10, 20, 30));
    const QString dropped = Shown(window);
    // Then another program's colour, with no input of the user's.
    window.form.externalColorEdit->setText(QStringLiteral("C0B0A"));
    Settle();
    QVERIFY(Shown(window) != dropped);
    // Each is undone on its own.
    Undo(window);
    QCOMPARE(Shown(window), dropped);
    Undo(window);
    QCOMPARE(Shown(window), taken);
    Undo(window);
    QCOMPARE(Shown(window), before);
}

void TestGradientUndo::menuCommands_data() {
    QTest::addColumn<QString>("script"); // c: a change, u: undo, r: redo, by the menu
    QTest::addColumn<bool>("undoEnabled");
    QTest::addColumn<bool>("redoEnabled");

    QTest::newRow("nothing changed") << "" << false << false;
    QTest::newRow("undo with nothing to undo") << "u" << false << false;
    QTest::newRow("a change") << "c" << true << false;
    QTest::newRow("a change undone") << "c u" << false << true;
    QTest::newRow("and redone") << "c u r" << true << false;
    QTest::newRow("a new change after an undo") << "c c u c" << true << false;
    QTest::newRow("two changes, one undone") << "c c u" << true << true;
}

void TestGradientUndo::menuCommands() {
    QFETCH(QString, script);
    QFETCH(bool, undoEnabled);
    QFETCH(bool, redoEnabled);
    MainWindowFixture window;
    int thumbnail = 0;
    for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
        if (word == u"c") {
            QTest::mouseClick(window.form.thumbnails[++thumbnail], Qt::LeftButton, {},
                              QPoint(8, 8));
            Settle();
        } else if (word == u"u") {
            window.form.undoAction->trigger();
        } else {
            window.form.redoAction->trigger();
        }
    }
    QCOMPARE(window.form.undoAction->isEnabled(), undoEnabled);
    QCOMPARE(window.form.redoAction->isEnabled(), redoEnabled);
    QStringList shown;
    for (const QAction* action : window.form.popupMenu->actions()) {
        if (action->isVisible()) {
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
    }
    // The window's own commands first, as they always were; the added ones after them.
    QCOMPARE(shown, (QStringList{"About...(&A)", "-", u"ﾍﾙﾌﾟ[HTML](&H)"_qs, "-", u"元に戻す(&U)"_qs,
                                 u"やり直し(&R)"_qs, "-", u"ダークモード(&D)"_qs}));
}

void TestGradientUndo::keysWhereTheFocusIs_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<bool>("textUndone");
    QTest::addColumn<bool>("gradientUndone");

    const QKeyCombination undo = Qt::CTRL | Qt::Key_Z;
    const QKeyCombination redo = Qt::CTRL | Qt::SHIFT | Qt::Key_Z;
    const QKeyCombination redoY = Qt::CTRL | Qt::Key_Y;
    using Keys = QList<QKeyCombination>;
    QTest::newRow("undo in the text box") << "textEdit" << Keys{undo} << true << false;
    QTest::newRow("undo and redo in the text box")
        << "textEdit" << Keys{undo, redo} << false << false;
    QTest::newRow("undo and Ctrl+Y in the text box")
        << "textEdit" << Keys{undo, redoY} << false << false;
    QTest::newRow("undo in a channel field") << "channelFields_1" << Keys{undo} << false << true;
    QTest::newRow("undo and redo in a channel field")
        << "channelFields_1" << Keys{undo, redo} << false << false;
    QTest::newRow("undo and Ctrl+Y in a channel field")
        << "channelFields_1" << Keys{undo, redoY} << false << false;
    QTest::newRow("undo on a thumbnail") << "thumbnails_0" << Keys{undo} << false << true;
    QTest::newRow("undo on a kind button") << "kindButtons_0" << Keys{undo} << false << true;
}

void TestGradientUndo::keysWhereTheFocusIs() {
    QFETCH(QString, focus);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(bool, textUndone);
    QFETCH(bool, gradientUndone);
    MainWindowFixture window;
    QVERIFY(window.activate());
    const QString text = QStringLiteral("Typed");
    window.form.textEdit->setFocus();
    QTest::keyClicks(window.form.textEdit, text);
    Settle();
    const QString before = Shown(window, false);
    QTest::mouseClick(window.form.thumbnails[1], Qt::LeftButton, {}, QPoint(8, 8));
    Settle();
    const QString after = Shown(window, false);
    QVERIFY(after != before);

    auto* target = window.form.findChild<QWidget*>(focus);
    QVERIFY(target != nullptr);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);
    for (const QKeyCombination key : keys) {
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
    }
    QCOMPARE(window.form.textEdit->text() != text, textUndone);
    QCOMPARE(Shown(window, false), gradientUndone ? before : after);
}

QTEST_MAIN(TestGradientUndo)
#include "tst_gradient_undo.moc"
