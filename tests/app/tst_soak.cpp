// A long seeded random sequence of user actions on the real windows, with the tool's
// invariants checked after every one. A failure names the seed and the action; run again
// with TINTLEX_SOAK_SEED=<seed> to replay it (without it, a fixed seed), TINTLEX_SOAK_ACTIONS=<n>
// to change the length.

#include "core/editing/channel_math.h"
#include "core/files/scheme_table.h"
#include "core/files/settings_text.h"
#include "core/markup/gradient_build.h"
#include "core/text/codepage932.h"
#include "platform/qt_color.h"
#include "platform/system_colors.h"
#include "support/main_window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace tintlex;

namespace {

// What the files must bring back after a restart.
struct Saved {
    QString text;
    int kind = 0;
    std::array<std::int16_t, KindCount> patterns{};
    std::array<Color, 4> colors{};
    std::array<bool, 5> checks{};
    int slot = 0;
    std::vector<ColorStop> stops; // once the stops kind has been used
    PaletteColors palette{};
    QStringList schemes;
};

Saved StateOf(MainWindowFixture& window) {
    Saved saved;
    saved.text = window.form.textEdit->text();
    saved.kind = window.form.kind();
    saved.patterns = window.session.patternByKind;
    for (int slot = 0; slot < 4; ++slot) {
        saved.colors[static_cast<std::size_t>(slot)] = window.slotColor(slot);
    }
    const auto checks = window.form.checks();
    for (std::size_t i = 0; i < checks.size(); ++i) {
        saved.checks[i] = checks[i]->isChecked();
    }
    saved.slot = window.session.currentSlot;
    if (window.session.stopsUsed) {
        saved.stops = window.form.stopBar->stops();
    }
    saved.palette = window.controller.paletteEditor().colors();
    saved.schemes = window.controller.schemes().table().listedNames();
    if (const auto& stopSchemes = window.controller.schemes().stopTable()) {
        saved.schemes += stopSchemes->listedNames();
    }
    return saved;
}

class Soak {
public:
    Soak(quint32 seed, const QString& folder) : seed_(seed), random_(seed), folder_(folder) {
        window_ = std::make_unique<MainWindowFixture>(folder_);
    }

    void step(int step) {
        step_ = step;
        const int action = static_cast<int>(random_.bounded(ActionCount));
        act(action);
        check(action);
    }

    QString describe(int action) const {
        return QStringLiteral("seed %1, step %2, action %3").arg(seed_).arg(step_).arg(action);
    }

private:
    static constexpr int ActionCount = 27;

    int pick(int bound) { return static_cast<int>(random_.bounded(bound)); }

    // A text dropped or typed where a colour goes: a colour in one of the forms people paste,
    // or anything.
    QString colorText() {
        static const std::array<QString, 8> forms = {
            QStringLiteral("#%1"),       QStringLiteral("%1"),
            QStringLiteral("rgb(%1)"),   QStringLiteral("hsl(%1)"),
            QStringLiteral("oklch(%1)"), QStringLiteral("rebeccapurple"),
            QStringLiteral(" #%1 "),     QStringLiteral("linear-gradient(%1)")};
        if (pick(4) == 0) {
            return randomText(pick(80)); // past the 64 characters a drop takes, too
        }
        const QString digits =
            pick(2) == 0 ? QString::number(pick(0x1000000), 16) : QString::number(pick(0x1000), 16);
        return forms[static_cast<std::size_t>(pick(8))].arg(pick(2) == 0 ? digits
                                                                         : randomText(pick(6)));
    }

    // The left, right or middle button.
    static Qt::MouseButton button(int which) {
        static constexpr std::array<Qt::MouseButton, 3> buttons = {Qt::LeftButton, Qt::RightButton,
                                                                   Qt::MiddleButton};
        return buttons[static_cast<std::size_t>(which)];
    }

    // One of the eight choices of Shift (1), Ctrl (2) and Alt (4) held.
    static Qt::KeyboardModifiers heldKeys(int bits) {
        Qt::KeyboardModifiers held;
        held.setFlag(Qt::ShiftModifier, (bits & 1) != 0);
        held.setFlag(Qt::ControlModifier, (bits & 2) != 0);
        held.setFlag(Qt::AltModifier, (bits & 4) != 0);
        return held;
    }

