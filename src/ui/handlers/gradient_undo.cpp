#include "ui/handlers/gradient_undo.h"

#include "core/session/session.h"
#include "platform/qt_color.h"
#include "ui/handlers/color_slots.h"
#include "ui/handlers/palette_editor.h"
#include "ui/handlers/pattern_gallery.h"
#include "ui/windows/main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <algorithm>

namespace tintlex {

GradientUndo::GradientUndo(MainWindow& window, Session& session, ColorSlots& slots,
                           PatternGallery& gallery, PaletteEditor& palette)
    : window_(window), session_(session), slots_(slots), gallery_(gallery), palette_(palette) {
    settle_.setSingleShot(true);
    settle_.setInterval(0);
    connect(&settle_, &QTimer::timeout, this, [this] { record(); });
    // Where a step begins and ends is in the input as it arrives, in either window.
    QCoreApplication::instance()->installEventFilter(this);
}

void GradientUndo::start() {
    settle_.stop();
    history_.emplace(shownState());
    enableCommands();
}

GradientState GradientUndo::shownState() const {
    GradientState state;
    for (std::size_t slot = 0; slot < state.colors.size(); ++slot) {
        state.colors[slot] = slots_.slotColor(static_cast<int>(slot));
    }
    state.kind = window_.kind();
    state.patternByKind = session_.patternByKind;
    state.stops = window_.stopBar->stops();
    state.stopsUsed = session_.stopsUsed;
    state.selectedStop = window_.stopBar->selected();
    state.currentSlot = session_.currentSlot;
    state.stopIsCurrent = session_.stopIsCurrent;
    state.palette = palette_.colors();
    return state;
}

void GradientUndo::onGradientDrawn() {
    if (history_ && !restoring_) {
        settle_.start();
    }
}

void GradientUndo::onPaletteChanged() {
    onGradientDrawn(); // a store that changed nothing adds no step
}

void GradientUndo::record() {
    if (!history_) {
        return;
    }
    // A change goes on in its gesture while the pointer is held (a drag, a held step button)
    // or while input of the gesture comes (the next digit typed); otherwise it stands alone.
    const bool goesOn = pointerHeld_ || inputSinceRecord_;
    inputSinceRecord_ = false;
    if (history_->push(shownState(), goesOn ? gesture_ : UndoHistory::NoGroup)) {
        enableCommands();
    }
}

void GradientUndo::undo() {
    if (!history_) {
        return;
    }
    if (settle_.isActive()) {
        settle_.stop();
        record(); // the change in hand is the step to undo
    }
    if (const std::optional<GradientState> state = history_->undo()) {
        restore(*state);
    }
    enableCommands();
}

void GradientUndo::redo() {
    if (!history_) {
        return;
    }
    if (settle_.isActive()) {
        settle_.stop();
        record(); // a change in hand drops the steps to redo
    }
    if (const std::optional<GradientState> state = history_->redo()) {
        restore(*state);
    }
    enableCommands();
}

void GradientUndo::restore(const GradientState& state) {
    const QScopedValueRollback restoring(restoring_, true);
    for (int cell = 0; cell < PaletteCells; ++cell) {
        const Color color = state.palette[static_cast<std::size_t>(cell)];
        if (palette_.colors()[static_cast<std::size_t>(cell)] != color) {
            palette_.setPaletteCell(cell, color);
        }
    }
    // As a scheme is loaded: the swatches, the pattern and the kind, then the current slot
    // loaded into the channels afresh, which redraws the gallery and rebuilds the markup.
    for (std::size_t slot = 0; slot < state.colors.size(); ++slot) {
        slots_.setSlotColor(static_cast<int>(slot), state.colors[slot]);
    }
    window_.previewArea->setBackground(ToQColor(state.colors[SlotBackground]));
    session_.patternByKind = state.patternByKind;
    session_.stopsUsed = state.stopsUsed;
    window_.stopBar->setStops(state.stops);
    window_.stopBar->setSelected(state.selectedStop);
    if (window_.kind() != state.kind) {
        gallery_.selectKind(state.kind);
    }
    session_.currentSlot = state.currentSlot;
    session_.stopIsCurrent = state.stopIsCurrent;
    slots_.selectCurrent();
}

void GradientUndo::enableCommands() {
    const bool canUndo = history_ && history_->canUndo();
    const bool canRedo = history_ && history_->canRedo();
    window_.undoAction->setEnabled(canUndo);
    window_.redoAction->setEnabled(canRedo);
}

void GradientUndo::beginGesture(const QWidget* typingIn) {
    ++gesture_;
    typingIn_ = typingIn;
    inputSinceRecord_ = true;
}

bool GradientUndo::isHistoryKey(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    const auto has = [&pressed](const QAction* command) {
        return command->shortcuts().contains(pressed);
    };
    return has(window_.undoAction) || has(window_.redoAction);
}

bool GradientUndo::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        beginGesture(nullptr);
        pointerHeld_ = true;
        break;
    case QEvent::MouseButtonRelease:
        pointerHeld_ = static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton;
        inputSinceRecord_ = true; // a stop dragged off the bar goes at the release
        break;
    case QEvent::MouseMove:
        if (static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton) {
            inputSinceRecord_ = true;
        }
        break;
    case QEvent::Wheel:
        beginGesture(nullptr);
        break;
    case QEvent::Drop:
        // A drop is a step of its own; and the drag took the release the press waits for.
        beginGesture(nullptr);
        pointerHeld_ = false;
        break;
    case QEvent::KeyPress: {
        // Keys typed into one line edit go on in one gesture, and so does a held key.
        const auto* key = static_cast<const QKeyEvent*>(event);
        const QWidget* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (key->isAutoRepeat() || (edit != nullptr && edit == typingIn_)) {
            inputSinceRecord_ = true;
        } else {
            beginGesture(edit);
        }
        break;
    }
    case QEvent::ShortcutOverride: {
        // A channel field and the colour field hold a colour, not a text of their own: undo
        // there is the window's. (The text box keeps its own undo for its text.)
        const auto& fields = window_.channelFields;
        const bool holdsAColor = std::find(fields.begin(), fields.end(), watched) != fields.end() ||
                                 watched == window_.colorEdit;
        if (holdsAColor && isHistoryKey(*static_cast<const QKeyEvent*>(event))) {
            return true; // not accepted: the window's shortcut takes the key
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tintlex
