#include "analysis/session/SessionFile.h"
#include "analysis/AnalysisSession.h"
#include "analysis/session/BoundedJson.h"
#include "analysis/session/JsonWriter.h"
#include "analysis/session/SessionError.h"
#include "tests/support/SyntheticCurves.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

std::string Number(double value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Two sweeps at two frequencies in pF, with metadata, a stray text row and a row of C = 0.
std::string TwoFrequencyFile() {
    std::string text = "Area (mm2): 0.785\nV,C (pF),f (Hz)\n";
    for (const double frequency : {1e3, 1e6}) {
        for (const MeasuredPoint& point :
             WithNoise(SyntheticCurve(kSilicon, -3.0, 0.4, 23), 1e-3, 7)) {
            text += Number(point.voltage) + "," + Number(point.capacitance * 1e12) + "," +
                    Number(frequency) + "\n";
        }
    }
    return text + "overflow\n0.5,0,1e6\n";
}

std::string PlainFile() {
    std::string text;
    for (const MeasuredPoint& point : SyntheticCurve({3e15, 0.6, 12.9, 1.0}, -5.0, 0.3, 31)) {
        text += Number(point.voltage) + "\t" + Number(point.capacitance) + "\n";
    }
    return text;
}

// An afternoon's analysis: two files, a rule for all and a curve's own, a hidden curve, the
// model drawn, the table sorted.
AnalysisSession Afternoon() {
    AnalysisSession session;
    session.SetConstants({11.9, 0.5});
    session.Add(ReadImport(TwoFrequencyFile(), "lot7-a.csv"),
                {"/data/lot7-a.csv", SourceFingerprintOf(TwoFrequencyFile())});
    // An electrode's potentials against SCE at pH 7, p-type as the user said.
    MeasuredImport electrode = ReadImport(PlainFile(), "gaas.txt");
    electrode.convention = VoltageConvention::Electrode;
    electrode.reference = "SCE";
    electrode.ph = 7.0;
    electrode.polarity = Polarity::P;
    session.Add(electrode, {"/data/gaas.txt", std::nullopt});
    session.SetCommonRule({});
    session.SetOwnRule(1, RangeRule{VoltageRange{-2.5, 0.1}});
    session.SetVisible(2, false);
    session.SetProfileWindow(7);
    session.Select(1);
    session.SortResultsBy(ResultColumn::Density);
    session.SetModel({"1", "11.9", "0.8", "16", "1"}, {}, VoltageRange{-4, 0.5});
    session.AnalysePending();
    return session;
}

AnalysisSession Reopened(const std::string& text) {
    AnalysisSession session;
    session.Restore(ReadSession(text));
    session.AnalysePending();
    return session;
}

TEST(SessionFileTest, ReopenedSessionGivesTheSameTableAndFileByteForByte) {
    const AnalysisSession before = Afternoon();
    const std::string text = WriteSession(before.Saved());
    const AnalysisSession after = Reopened(text);
    EXPECT_EQ(ResultsCsv(after.ShownResults({})), ResultsCsv(before.ShownResults({})));
    EXPECT_EQ(WriteSession(after.Saved()), text);
    ASSERT_EQ(after.Curves().size(), 3u);
    EXPECT_EQ(after.SelectedIndex(), 1u);
    EXPECT_FALSE(after.Curves()[2].visible);
    EXPECT_EQ(after.ProfileWindow(), 7);
    ASSERT_TRUE(after.Model().has_value());
    EXPECT_EQ(after.Model()->points.size(), before.Model()->points.size());
    EXPECT_EQ(after.Curves()[0].importNotes, before.Curves()[0].importNotes);
    ASSERT_TRUE(after.Curves()[1].fit.has_value());
    EXPECT_EQ(after.Curves()[1].fit->range.low, before.Curves()[1].fit->range.low);
    EXPECT_EQ(after.Curves()[1].profile->points.size(), before.Curves()[1].profile->points.size());
    EXPECT_EQ(after.Sources().front().path, "/data/lot7-a.csv");
    EXPECT_EQ(after.Curves()[2].polarity, Polarity::P);
    EXPECT_EQ(after.Curves()[2].convention, VoltageConvention::Electrode);
    EXPECT_EQ(after.Curves()[2].reference, "SCE");
    EXPECT_EQ(after.Curves()[2].ph, 7.0);
    EXPECT_TRUE(after.Results({})[2].values.flatbandRhe.has_value());
    // Coloured by f when they were added; the file without f by its style.
    EXPECT_EQ(after.Curves()[0].colourShare, 0.0);
    EXPECT_EQ(after.Curves()[1].colourShare, 1.0);
    EXPECT_FALSE(after.Curves()[2].colourShare.has_value());
}

// A file with a G column: each row's loss, the column's kind and circuit come back, so the lossy
// points and the R_s correction (the window's setting, which the file does not hold) give the
// same results after the file is opened again; an older file without them reads without losses.
TEST(SessionFileTest, LossesComeBack) {
    std::string text = "Frequency [Hz]: 100000\nV,Cp (F),G (uS)\n";
    for (const MeasuredPoint& point : SyntheticCurve(kSilicon, -2.0, 0.4, 25)) {
        text += Number(point.voltage) + "," + Number(point.capacitance) + "," +
                Number(1e-3 * std::exp(point.voltage / 0.025)) + "\n";
    }
    DeviceSettings device;
    device.losses.seriesResistance = 100.0;
    AnalysisSession before;
    before.SetConstants({11.9, 1.0});
    before.SetDevice(device);
    before.Add(ReadImport(text, "lossy.csv"), {"/data/lossy.csv", SourceFingerprintOf(text)});
    before.SetCommonRule({});
    before.AnalysePending();
    ASSERT_GT(before.ResultOf(0, {}).device.lossyPoints.value_or(0), 0);
    const std::string saved = WriteSession(before.Saved());
    AnalysisSession after;
    after.SetDevice(device);
    after.Restore(ReadSession(saved));
    after.AnalysePending();
    EXPECT_EQ(ResultsCsv(after.ShownResults({})), ResultsCsv(before.ShownResults({})));
    EXPECT_EQ(after.Curves()[0].measured.rows.Losses(), before.Curves()[0].measured.rows.Losses());
    EXPECT_EQ(after.Curves()[0].prepared.seriesResistance, 100.0);
    EXPECT_EQ(WriteSession(after.Saved()), saved);

    nlohmann::json older = nlohmann::json::parse(saved);
    older["curves"][0]["measured"]["rows"].erase("loss");
    AnalysisSession withoutLosses;
    withoutLosses.Restore(ReadSession(older.dump()));
    EXPECT_TRUE(withoutLosses.Curves()[0].measured.rows.Losses().empty());
    older["curves"][0]["measured"]["rows"]["loss"] = nlohmann::json::array({1.0});
    EXPECT_THROW(ReadSession(older.dump()), ESessionError);
}

TEST(SessionFileTest, FileIsTheDocumentedJson) {
    const nlohmann::json json = nlohmann::json::parse(WriteSession(Afternoon().Saved()));
    EXPECT_EQ(json["format"], "junction-cv-session");
    EXPECT_EQ(json["version"], 1);
    EXPECT_EQ(json["profile_window"], 7);
    EXPECT_EQ(json["common_rule"], nlohmann::json::object());
    EXPECT_EQ(json["curves"][1]["own_rule"]["range"]["low_V"], -2.5);
    EXPECT_EQ(json["curves"][0]["measured"]["frequency_Hz"], 1000);
    EXPECT_EQ(json["curves"][0]["scale"]["unit"], "pF");
    EXPECT_EQ(json["curves"][0]["measured"]["rows"]["V"].size(), 23u);
    EXPECT_EQ(json["sources"][0]["import"]["format"]["separator"], "comma");
    EXPECT_EQ(json["sources"][0]["fingerprint"]["size"], TwoFrequencyFile().size());
    EXPECT_FALSE(json["sources"][1].contains("fingerprint"));
    EXPECT_EQ(json["results_order"]["column"], "N_D");
    EXPECT_EQ(json["model"]["junction"]["N_D_cm-3"], 1e16);
    EXPECT_EQ(json["curves"][2]["polarity"], "p");
    EXPECT_EQ(json["curves"][2]["convention"], "electrode");
    EXPECT_EQ(json["sources"][1]["import"]["polarity"], "p");
    EXPECT_EQ(json["sources"][1]["import"]["reference"], "SCE");
    EXPECT_EQ(json["sources"][1]["import"]["pH"], 7);
    EXPECT_EQ(json["curves"][2]["reference"], "SCE");
    EXPECT_EQ(json["curves"][2]["pH"], 7);
    EXPECT_FALSE(json["curves"][0].contains("pH"));
    EXPECT_FALSE(json["curves"][0].contains("polarity"));
}

TEST(SessionFileTest, NumbersComeBackBitForBit) {
    const double values[] = {
        0.1 + 0.2, 5e-324, -2.2250738585072014e-308, 1.7976931348623157e308, -0.0,
        100000,    1e-20,  123456789012345678.0};
    SessionData session;
    session.sources.push_back({1, "", "x", "", std::nullopt, {}});
    SavedCurve curve;
    curve.source = 1;
    int line = 0;
    for (const double value : values) {
        curve.measured.rows.push_back({++line, value, value});
    }
    session.curves.push_back(curve);
    const SessionData read = ReadSession(WriteSession(session));
    for (std::size_t at = 0; at < std::size(values); ++at) {
        const double back = read.curves[0].measured.rows[at].voltage;
        EXPECT_EQ(std::signbit(back), std::signbit(values[at]));
        EXPECT_EQ(back, values[at]) << Number(values[at]);
    }
}

TEST(SessionFileTest, WriterExamplesOfItsHeader) {
    JsonWriter out;
    out.BeginObject();
    out.Key("a");
    out.BeginArray();
    out.Number(1);
    out.Number(0.1);
    out.Number(-0.0);
    out.EndArray();
    out.Key("b");
    out.String("x\"y\n\x01\xFF");
    out.EndObject();
    EXPECT_EQ(out.Text(),
              "{\n  \"a\": [1, 0.1, -0.0],\n  \"b\": \"x\\\"y\\n\\u0001\xEF\xBF\xBD\"\n}\n");
    EXPECT_THROW(out.Number(NAN), ESessionError);
}

TEST(SessionFileTest, FingerprintIsSizeAndFnv1a) {
    EXPECT_EQ(SourceFingerprintOf(""), (SourceFingerprint{0, "cbf29ce484222325"}));
    EXPECT_EQ(SourceFingerprintOf("a"), (SourceFingerprint{1, "af63dc4c8601ec8c"}));
    EXPECT_NE(SourceFingerprintOf("V,C\n1,2\n"), SourceFingerprintOf("V,C\n1,3\n"));
}

TEST(SessionFileTest, AnOlderFileWithoutLaterMembersReadsWithTheirDefaults) {
    const SessionData read = ReadSession(R"({"format": "junction-cv-session", "version": 1,
        "sources": [{"id": 4, "name": "a.csv"}],
        "curves": [{"source": 4, "measured": {"rows": {"line": [1, 2], "V": [-1, 0],
                                                         "C": [2e-10, 3e-10]}}}]})");
    EXPECT_EQ(read.profileWindow, kDefaultProfileWindow);
    EXPECT_TRUE(read.curves[0].visible);
    EXPECT_FALSE(read.commonRule.has_value());
    EXPECT_EQ(read.curves[0].scale.unit, CapacitanceUnit::Farad);
    EXPECT_EQ(read.sources[0].choices.format.decimalMark, '.');
    AnalysisSession session;
    session.Restore(read);
    EXPECT_EQ(session.Selected().source, "a.csv");
    EXPECT_EQ(session.Selected().points.size(), 2u);
}

