#pragma once

// Undo and redo of the gradient: the slot colours, the kind, the patterns and the stops, from
// whichever control changed them, and of the palette's cells, in one history: Ctrl+Z in
// either window undoes the last of them. Every change of the gradient ends in the gallery's
// redraw, and every colour stored in a cell is told too (onPaletteChanged), which tells this
// handler; the state is read once the change has settled (after the event that made it),
// so the steps of one action, as a scheme's colours, kind and pattern, are one step. What the
// pointer and the keys do tells where a step ends: a press, drag and release is one step, and so
// are the keys typed into one field; a change that no input made (a colour from another program)
// is one of its own. A step is given back through the paths a loaded scheme takes, so every
// control shows it as it showed it then.

#include "core/session/undo_history.h"

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <optional>

class QKeyEvent;
class QWidget;

namespace tintlex {

class ColorSlots;
class MainWindow;
class PaletteEditor;
class PatternGallery;
struct Session;

class GradientUndo : public QObject {
    Q_OBJECT

public:
    GradientUndo(MainWindow& window, Session& session, ColorSlots& slots, PatternGallery& gallery,
                 PaletteEditor& palette);

    /// Starts the history from the gradient the window shows: nothing to undo or redo.
    void start();
    /// The gallery was drawn after a colour, kind or pattern change.
    void onGradientDrawn();
    /// A colour may have been stored in a palette cell.
    void onPaletteChanged();
    /// Gives back the state before the last step, or again the one after the step undone.
    void undo();
    void redo();

    /// The gradient the window shows, read from its controls, and the palette's colours.
    GradientState shownState() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void beginGesture(const QWidget* typingIn);
    bool isHistoryKey(const QKeyEvent& key) const;
    void record();
    void restore(const GradientState& state);
    void enableCommands();

    MainWindow& window_;
    Session& session_;
    ColorSlots& slots_;
    PatternGallery& gallery_;
    PaletteEditor& palette_;
    std::optional<UndoHistory> history_;
    QTimer settle_; // records the state once the change in hand has run to its end
    bool restoring_ = false;
    // The user's gesture: a press to its release, or keys typed into one line edit.
    std::uint64_t gesture_ = 1;
    const QWidget* typingIn_ = nullptr;
    bool pointerHeld_ = false;
    bool inputSinceRecord_ = false;
};

} // namespace tintlex
