#include "core/session/undo_history.h"

#include <QTest>
#include <functional>

using namespace tintlex;

namespace {

// A gradient told apart by one number: the left slot's red.
GradientState StateOf(int red) {
    GradientState state;
    state.colors[SlotLeft] = Color::fromRgb(red, 0, 0);
    state.stops = {{Color::fromRgb(0, 0, 0), 0.0}, {Color::fromRgb(255, 255, 255), 100.0}};
    return state;
}

int RedOf(const GradientState& state) {
    return ChannelOf(state.colors[SlotLeft], 0);
}

// Runs a script of words on a history starting from StateOf(0): "N" pushes StateOf(N) alone,
// "NgK" pushes it in group K, "s" (or "sgK") pushes the present with another stop selected,
// "u" undoes, "r" redoes.
void Run(UndoHistory& history, const QString& script) {
    for (const QString& word : script.split(u' ', Qt::SkipEmptyParts)) {
        if (word == u"u") {
            history.undo();
        } else if (word == u"r") {
            history.redo();
        } else {
            const QStringList parts = word.split(u'g');
            const std::uint64_t group =
                parts.size() > 1 ? parts[1].toULongLong() : UndoHistory::NoGroup;
            GradientState state = history.present();
            if (parts[0] == u"s") {
                state.selectedStop = 1;
            } else {
                state = StateOf(parts[0].toInt());
            }
            history.push(state, group);
        }
    }
}

} // namespace

class TestUndoHistory : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void steps_data();
    void steps();
    void everyPartOfTheStateIsAChange_data();
    void everyPartOfTheStateIsAChange();
    void undoGivesBackTheSelectedStop();
};

void TestUndoHistory::steps_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("present");
    // The presents met undoing one step at a time back to the oldest.
    QTest::addColumn<QList<int>>("undone");
    QTest::addColumn<int>("redoable");

    const int deep = static_cast<int>(UndoHistory::DefaultDepth);
    QTest::newRow("nothing yet") << "" << deep << 0 << QList<int>{} << 0;
    QTest::newRow("one change") << "1" << deep << 1 << QList<int>{0} << 0;
    QTest::newRow("the present again is no step") << "0" << deep << 0 << QList<int>{} << 0;
    QTest::newRow("another selected stop is no step") << "s" << deep << 0 << QList<int>{} << 0;
    QTest::newRow("changes alone are steps alone")
        << "2 25 255" << deep << 255 << QList<int>{25, 2, 0} << 0;
    QTest::newRow("digits typed in one group are one step")
        << "2g1 25g1 255g1" << deep << 255 << QList<int>{0} << 0;
    QTest::newRow("two groups are two steps") << "2g1 25g2" << deep << 25 << QList<int>{2, 0} << 0;
    QTest::newRow("a change alone after a group") << "5g1 6" << deep << 6 << QList<int>{5, 0} << 0;
    QTest::newRow("a group after a change alone")
        << "5 6g1 7g1" << deep << 7 << QList<int>{5, 0} << 0;
    QTest::newRow("a group back where it began is no step")
        << "5g1 0g1" << deep << 0 << QList<int>{} << 0;
    QTest::newRow("and a step again once it leaves")
        << "5g1 0g1 7g1" << deep << 7 << QList<int>{0} << 0;
    QTest::newRow("a group that starts with no change is a step of its own")
        << "5g1 sg2 6g2" << deep << 6 << QList<int>{5, 0} << 0;
    QTest::newRow("an undo ends the group") << "1 2g1 u 3g1" << deep << 3 << QList<int>{1, 0} << 0;
    QTest::newRow("a redo ends the group") << "2g1 u r 3g1" << deep << 3 << QList<int>{2, 0} << 0;
    QTest::newRow("undo") << "1 2 u" << deep << 1 << QList<int>{0} << 1;
    QTest::newRow("undo twice") << "1 2 u u" << deep << 0 << QList<int>{} << 2;
    QTest::newRow("undo with nothing to undo") << "u" << deep << 0 << QList<int>{} << 0;
    QTest::newRow("undo past the oldest") << "1 u u" << deep << 0 << QList<int>{} << 1;
    QTest::newRow("redo") << "1 2 u r" << deep << 2 << QList<int>{1, 0} << 0;
    QTest::newRow("redo with nothing to redo") << "1 r" << deep << 1 << QList<int>{0} << 0;
    QTest::newRow("a new change drops the redo steps")
        << "1 2 3 u u 9" << deep << 9 << QList<int>{1, 0} << 0;
    QTest::newRow("a grouped change drops them too")
        << "1 2 u 9g4" << deep << 9 << QList<int>{1, 0} << 0;
    QTest::newRow("the present again keeps them") << "1 2 u 1" << deep << 1 << QList<int>{0} << 1;
    QTest::newRow("another selected stop keeps them")
        << "1 2 u s" << deep << 1 << QList<int>{0} << 1;
    QTest::newRow("the oldest steps go past the depth")
        << "1 2 3 4 5" << 3 << 5 << QList<int>{4, 3, 2} << 0;
    QTest::newRow("a group counts once against the depth")
        << "1 2 3g1 4g1" << 2 << 4 << QList<int>{2, 1} << 0;
    QTest::newRow("no depth keeps no step") << "1 2g1 3g1" << 0 << 3 << QList<int>{} << 0;
    QString hundredAndTen;
    for (int i = 1; i <= 110; ++i) {
        hundredAndTen += QString::number(i) + u' ';
    }
    QList<int> lastHundred;
    for (int i = 109; i >= 10; --i) {
        lastHundred << i;
    }
    QTest::newRow("a hundred steps by default") << hundredAndTen << deep << 110 << lastHundred << 0;
}

