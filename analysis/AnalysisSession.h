#pragma once

// The measured-data analysis without its window: the curves of every import with their units and
// areas, which are shown, the range rule that fits them (one for all, or a curve's own), each
// curve's fit and doping profile, the warnings, the results table, the main window's model and
// what goes back to the main window. The window shows it and forwards what the user does.
//
// Rules it keeps:
//   - an import adds its curves after those loaded, or changes nothing when it fails;
//   - C is held in F per device; a per-cm² C is multiplied by its file's S, again whenever that
//     S changes;
//   - ε_r is one for every curve; S, the unit and the basis belong to a file and change for all
//     of its curves; a file without an area takes the S in use when it is added;
//   - rows with C <= 0 are left out of the fit and the profile and counted in the warnings;
//   - each curve's fit is its rule (its own, else the common one; 自動 or a range) applied to its
//     data and constants as they are now: whatever changes one of them drops the fit at once and
//     makes it due again, so no number made with old values is ever shown;
//   - a fit that fails leaves its message, not the old fit;
//   - a dragged range is taken to the measured points of the selected curve inside it;
//   - a typed range with fewer than two of the selected curve's points is refused, and the rule
//     in force stays; the range fields show that rule (ShownRange);
//   - removing every curve also ends the common rule and the main window's model: nothing of
//     the old data rules what comes next;
//   - a curve's colour is given once, when it is added: by where its T (or else f, on a log
//     scale) lies among the loaded curves when every one has it and they differ, else by its
//     style; it stays while the curve is loaded;
//   - a hidden curve is left out of every plot, N_D and V_d against T or f too.
//
// Threads: the session itself belongs to one thread. The work that takes time (fits under 自動
// and profiles) leaves it as CurveJobs, plain copies that RunCurveJob computes on any thread,
// and comes back through Accept, which takes an outcome only while its curve is unchanged.
// AnalysePending does all three at once on the calling thread.

#include "analysis/MainWindowJunction.h"
#include "analysis/device/CurvePreparation.h"
#include "analysis/fit/CurveFit.h"
#include "analysis/fit/DopingProfile.h"
#include "analysis/fit/MottSchottkyFit.h"
#include "analysis/fit/Polarity.h"
#include "analysis/measured/MeasuredImport.h"
#include "analysis/results/DeviceResults.h"
#include "analysis/results/ResultsTable.h"
#include "analysis/session/SessionData.h"
#include "calculation/JunctionView.h"
#include "platform/NumberSettings.h"

#include <optional>
#include <string>
#include <vector>

struct AnalysedCurve {
    int id = 0;    // never reused in a session
    int style = 0; // colour and marker: given once, kept when other curves go
    int file = 0;  // the import the curve came from
    std::string source;
    MeasuredCurve measured;
    CapacitanceScale scale;
    // S in mm²: its file's, typed for it, or the default set before it came; 0: none was given,
    // and the curve has V_d but no N_D and no profile (HasArea).
    double areaMm2 = 0.0;
    std::vector<MeasuredPoint> converted; // every row in F per device, in file order
    std::vector<MeasuredPoint> points;    // the rows with C > 0 as fitted (prepared.points)
    LossColumn lossColumn;                // what the file says of its C and losses
    PreparedCurve prepared;   // the losses of the points (CurvePreparation.h); its points moved out
    std::vector<int> leftOut; // lines of the rows with C <= 0
    bool visible = true;
    bool severalInFile = false;           // the file gave more than this curve
    std::vector<std::string> importNotes; // what the import says of the file (ImportNotes)
    VoltageConvention convention = VoltageConvention::Device;
    std::string reference;            // an electrode's, as its import names it; else empty
    std::optional<double> ph;         // an electrode's electrolyte, for the RHE scale
    std::optional<Polarity> polarity; // the user's, else from the slope
    std::optional<RangeRule> ownRule;
    // Where its T or f lies in the loaded series, 0 (lowest) to 1 (highest), given when it was
    // added; none: coloured by its style.
    std::optional<double> colourShare;
    // The points SplitOutliers sets apart (a -9999 V row, a spike): drawn, but the automatic
    // view of a plot does not reach for them.
    std::vector<MeasuredPoint> outlying;

    std::optional<MottSchottkyFit> fit;
    std::string fitError; // why there is no fit under the rule
    DeviceConstants fitConstants;
    std::optional<DopingProfile> profile;
    std::string profileError;

    int revision = 0; // counts the changes of what the fit and the profile are made of
    bool fitDue = false;
    bool profileDue = false;
};

// The range the range fields show for the curve under its rule: the rule's range when it is a
// range, else (自動 or no rule) its fit's, else from its lowest to its highest voltage; none
// without points.
std::optional<VoltageRange> ShownRange(const AnalysedCurve& curve,
                                       const std::optional<RangeRule>& rule);

// The curve in the legend and the table: its file, and the name that tells it apart when the file
// gave several ("a.csv 1 MHz", "a.csv 2", "a.csv ↓"), else its temperature or frequency when known
// ("a.csv", "a.csv 300 K", "a.csv 1 MHz").
std::string LegendName(const AnalysedCurve& curve);

