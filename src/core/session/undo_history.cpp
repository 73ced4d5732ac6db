#include "core/session/undo_history.h"

#include <utility>

namespace tintlex {

UndoHistory::UndoHistory(GradientState present, std::size_t depth)
    : present_(std::move(present)), depth_(depth) {}

bool UndoHistory::push(const GradientState& state, std::uint64_t group) {
    const bool continues = group != NoGroup && group == group_;
    group_ = group;
    if (!continues) {
        groupStepOpen_ = false; // the step of the group before is done
    }
    if (groupStepOpen_) {
        present_ = state;
        if (SameGradient(present_, undo_.back())) {
            // Back where the change began (a drag returned to its start): no step at all.
            undo_.pop_back();
            groupStepOpen_ = false;
        }
        return true;
    }
    if (SameGradient(state, present_)) {
        present_ = state; // the selected stop only
        return false;
    }
    undo_.push_back(std::exchange(present_, state));
    groupStepOpen_ = group != NoGroup;
    redo_.clear();
    if (undo_.size() > depth_) {
        undo_.pop_front();
        if (undo_.empty()) {
            groupStepOpen_ = false; // a depth of none keeps no step to change
        }
    }
    return true;
}

std::optional<GradientState> UndoHistory::undo() {
    group_ = NoGroup;
    groupStepOpen_ = false;
    if (undo_.empty()) {
        return std::nullopt;
    }
    redo_.push_back(std::exchange(present_, std::move(undo_.back())));
    undo_.pop_back();
    return present_;
}

std::optional<GradientState> UndoHistory::redo() {
    group_ = NoGroup;
    groupStepOpen_ = false;
    if (redo_.empty()) {
        return std::nullopt;
    }
    undo_.push_back(std::exchange(present_, std::move(redo_.back())));
    redo_.pop_back();
    return present_;
}

} // namespace tintlex