struct RefusedFile {
    const char* name;
    std::string text;
    std::string message;
};

std::string Nested(int depth) {
    return R"({"format": "junction-cv-session", "version": 1, "x": )" + std::string(depth, '[') +
           std::string(depth, ']') + "}";
}

std::string WithCurve(const std::string& curveMembers) {
    return R"({"format": "junction-cv-session", "version": 1, "sources": [{"id": 1}],
        "curves": [{"source": 1, )" +
           curveMembers + "}]}";
}

const std::string kRows = R"("measured": {"rows": {"line": [1], "V": [0], "C": [1e-10]}})";

class RefusedFileTest : public testing::TestWithParam<RefusedFile> {};

TEST_P(RefusedFileTest, SaysWhatIsWrongOnce) {
    try {
        ReadSession(GetParam().text);
        FAIL() << "read";
    } catch (const ESessionError& failure) {
        EXPECT_EQ(failure.Message(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Damaged, RefusedFileTest,
    testing::Values(
        RefusedFile{
            "Empty", "",
            "JSON として読めません (1 行 1 列): unexpected end of input; expected '[', '{', or a "
            "literal"},
        RefusedFile{
            "Truncated", R"({"format": "junction-cv-session", "vers)",
            "JSON として読めません (1 行 40 列): invalid string: missing closing quote; last "
            "read: '\"vers'; expected string literal"},
        RefusedFile{"NotAnObject", "[1, 2]", "ファイル全体が JSON のオブジェクトではありません"},
        RefusedFile{"OtherFormat", R"({"format": "junction-cv-settings", "version": 1})",
                    "format が \"junction-cv-session\" ではなく、解析ファイルではありません"},
        RefusedFile{"FutureVersion", R"({"format": "junction-cv-session", "version": 2})",
                    "この解析ファイルは版 2 で、このプログラムが読めるのは版 1 までです"},
        RefusedFile{"NoVersion", R"({"format": "junction-cv-session"})", "version がありません"},
        RefusedFile{"VersionZero", R"({"format": "junction-cv-session", "version": 0})",
                    "version は 1 以上でなければなりません"},
        RefusedFile{"VersionText", R"({"format": "junction-cv-session", "version": "1"})",
                    "version は範囲内の整数ではありません"},
        RefusedFile{"DeepNesting", Nested(40), "入れ子が深すぎます (16 段まで)"},
        RefusedFile{"DuplicateName",
                    R"({"format": "junction-cv-session", "version": 1, "version": 3})",
                    "名前「version」が一つのオブジェクトに二度あります"},
        RefusedFile{"LongString", R"({"format": ")" + std::string((1u << 20) + 1, 'x') + R"("})",
                    "文字列が長すぎます (1048576 バイトまで)"},
        RefusedFile{"WrongType", WithCurve(kRows + R"(, "visible": "yes")"),
                    "curves[0].visible は真偽値ではありません"},
        RefusedFile{"WrongEnum", WithCurve(kRows + R"(, "scale": {"unit": "mF"})"),
                    "curves[0].scale.unit は知らない名前「mF」です"},
        RefusedFile{"HugeInteger", WithCurve(kRows + R"(, "style": 4294967296)"),
                    "curves[0].style は範囲内の整数ではありません"},
        RefusedFile{"InfiniteNumber",
                    WithCurve(R"("measured": {"rows": {"line": [1], "V": [1e400], "C": [1]}})"),
                    "JSON として読めません: number overflow parsing '1e400'"},
        RefusedFile{"UnequalRows",
                    WithCurve(R"("measured": {"rows": {"line": [1, 2], "V": [0], "C": [1]}})"),
                    "curves[0].measured.rows は「line」「V」「C」の長さが違います"},
        RefusedFile{
            "LinesBackwards",
            WithCurve(R"("measured": {"rows": {"line": [7, 7], "V": [0, 1], "C": [1, 1]}})"),
            "curves[0].measured.rows.line[1] は前の行の番号より大きくありません"},
        RefusedFile{"ColourShare", WithCurve(kRows + R"(, "colour_share": 1.5)"),
                    "curves[0].colour_share は 0〜1 でなければなりません"},
        RefusedFile{"LineZero",
                    WithCurve(R"("measured": {"rows": {"line": [0], "V": [0], "C": [1]}})"),
                    "curves[0].measured.rows.line[0] は正の行番号ではありません"},
        RefusedFile{"NoRows", WithCurve(R"("style": 1)"),
                    "curves[0].measured.rows に行がありません"},
        RefusedFile{"NoSource",
                    WithCurve(kRows).replace(WithCurve(kRows).find("\"id\": 1"), 7, "\"id\": 2"),
                    "curves[0].source の 1 は sources にありません"},
        RefusedFile{"ProfileWindow",
                    R"({"format": "junction-cv-session", "version": 1, "profile_window": 4})",
                    "profile_window は 3〜21 の奇数でなければなりません"},
        RefusedFile{"SelectedMissing",
                    R"({"format": "junction-cv-session", "version": 1, "selected": 3})",
                    "selected の曲線 3 がありません"}),
    [](const testing::TestParamInfo<RefusedFile>& row) { return std::string(row.param.name); });

TEST(SessionFileTest, BoundsOnValuesAndSizeHoldBeforeAnythingIsBuilt) {
    const JsonBounds small{.bytes = 100, .depth = 4, .values = 10, .stringBytes = 10};
    EXPECT_NO_THROW(ReadBoundedJson("[1, 2, 3]", small));
    try {
        ReadBoundedJson("[1, 2, 3, 4, 5, 6, 7, 8, 9, 10]", small);
        FAIL();
    } catch (const ESessionError& failure) {
        EXPECT_EQ(failure.Message(), "値が多すぎます (10 個まで)");
    }
    try {
        ReadBoundedJson(std::string(101, ' '), small);
        FAIL();
    } catch (const ESessionError& failure) {
        EXPECT_EQ(failure.Message(), "ファイルが大きすぎます (101 バイト、100 バイトまで)");
    }
}

TEST(SessionFileTest, RestoreThatFailsKeepsTheAnalysis) {
    AnalysisSession session = Afternoon();
    const std::string before = WriteSession(session.Saved());
    SessionData hostile = session.Saved();
    hostile.model->values.donorDensity = -1.0;
    EXPECT_THROW(session.Restore(hostile), Exception);
    EXPECT_EQ(WriteSession(session.Saved()), before);
}

} // namespace