    // Answers OK to the message box the next action may open.
    static void answerNextBox() {
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->button(QMessageBox::Ok)->click();
            }
        });
    }

    QString randomText(int length) {
        static const QString pool = QStringLiteral(u"aZ09 <>&\"ｱｶﾞ漢字～－∥éê\u0301\u3099\u200D");
        QString text;
        for (int i = 0; i < length; ++i) {
            switch (pick(4)) {
            case 0:
                text += QChar(static_cast<char16_t>(pick(0x10000))); // lone surrogates too
                break;
            case 1:
                text += QStringLiteral(u"\U0001F44D\U0001F3FD");
                break;
            default:
                text += pool.at(pick(static_cast<int>(pool.size())));
                break;
            }
        }
        return text;
    }

    void act(int action) {
        MainWindow& form = window_->form;
        MainController& main = window_->controller;
        switch (action) {
        case 0: { // typing
            QString text = form.textEdit->text();
            text.truncate(std::min<qsizetype>(text.size(), 140));
            form.textEdit->setText(text + randomText(1));
            break;
        }
        case 1: // pasting anything
            form.textEdit->setText(randomText(pick(120)));
            break;
        case 2: { // deleting
            QString text = form.textEdit->text();
            text.chop(pick(4));
            form.textEdit->setText(text);
            break;
        }
        case 3: { // arrow keys
            static constexpr std::array<Qt::KeyboardModifier, 4> modifiers = {
                Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
            QTest::keyClick(form.channelFields[static_cast<std::size_t>(pick(6))],
                            pick(2) == 0 ? Qt::Key_Up : Qt::Key_Down,
                            modifiers[static_cast<std::size_t>(pick(4))]);
            break;
        }
        case 4: { // typing into a channel field
            static const QStringList texts = {"", "-5", "abc", "2.5", "007", "1e9", " 12 "};
            form.channelFields[static_cast<std::size_t>(pick(6))]->setText(
                pick(3) == 0 ? texts.at(pick(static_cast<int>(texts.size())))
                             : QString::number(pick(1000)));
            break;
        }
        case 5: { // dragging on a bar or strip
            BarDragging& drag = main.dragging();
            const auto k = static_cast<Channel>(pick(ChannelCount));
            const auto x = static_cast<float>(pick(200) - 30) + 0.5f * static_cast<float>(pick(2));
            if (pick(2) == 0) {
                drag.onBarPressed(k, QPointF(x, 2));
                drag.onBarMoved(k, QPointF(x + static_cast<float>(pick(40) - 20), 2));
                drag.onBarReleased();
            } else {
                drag.onMarkerPressed(k, QPointF(x, 2));
                drag.onMarkerMoved(k, QPointF(x - 7, 2));
                drag.onMarkerReleased();
            }
            break;
        }
        case 6: { // a step button, pressed with any button
            const Qt::KeyboardModifiers held = heldKeys(pick(8));
            pick(3);                   // the button, drawn to keep the seeded sequence of actions
            const int step = pick(12); // decrease and increase of each channel
            main.dragging().onStepPressed(static_cast<Channel>(step / 2), step % 2 == 0 ? -1 : 1,
                                          held);
            main.dragging().onStepReleased();
            break;
        }
        case 7: { // swapping
            QPushButton* swap = form.swapButtons[static_cast<std::size_t>(pick(3))];
            if (!swap->isHidden()) {
                swap->click();
            }
            break;
        }
        case 8: // random colours, or selecting a slot
        case 9: {
            const int slot = pick(4);
            if (!form.slotRims[static_cast<std::size_t>(slot)]->isHidden()) {
                main.slots().onSwatchPressed(slot, action == 8 ? Qt::RightButton : Qt::LeftButton);
            }
            break;
        }
        case 10: // choosing a kind
            form.kindButtons[static_cast<std::size_t>(pick(KindCount))]->click();
            break;
        case 11: // choosing a pattern
            main.gallery().onThumbnailClicked(pick(MaxPatternOfKind[main.window().kind()] + 1));
            break;
        case 12: // saving a scheme (with fifty stored, a new name is refused in a message box)
            answerNextBox();
            main.schemes().storeScheme(QStringLiteral("s") + randomText(pick(34)));
            break;
        case 13: // loading a scheme
            if (window_->controller.schemes().listedCount() > 0) {
                main.schemes().onSchemePicked(pick(window_->controller.schemes().listedCount()));
                main.schemes().loadScheme();
            }
            break;
        case 14: // deleting a scheme
            if (window_->controller.schemes().listedCount() > 0) {
                main.schemes().onSchemePicked(pick(window_->controller.schemes().listedCount()));
                answerNextBox();
                main.schemes().deleteScheme();
            }
            break;
        case 15: { // the palette grid
            // Drawn last to first, as the arguments of the one call they were always drawn for.
            const auto y = static_cast<float>(pick(127));
            const auto x = static_cast<float>(pick(127));
            const Qt::KeyboardModifiers held = heldKeys(pick(8));
            main.paletteEditor().onGridPressed(button(pick(3)), held, QPointF(x, y));
            const auto toY = static_cast<float>(pick(160) - 10);
            const auto toX = static_cast<float>(pick(160) - 10);
            main.paletteEditor().onGridMoved(heldKeys(pick(8)), QPointF(toX, toY));
            break;
        }
        case 16: { // the hexadecimal field and the well
            window_->palette.hexEdit->setText(randomText(pick(8)));
            const Qt::KeyboardModifiers held = heldKeys(pick(8));
            main.paletteEditor().onWellPressed(button(pick(3)), held);
            break;
        }
        case 17: // a colour from another program
            form.externalColorEdit->setText(pick(2) == 0 ? QString::number(pick(0x1000000), 16)
                                                         : randomText(pick(10)));
            break;
        case 18: // decorations
            form.checks()[static_cast<std::size_t>(pick(5))]->click();
            break;
        case 19: { // sliding the preview
            QPushButton* slide = form.slideButtons[static_cast<std::size_t>(pick(2))];
            if (slide->isEnabled()) {
                slide->click();
            }
            break;
        }
        case 20: // closing and starting again, now and then
            if (pick(40) == 0) {
                restart();
            }
            break;
        case 21: { // the stop bar: a press, a drag (on or off the bar) and a release, or a key
            StopBar* bar = form.stopBar;
            if (pick(2) == 0) {
                const QPoint from(pick(bar->width()), pick(bar->height()));
                const QPoint to(pick(bar->width() + 40) - 20, pick(bar->height() + 80) - 40);
                QTest::mousePress(bar, Qt::LeftButton, {}, from);
                QMouseEvent move(QEvent::MouseMove, to, bar->mapToGlobal(to), Qt::NoButton,
                                 Qt::LeftButton, {});
                QApplication::sendEvent(bar, &move);
                QTest::mouseRelease(bar, Qt::LeftButton, {}, to);
            } else {
                static constexpr std::array<Qt::Key, 8> keys = {
                    Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,
                    Qt::Key_Home, Qt::Key_End,   Qt::Key_Insert, Qt::Key_Delete};
                QTest::keyClick(bar, keys[static_cast<std::size_t>(pick(8))], heldKeys(pick(2)));
            }
            break;
        }
        case 22: // undo or redo, by the keys or the menu
            (pick(2) == 0 ? form.undoAction : form.redoAction)->trigger();
            break;
        case 23: { // the colour field: a colour typed or pasted and Enter, or Escape
            QLineEdit* field = form.colorEdit;
            field->setText(colorText());
            QTest::keyClick(field, pick(3) == 0 ? Qt::Key_Escape : Qt::Key_Return);
            break;
        }
        case 24: { // a preset
            QComboBox* presets = form.presetCombo;
            const int index = pick(presets->count());
            presets->setCurrentIndex(index);
            Q_EMIT presets->activated(index);
            break;
        }
        case 25: { // a colour dropped on a slot or a palette cell, from here or another program
            QMimeData data;
            if (pick(3) == 0) {
                data.setColorData(QColor::fromRgb(pick(0x1000000)));
            } else {
                data.setText(colorText());
            }
            QWidget* target =
                pick(2) == 0 ? static_cast<QWidget*>(
                                   form.slotSwatches[static_cast<std::size_t>(pick(SlotCount))])
                             : static_cast<QWidget*>(window_->palette.grid);
            const QPoint at(pick(target->width()), pick(target->height()));
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            if (enter.isAccepted()) {
                QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(target, &drop);
            }
            break;
        }
        case 26: { // the palette's cells and well by their keys
            static constexpr std::array<Qt::Key, 9> keys = {
                Qt::Key_Return, Qt::Key_Space, Qt::Key_Menu, Qt::Key_F10, Qt::Key_Left,
                Qt::Key_Right,  Qt::Key_Down,  Qt::Key_Home, Qt::Key_End};
            QWidget* target = pick(2) == 0 ? static_cast<QWidget*>(window_->palette.grid)
                                           : static_cast<QWidget*>(window_->palette.colorWell);
            QTest::keyClick(target, keys[static_cast<std::size_t>(pick(9))], heldKeys(pick(2)));
            break;
        }
        default:
            break;
        }
    }

    void restart() {
        window_->controller.onClosing();
        Saved before = StateOf(*window_);
        // The files hold text in code page 932 ("?" for what it lacks), the settings text as
        // its format reads values back, scheme names cut to 30 bytes.
        SettingsText settingsText;
        settingsText.write(QStringLiteral("data"), QStringLiteral("Text"), before.text);
        before.text = settingsText.read(QStringLiteral("data"), QStringLiteral("Text"));
        before.schemes =
            SchemeTable::fromBytes(window_->controller.schemes().table().toBytes()).listedNames();
        // The stop schemes' file is UTF-8: their names come back as they are.
        if (const auto& stopSchemes = window_->controller.schemes().stopTable()) {
            before.schemes += stopSchemes->listedNames();
        }
        window_.reset();
        window_ = std::make_unique<MainWindowFixture>(folder_);
        const Saved after = StateOf(*window_);
        QVERIFY2(after.text == before.text, qPrintable(describe(20) + ": text"));
        QVERIFY2(after.kind == before.kind && after.patterns == before.patterns,
                 qPrintable(describe(20) + ": kind"));
        QVERIFY2(after.colors == before.colors, qPrintable(describe(20) + ": colours"));
        QVERIFY2(after.checks == before.checks, qPrintable(describe(20) + ": boxes"));
        QVERIFY2(after.slot == before.slot, qPrintable(describe(20) + ": slot"));
        QVERIFY2(after.stops == before.stops, qPrintable(describe(20) + ": stops"));
        QVERIFY2(after.palette == before.palette, qPrintable(describe(20) + ": palette"));
        QVERIFY2(after.schemes == before.schemes, qPrintable(describe(20) + ": schemes"));
        ++restarts;
    }

    void check(int action) {
        MainWindowFixture& window = *window_;
        const QString where = describe(action);
        const int slot = window.session.currentSlot;
        QVERIFY2(slot >= 0 && slot <= 3, qPrintable(where));
        // The colour being edited: the current slot's, or the selected stop's.
        const bool stop = window.session.stopIsCurrent;
        QVERIFY2(!stop || window.form.kind() == Stops, qPrintable(where + ": stop"));
        const Color color = stop ? window.form.stopBar->selectedColor() : window.slotColor(slot);
        // The six fields describe that colour: red, green and blue exactly.
        for (int k = 0; k < 6; ++k) {
            const double number = window.controller.fields().number(k);
            QVERIFY2(number >= 0 && number <= ChannelMax(k), qPrintable(where));
            if (k < 3) {
                QVERIFY2(qRound(number) == ChannelOf(color, k) ||
                             (number - std::floor(number) == 0.5 &&
                              std::abs(number - ChannelOf(color, k)) == 0.5),
                         qPrintable(where + ": field " + QString::number(k)));
            }
        }
        QVERIFY2(window.form.previewArea->background() ==
                     ToQColor(window.slotColor(SlotBackground)),
                 qPrintable(where));
        QVERIFY2((window.form.slotRims[static_cast<std::size_t>(slot)]->background() ==
                  SystemColorOf(SystemColor::WindowFrame)) != stop,
                 qPrintable(where));

        // The markup is the engine's for the inputs as they stand, and the size its length.
        const GradientSettings settings = window.preview().readSettings();
        if (TextLongEnough(settings.text, settings.kind)) {
            const GradientBuild build = BuildGradient(settings);
            QVERIFY2(window.preview().lastMarkup() == build.markup.text,
                     qPrintable(where + ": markup"));
            QVERIFY2(window.preview().previewLength() == static_cast<int>(build.characters.size()),
                     qPrintable(where));
        }
        if (!window.preview().lastMarkup().isEmpty()) {
            QVERIFY2(window.form.sizeLabel->text() ==
                         SizeCaption(cp932::ByteCount(window.preview().lastMarkup()), QLocale()),
                     qPrintable(where + ": size"));
        }
        QVERIFY2(window.form.schemeCombo->count() == window.controller.schemes().listedCount(),
                 qPrintable(where + ": scheme list"));
        QVERIFY2(window.form.externalColorEdit->text().isEmpty(), qPrintable(where));
    }

    quint32 seed_;
    QRandomGenerator random_;
    QString folder_;
    std::unique_ptr<MainWindowFixture> window_;
    int step_ = 0;

public:
    int restarts = 0;
};

} // namespace

// The everyday run replays one sequence, so that a failure there reproduces as it is; the
// full run (scripts/test --full) passes a fresh seed.
constexpr quint32 FixedSeed = 20261213;

class TestSoak : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void randomActions();
};

void TestSoak::randomActions() {
    const quint32 seed =
        qEnvironmentVariableIsSet("TINTLEX_SOAK_SEED")
            ? static_cast<quint32>(qEnvironmentVariableIntValue("TINTLEX_SOAK_SEED"))
            : FixedSeed;
    const int actions = qEnvironmentVariableIsSet("TINTLEX_SOAK_ACTIONS")
                            ? qEnvironmentVariableIntValue("TINTLEX_SOAK_ACTIONS")
                            : 10000;
    qInfo("soak: seed %u, %d actions", seed, actions);
    QTemporaryDir folder;
    Soak soak(seed, folder.path());
    QElapsedTimer clock;
    clock.start();
    for (int step = 0; step < actions; ++step) {
        soak.step(step);
        if (QTest::currentTestFailed()) {
            return;
        }
    }
    qInfo("soak: %d actions, %d restarts, %lld ms", actions, soak.restarts, clock.elapsed());
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