// What "パラメータに反映" writes: the main window's five texts with the fit's N and V_d, and
// ε_r and S too when they differ from the main window's (the user is asked first, so the five
// never come from two devices). The main window's junction has one doping density, in its N_D
// field; a p-type fit's N_A goes there too (the one-sided junction's C(V) is the same formula
// in either), and the user is asked first, told so (ApplyTexts.h).
struct ApplyPlan {
    ParameterTexts texts;
    bool constantsDiffer = false;
    Polarity polarity = Polarity::N; // the fit's: P writes N_A into the N_D field

    bool NeedsConfirmation() const { return constantsDiffer || polarity == Polarity::P; }
};

// Whether the curve has an S to give N_D with.
inline bool HasArea(const AnalysedCurve& curve) {
    return curve.areaMm2 != 0.0;
}

// ε_r and S as the window's fields hold them; an empty S is none (0), not an error.
struct ConstantTexts {
    std::string permittivity;
    std::string area;
};

// Both as numbers (TextToNumber), an empty S as 0; raises its error for the first that is none.
DeviceConstants ReadConstants(const ConstantTexts& texts, const NumberSettings& settings);
// Both as numbers, an empty S as 0, or none when either is no number.
std::optional<DeviceConstants> TypedConstants(const ConstantTexts& texts,
                                              const NumberSettings& settings);
// What the user must type when TypedConstants gives none, naming exactly the field:
//   {"", "1"}    -> "比誘電率 ε_r を数で入力してください"
//   {"11.9", "x"} -> "電極面積 S を数で入力してください"
//   {"", "x"}    -> "比誘電率 ε_r と電極面積 S を数で入力してください"
std::string MissingConstantsMessage(const ConstantTexts& texts, const NumberSettings& settings);

// Where an import's bytes came from, for a session saved and opened again: the file's absolute
// path and its fingerprint when it was read; none for the clipboard.
struct ImportOrigin {
    std::string path;
    std::optional<SourceFingerprint> fingerprint;
};

// One curve's work, copied out of the session.
struct CurveJob {
    int id = 0;
    int revision = 0;
    std::vector<MeasuredPoint> points;
    DeviceConstants constants;
    bool density = true;            // whether the curve has an S (else a stand-in gives V_d)
    std::optional<RangeRule> rule;  // set when the fit is due
    std::optional<SlopeSign> slope; // the polarity's, none: the curve's own
    SlopeSign profileSlope = SlopeSign::Falling;
    bool profile = false; // whether the profile is due
    int window = kDefaultProfileWindow;
};

struct CurveOutcome {
    int id = 0;
    int revision = 0;
    bool fitted = false; // whether the fit below was due
    std::optional<MottSchottkyFit> fit;
    std::string fitError;
    DeviceConstants fitConstants;
    bool profiled = false;
    std::optional<DopingProfile> profile;
    std::string profileError;
};

// Pure: touches nothing but the job, so any thread may run it.
CurveOutcome RunCurveJob(const CurveJob& job);

class AnalysisSession {
public:
    // Raises EMeasuredDataError (no curve with rows, a per-cm² C without S) and keeps the curves
    // as they were. The import's area, when it has one, is its file's S. The new curves are fitted
    // under the common rule, when there is one, and profiled (due: see PendingJobs).
    void Add(const MeasuredImport& import, const ImportOrigin& origin = {});
    // Several imports as one choice: each added as Add does (with the origin in its place, when
    // given), its failure's message in its place ("" where it was added), and the new curves
    // coloured together.
    std::vector<std::string> AddEach(const std::vector<MeasuredImport>& imports,
                                     const std::vector<ImportOrigin>& origins = {});
    void Remove(std::size_t index);
    void Clear();
    void SetVisible(std::size_t index, bool visible);

    bool HasData() const { return !curves.empty(); }
    const std::vector<AnalysedCurve>& Curves() const { return curves; }
    std::size_t SelectedIndex() const { return selected; }
    const AnalysedCurve& Selected() const { return curves.at(selected); }
    void Select(std::size_t index);

    // The scale of the selected curve's file, for every curve of that file. Raises
    // EMeasuredDataError for a per-cm² C without a positive S, and keeps the old scale.
    void SetScale(CapacitanceScale newScale);

    // ε_r and the selected curve's S (without curves, the default S). 0: no S.
    DeviceConstants Constants() const;
    // ε_r for every curve; S for the selected curve's file, or, without curves, the default S
    // that a file without one gets (0: none, so that such a file says S is missing). An S is
    // never carried from one file to another once the curves are removed. Returns whether a fit
    // was dropped.
    bool SetConstants(const DeviceConstants& newConstants);
    // A constant that is no number: every fit and profile is dropped, and comes back with the
    // next SetConstants; their message says why. Returns whether there was one.
    bool DropFits(const std::string& why = "比誘電率 ε_r と電極面積 S を数で入力してください");
    // The constants as typed: SetConstants when both are numbers, else DropFits.
    void TakeConstants(const ConstantTexts& texts, const NumberSettings& settings);

