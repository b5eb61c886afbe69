#include "analysis/session/SessionSources.h"
#include "analysis/AnalysisSession.h"
#include "analysis/measured/MeasuredDataError.h"
#include "analysis/session/SessionFile.h"
#include "tests/support/FileSystemFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

// A lab's export: ";" between fields and "," decimals, C in nF in the third column, two
// frequencies interleaved.
std::string Export(double scale) {
    std::string text = "Probe: 7\nt;V;C (nF);f (Hz)\n";
    for (int step = 0; step < 8; ++step) {
        const double voltage = -2.0 + 0.25 * step;
        for (const int frequency : {1000, 100000}) {
            std::string c = std::to_string(scale * (0.4 + 0.02 * step) + frequency * 1e-9);
            std::replace(c.begin(), c.end(), '.', ',');
            std::string v = std::to_string(voltage);
            std::replace(v.begin(), v.end(), '.', ',');
            text += "0;" + v + ";" + c + ";" + std::to_string(frequency) + "\n";
        }
    }
    return text;
}

class SessionSourcesTest : public testing::Test {
protected:
    SessionSourcesTest() : path(folder.Path("probe7.txt")) {
        WriteFileContent(path, Export(1.0));
        AnalysisSession session;
        session.SetConstants({11.9, 2.0});
        session.Add(ReadImport(Export(1.0), "probe7.txt"),
                    {path, SourceFingerprintOf(Export(1.0))});
        session.SetVisible(1, false);
        session.SetOwnRule(1, RangeRule{VoltageRange{-1.5, -0.5}});
        saved = session.Saved();
    }

    TemporaryFolder folder;
    std::string path;
    SessionData saved;
};

TEST_F(SessionSourcesTest, FileAsItWasIsUnchangedAChangedOneChangedAMovedOneMissing) {
    ASSERT_EQ(CheckSources(saved).size(), 1u);
    EXPECT_EQ(CheckSources(saved)[0].state, SourceState::Unchanged);
    WriteFileContent(path, Export(1.5));
    EXPECT_EQ(CheckSources(saved)[0].state, SourceState::Changed);
    std::filesystem::rename(path, folder.Path("moved.txt"));
    const SourceCheck missing = CheckSources(saved)[0];
    EXPECT_EQ(missing.state, SourceState::Missing);
    EXPECT_EQ(missing.reason, "ファイル「" + path + "」を読めません: ファイルがありません");
    SessionData clipboard = saved;
    clipboard.sources[0].path.clear();
    EXPECT_TRUE(CheckSources(clipboard).empty());
}

TEST_F(SessionSourcesTest, ReimportReadsTheFileAsItWasImportedAndKeepsEachCurvesSettings) {
    const SourceFile& source = saved.sources[0];
    EXPECT_EQ(source.choices.format.separator, FieldSeparator::Semicolon);
    EXPECT_EQ(source.choices.format.decimalMark, ',');
    const MeasuredImport import = ReimportSource(source, Export(1.5));
    EXPECT_EQ(import.columns, source.choices.columns);
    EXPECT_EQ(import.units.capacitance.unit, CapacitanceUnit::Nanofarad);
    const SessionData changed =
        WithReimport(saved, source.id, import, SourceFingerprintOf(Export(1.5)));
    ASSERT_EQ(changed.curves.size(), 2u);
    EXPECT_EQ(changed.curves[1].measured.name, saved.curves[1].measured.name);
    EXPECT_FALSE(changed.curves[1].visible);
    EXPECT_EQ(changed.curves[1].ownRule->range->low, -1.5);
    EXPECT_EQ(changed.curves[1].style, saved.curves[1].style);
    EXPECT_EQ(changed.curves[1].colourShare, 1.0); // the higher f's colour, as before
    EXPECT_NEAR(changed.curves[0].measured.rows[0].capacitance, 0.6 + 1e-6, 1e-9);
    EXPECT_EQ(changed.curves[0].areaMm2, 2.0);
    EXPECT_EQ(changed.sources[0].fingerprint, SourceFingerprintOf(Export(1.5)));
    WriteFileContent(path, Export(1.5));
    EXPECT_EQ(CheckSources(changed)[0].state, SourceState::Unchanged);
}

TEST_F(SessionSourcesTest, ReimportOfAFileWithoutTheChosenColumnsIsRefused) {
    SourceFile source = saved.sources[0];
    source.choices.columns.capacitance = 9;
    try {
        ReimportSource(source, Export(1.0));
        FAIL();
    } catch (const EMeasuredDataError& failure) {
        EXPECT_EQ(failure.Message(), "「probe7.txt」には読み込んだときの列がもうありません");
    }
}

} // namespace
