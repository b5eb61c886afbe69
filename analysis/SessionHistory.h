#pragma once

// Undo and redo of what the user does to the analysis: removing curves, choosing a range rule,
// changing the constants. The window records the session before each such change; Undo gives
// the session as it was before the last change and keeps the present for Redo; a new change
// drops what could be redone. At most kHistoryDepth changes are kept, the oldest dropped first.
//
//   Record(a) (now b), Undo(b) -> a;  Redo(a) -> b;  Record(b) (now c), Redo(c) -> none

#include "analysis/AnalysisSession.h"

#include <cstddef>
#include <deque>
#include <optional>

inline constexpr std::size_t kHistoryDepth = 30;

class SessionHistory {
public:
    // The session as it is before a change.
    void Record(const AnalysisSession& before);
    // The session before the last change, the present kept for Redo; none when there is none.
    std::optional<AnalysisSession> Undo(const AnalysisSession& present);
    std::optional<AnalysisSession> Redo(const AnalysisSession& present);

    bool CanUndo() const { return !undone.empty(); }
    bool CanRedo() const { return !redone.empty(); }

private:
    std::deque<AnalysisSession> undone;
    std::deque<AnalysisSession> redone;
};
