#include "analysis/SessionHistory.h"

void SessionHistory::Record(const AnalysisSession& before) {
    undone.push_back(before);
    if (undone.size() > kHistoryDepth) {
        undone.pop_front();
    }
    redone.clear();
}

std::optional<AnalysisSession> SessionHistory::Undo(const AnalysisSession& present) {
    if (undone.empty()) {
        return std::nullopt;
    }
    AnalysisSession before = std::move(undone.back());
    undone.pop_back();
    redone.push_back(present);
    return before;
}

std::optional<AnalysisSession> SessionHistory::Redo(const AnalysisSession& present) {
    if (redone.empty()) {
        return std::nullopt;
    }
    AnalysisSession after = std::move(redone.back());
    redone.pop_back();
    undone.push_back(present);
    return after;
}
