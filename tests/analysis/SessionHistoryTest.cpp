// Undo and redo of the analysis: the header's examples on sessions that differ in their curves,
// rule and constants.

#include "analysis/SessionHistory.h"

#include "tests/support/SyntheticCurves.h"

#include <gtest/gtest.h>

namespace {

AnalysisSession WithCurves(int count) {
    AnalysisSession session;
    session.SetConstants(kSilicon.Constants());
    for (int curve = 0; curve < count; ++curve) {
        std::string text = "V,C\n";
        for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -3.0, 0.0, 7)) {
            text += std::to_string(point.voltage) + "," + std::to_string(point.capacitance) + "\n";
        }
        session.Add(ReadImport(text, "c" + std::to_string(curve) + ".csv"));
    }
    return session;
}

TEST(SessionHistoryTest, UndoesAndRedoesWholeChanges) {
    SessionHistory history;
    EXPECT_FALSE(history.Undo(AnalysisSession()));
    AnalysisSession session = WithCurves(3);
    history.Record(session);
    session.Clear(); // すべて外す
    ASSERT_TRUE(history.CanUndo());
    session = *history.Undo(session);
    EXPECT_EQ(session.Curves().size(), 3u);
    EXPECT_TRUE(history.CanRedo());
    session = *history.Redo(session);
    EXPECT_FALSE(session.HasData());

    session = *history.Undo(session);
    history.Record(session);
    session.SetCommonRule({VoltageRange{-2.0, -1.0}});
    history.Record(session);
    session.SetConstants({12.9, 2.0});
    session = *history.Undo(session);
    EXPECT_EQ(session.Constants().relativePermittivity, kSilicon.Constants().relativePermittivity);
    EXPECT_EQ(session.RuleOf(session.Curves()[0])->range->low, -2.0);
    session = *history.Undo(session);
    EXPECT_FALSE(session.RuleOf(session.Curves()[0]));
    history.Record(session); // a new change: what was undone cannot come back
    EXPECT_FALSE(history.CanRedo());
}

TEST(SessionHistoryTest, KeepsTheLatestChanges) {
    SessionHistory history;
    AnalysisSession session;
    for (std::size_t change = 0; change < kHistoryDepth + 5; ++change) {
        history.Record(session);
    }
    std::size_t undone = 0;
    while (history.Undo(session)) {
        ++undone;
    }
    EXPECT_EQ(undone, kHistoryDepth);
}

} // namespace
