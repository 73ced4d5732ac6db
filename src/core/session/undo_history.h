#pragma once

// The undo and redo steps of the gradient's changes. Each step is the state before a change;
// the history holds the state as it stands (the present) apart from them. A change that goes
// on (a drag, digits typed one by one into a field) is pushed again and again with one group
// number, and stays one step.

#include "core/session/gradient_state.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace tintlex {

class UndoHistory {
public:
    /// How many steps back the history reaches unless told otherwise.
    static constexpr std::size_t DefaultDepth = 100;
    /// The group of a change that stands alone.
    static constexpr std::uint64_t NoGroup = 0;

    /// A history with no steps, starting from `present`, keeping at most `depth` steps to undo.
    explicit UndoHistory(GradientState present, std::size_t depth = DefaultDepth);

    const GradientState& present() const { return present_; }
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    std::size_t redoCount() const { return redo_.size(); }

    /// Takes `state` as the present. A state that draws the present gradient adds no step. One
    /// pushed in the same group (not NoGroup) as the push before, with no undo or redo between,
    /// changes that push's step instead of adding one, and removes the step when the state is
    /// back where the step began. Any new step drops the steps to redo, and the oldest once
    /// there are more than the depth. True when the steps changed.
    bool push(const GradientState& state, std::uint64_t group = NoGroup);
    /// Steps back: the state to show, or nothing when there is no step to undo.
    std::optional<GradientState> undo();
    /// Steps forward again: the state to show, or nothing when there is no step to redo.
    std::optional<GradientState> redo();

private:
    std::deque<GradientState> undo_;  // the oldest first
    std::vector<GradientState> redo_; // the next to redo last
    GradientState present_;
    std::size_t depth_;
    std::uint64_t group_ = NoGroup; // of the last push
    bool groupStepOpen_ = false;    // undo_.back() is where the last push's group began
};

} // namespace tintlex