    // The rule of every curve without its own; fits them all.
    void SetCommonRule(const RangeRule& rule);
    // A curve's own rule; none returns it to the common rule.
    void SetOwnRule(std::size_t index, const std::optional<RangeRule>& rule);
    // A rule chosen in the window, for the selected curve alone (own) or as the common rule, and
    // fitted with the constants as typed now. Raises EMeasuredDataError without curves ("先に測定
    // データを読み込んでください"), for a range that holds fewer than two of the selected curve's
    // points, and ReadConstants' error, and changes nothing then.
    void SetRule(const RangeRule& rule, bool own, const ConstantTexts& texts,
                 const NumberSettings& settings);
    // Own: the selected curve keeps the rule that fits it as its own; not: it goes back to the
    // common rule.
    void KeepOwnRule(bool own);
    // The rule that fits the curve, if any.
    std::optional<RangeRule> RuleOf(const AnalysedCurve& curve) const;

    int ProfileWindow() const { return profileWindow; }
    // Raises EFitError for a window that is not odd within 3–21, and keeps the old one.
    void SetProfileWindow(int window);

    // The measured points of the selected curve inside low..high, as a range from the first to
    // the last; the range itself when none lies inside.
    VoltageRange SnapToPoints(double low, double high) const;

    std::vector<CurveJob> PendingJobs() const;
    // Returns whether the outcome was taken (its curve is there and unchanged since the job).
    bool Accept(const CurveOutcome& outcome);
    void AnalysePending();
    bool Busy() const;

    // For a curve: its data, then its fit's, or why it has none.
    std::vector<std::string> Warnings(std::size_t index, const NumberSettings& settings) const;
    std::vector<std::string> Warnings(const NumberSettings& settings) const;

    // Every curve in the order loaded, as the batch command writes its rows.
    std::vector<ResultRow> Results(const NumberSettings& settings) const;
    // The row of one curve, as Results has it; its warnings also say why a device quantity
    // asked for is missing.
    CurveResult ResultOf(std::size_t index, const NumberSettings& settings) const;
    // The order of the results table, and the rows in it: what the table shows, copies and
    // exports.
    const ResultsOrder& Order() const { return order; }
    void SortResultsBy(ResultColumn column) { order = order.By(column); }
    std::vector<ResultRow> ShownResults(const NumberSettings& settings) const;

    // N_D and V_d of the shown fitted curves against their temperature or frequency.
    std::optional<FitTrend> Trend() const;

    // The bias range of the shown curves (all curves when none is shown); none without data.
    std::optional<VoltageRange> MeasuredRange() const;

    // "主画面のモデル" from the main window's five texts, over the typed range or else the
    // measured one. Raises as ModelOfMainWindow does, or EMeasuredDataError without a range, and
    // keeps the model shown before.
    void SetModel(const ParameterTexts& texts, const NumberSettings& settings,
                  std::optional<VoltageRange> typed);
    void ClearModel() { model.reset(); }
    const std::optional<MainWindowJunction>& Model() const { return model; }

    // The selected curve's fit as CSV (FitReportCsv) with its profile; it must have a fit.
    std::string ReportCsv() const;

    // The selected curve's fit into the main window's texts; it must have one.
    ApplyPlan PlanApply(const ParameterTexts& mainWindow, const NumberSettings& settings) const;

    // Everything a session file keeps of the analysis (SessionData; its window part is left for
    // the window), and the files the curves came from.
    SessionData Saved() const;
    const std::vector<SourceFile>& Sources() const { return sources; }
    // The analysis of a session file in place of this one, every fit and profile due again.
    // Raises (EMeasuredDataError, EFitError) for what the analysis cannot take, such as a model
    // that is no junction, and keeps this one as it was.
    void Restore(const SessionData& saved);

    // What the device quantities of every curve are made with: the material, temperature, bias,
    // full depletion and losses. A change of the losses converts and fits every curve anew.
    const DeviceSettings& Device() const { return device; }
    void SetDevice(const DeviceSettings& settings);

private:
    void Convert(AnalysedCurve& curve) const;
    void AddCurves(const MeasuredImport& import, const ImportOrigin& origin);
    void ColourFrom(std::size_t first);
    void MakeDue(AnalysedCurve& curve, bool fit);
    AnalysedCurve* Find(int id);

    std::vector<AnalysedCurve> curves;
    std::size_t selected = 0;
    double permittivity = 0.0;
    double defaultArea = 0.0; // set before any curve came; 0: none
    bool constantsKnown = true;
    std::string constantsProblem; // why, when they are not known
    std::optional<RangeRule> commonRule;
    int profileWindow = kDefaultProfileWindow;
    int nextId = 1;
    int nextFile = 1;
    int nextStyle = 0;
    std::optional<MainWindowJunction> model;
    ResultsOrder order;
    std::vector<SourceFile> sources; // by the file of the curves
    DeviceSettings device;
};