void TestUndoHistory::steps() {
    QFETCH(QString, script);
    QFETCH(int, depth);
    QFETCH(int, present);
    QFETCH(QList<int>, undone);
    QFETCH(int, redoable);

    UndoHistory history(StateOf(0), static_cast<std::size_t>(depth));
    Run(history, script);
    QCOMPARE(RedOf(history.present()), present);
    QCOMPARE(history.canRedo(), redoable > 0);
    QCOMPARE(static_cast<int>(history.redoCount()), redoable);
    QCOMPARE(history.canUndo(), !undone.isEmpty());

    QList<int> met;
    while (const std::optional<GradientState> state = history.undo()) {
        QCOMPARE(RedOf(*state), RedOf(history.present()));
        met << RedOf(*state);
    }
    QCOMPARE(met, undone);
    // And forward again to where it stood.
    for (qsizetype i = 0; i < undone.size(); ++i) {
        QVERIFY(history.redo().has_value());
    }
    QCOMPARE(RedOf(history.present()), present);
    QCOMPARE(static_cast<int>(history.redoCount()), redoable);
}

void TestUndoHistory::everyPartOfTheStateIsAChange_data() {
    QTest::addColumn<std::function<void(GradientState&)>>("change");
    QTest::addColumn<bool>("isStep");
    using Change = std::function<void(GradientState&)>;
    QTest::newRow("background") << Change([](GradientState& s) {
        s.colors[SlotBackground] = Color::fromRgb(1, 2, 3);
    }) << true;
    QTest::newRow("middle") << Change([](GradientState& s) {
        s.colors[SlotMiddle] = Color::fromRgb(0, 0, 1);
    }) << true;
    QTest::newRow("kind") << Change([](GradientState& s) { s.kind = Stops; }) << true;
    QTest::newRow("pattern of another kind")
        << Change([](GradientState& s) { s.patternByKind[Alternate] = 4; }) << true;
    QTest::newRow("a stop moved") << Change([](GradientState& s) { s.stops[1].position = 60.0; })
                                  << true;
    QTest::newRow("a stop recoloured")
        << Change([](GradientState& s) { s.stops[0].color = Color::fromRgb(9, 9, 9); }) << true;
    QTest::newRow("a stop added") << Change([](GradientState& s) {
        s.stops.insert(s.stops.begin() + 1, ColorStop{Color::fromRgb(7, 7, 7), 50.0});
    }) << true;
    QTest::newRow("the stops become the user's")
        << Change([](GradientState& s) { s.stopsUsed = true; }) << true;
    QTest::newRow("a colour stored in a palette cell")
        << Change([](GradientState& s) { s.palette[63] = Color::fromRgb(1, 2, 3); }) << true;
    QTest::newRow("another stop selected")
        << Change([](GradientState& s) { s.selectedStop = 1; }) << false;
}

void TestUndoHistory::everyPartOfTheStateIsAChange() {
    QFETCH(std::function<void(GradientState&)>, change);
    QFETCH(bool, isStep);
    UndoHistory history(StateOf(0));
    GradientState changed = StateOf(0);
    change(changed);
    QCOMPARE(SameGradient(changed, StateOf(0)), !isStep);
    QCOMPARE(history.push(changed), isStep);
    QCOMPARE(history.canUndo(), isStep);
    QVERIFY(history.present() == changed);
}

void TestUndoHistory::undoGivesBackTheSelectedStop() {
    UndoHistory history(StateOf(0));
    GradientState selecting = StateOf(0);
    selecting.selectedStop = 1;
    QVERIFY(!history.push(selecting));
    QVERIFY(history.push(StateOf(5)));
    const std::optional<GradientState> back = history.undo();
    QVERIFY(back.has_value());
    QCOMPARE(back->selectedStop, 1);
    const std::optional<GradientState> again = history.redo();
    QVERIFY(again.has_value());
    QCOMPARE(again->selectedStop, 0);
}

QTEST_MAIN(TestUndoHistory)
#include "tst_undo_history.moc"
