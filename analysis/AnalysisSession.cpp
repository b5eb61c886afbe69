#include "analysis/AnalysisSession.h"

#include "analysis/fit/MirroredCurve.h"

#include "analysis/AppliedParameters.h"
#include "analysis/fit/FitOutliers.h"
#include "analysis/measured/MeasuredDataError.h"
#include "analysis/results/FitReport.h"
#include "analysis/results/Warnings.h"
#include "platform/NumberToText.h"
#include "platform/TextToNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const std::string kNoData = "先に測定データを読み込んでください";
const std::string kNoArea = "S がないため N_D を求めません (電極面積 S を入力してください)";
const std::string kNoAreaProfile =
    "S がないためプロファイルを求めません (電極面積 S を入力してください)";
// Stands in for S when the curve has none: V_d is the same for any S.
constexpr double kAreaForPotentialOnly = 1.0;

std::optional<double> NumberOf(const std::string& text, const NumberSettings& settings) {
    try {
        return TextToNumber(text, settings);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

CurveDescription DescriptionOf(const AnalysedCurve& curve) {
    return {curve.source, curve.measured.name, curve.measured.frequencyHz,
            curve.measured.temperatureK};
}

} // namespace

std::optional<VoltageRange> ShownRange(const AnalysedCurve& curve,
                                       const std::optional<RangeRule>& rule) {
    if (rule && rule->range) {
        VoltageRange range = *rule->range;
        if (range.low > range.high) {
            std::swap(range.low, range.high);
        }
        return range;
    }
    return curve.fit ? std::optional(curve.fit->range) : VoltageSpan(curve.points);
}

DeviceConstants ReadConstants(const ConstantTexts& texts, const NumberSettings& settings) {
    const double permittivity = TextToNumber(texts.permittivity, settings);
    return {permittivity, texts.area.empty() ? 0.0 : TextToNumber(texts.area, settings)};
}

std::optional<DeviceConstants> TypedConstants(const ConstantTexts& texts,
                                              const NumberSettings& settings) {
    const std::optional<double> permittivity = NumberOf(texts.permittivity, settings);
    const std::optional<double> area =
        texts.area.empty() ? std::optional(0.0) : NumberOf(texts.area, settings);
    if (!permittivity || !area) {
        return std::nullopt;
    }
    return DeviceConstants{*permittivity, *area};
}

std::string MissingConstantsMessage(const ConstantTexts& texts, const NumberSettings& settings) {
    const bool permittivity = NumberOf(texts.permittivity, settings).has_value();
    const bool area = texts.area.empty() || NumberOf(texts.area, settings).has_value();
    if (!permittivity && !area) {
        return "比誘電率 ε_r と電極面積 S を数で入力してください";
    }
    return permittivity ? "電極面積 S を数で入力してください"
                        : "比誘電率 ε_r を数で入力してください";
}

std::string LegendName(const AnalysedCurve& curve) {
    if (curve.severalInFile) {
        return curve.source + " " + curve.measured.name;
    }
    if (curve.measured.temperatureK) {
        return curve.source + " " + TemperatureText(*curve.measured.temperatureK);
    }
    if (curve.measured.frequencyHz) {
        return curve.source + " " + FrequencyText(*curve.measured.frequencyHz);
    }
    return curve.source;
}

CurveOutcome RunCurveJob(const CurveJob& job) {
    CurveOutcome outcome;
    outcome.id = job.id;
    outcome.revision = job.revision;
    outcome.fitConstants = job.constants;
    if (!job.density) {
        outcome.fitConstants.areaMm2 = 0.0; // the stand-in gave no N_D
    }
    if (job.rule) {
        outcome.fitted = true;
        CurveFit fitted = FitByRule(job.points, *job.rule, job.constants, job.slope);
        // N_D or V_d that is no number is no result: its message stands in its place.
        if (fitted.fit) {
            fitted.failure = UnusableFitMessage(*fitted.fit, job.density);
            if (!fitted.failure.empty()) {
                fitted.fit.reset();
            }
        }
        outcome.fit = std::move(fitted.fit);
        outcome.fitError = std::move(fitted.failure);
    }
    if (job.profile) {
        outcome.profiled = true;
        try {
            // The profile follows the fit made with it, else the curve's polarity or slope.
            const SlopeSign slope = outcome.fit ? outcome.fit->slope : job.profileSlope;
            outcome.profile = ProfileOf(job.points, job.constants, job.window, slope);
        } catch (const Exception& failure) {
            outcome.profileError = failure.Message();
        }
    }
    return outcome;
}

void AnalysisSession::Convert(AnalysedCurve& curve) const {
    CurvePoints made = PointsOfRows(curve.measured.rows, curve.scale, curve.areaMm2);
    curve.converted = std::move(made.converted);
    curve.leftOut = std::move(made.leftOut);
    curve.prepared = PrepareCurve(curve.converted, curve.measured.rows.Losses(), curve.lossColumn,
                                  curve.measured.frequencyHz, device.losses);
    curve.points = std::move(curve.prepared.points); // held once, as what is fitted
    std::vector<MeasuredPoint> sorted = curve.points;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const MeasuredPoint& a, const MeasuredPoint& b) { return a.voltage < b.voltage; });
    curve.outlying = SplitOutliers(sorted).outliers;
}

void AnalysisSession::SetDevice(const DeviceSettings& settings) {
    const bool losses = !(settings.losses == device.losses);
    device = settings;
    if (!losses) {
        return;
    }
    for (AnalysedCurve& curve : curves) {
        Convert(curve);
        MakeDue(curve, true);
    }
}

// Drops what was made of the old values, so that nothing stale is shown while the new is due.
void AnalysisSession::MakeDue(AnalysedCurve& curve, bool fit) {
    ++curve.revision;
    if (fit) {
        curve.fit.reset();
        curve.fitError.clear();
        curve.fitDue = constantsKnown && RuleOf(curve).has_value();
    }
    curve.profile.reset();
    curve.profileError.clear();
    curve.profileDue = constantsKnown && HasArea(curve);
    if (!constantsKnown) {
        curve.fitError = constantsProblem;
        curve.profileError = constantsProblem;
    } else if (!HasArea(curve)) {
        curve.profileError = kNoAreaProfile;
    }
}

AnalysedCurve* AnalysisSession::Find(int id) {
    const auto found = std::find_if(curves.begin(), curves.end(),
                                    [id](const AnalysedCurve& curve) { return curve.id == id; });
    return found == curves.end() ? nullptr : &*found;
}

void AnalysisSession::Add(const MeasuredImport& import, const ImportOrigin& origin) {
    const std::size_t first = curves.size();
    AddCurves(import, origin);
    ColourFrom(first);
}

std::vector<std::string> AnalysisSession::AddEach(const std::vector<MeasuredImport>& imports,
                                                  const std::vector<ImportOrigin>& origins) {
    const std::size_t first = curves.size();
    std::vector<std::string> failures;
    for (std::size_t index = 0; index < imports.size(); ++index) {
        try {
            AddCurves(imports[index], index < origins.size() ? origins[index] : ImportOrigin{});
            failures.emplace_back();
        } catch (const Exception& failure) {
            failures.push_back(failure.Message());
        }
    }
    ColourFrom(first);
    return failures;
}

// The curves from first on take their place in the series by T, else by f on a log scale, when
// every loaded curve has it and they differ.
void AnalysisSession::ColourFrom(std::size_t first) {
    using Key = std::optional<double> (*)(const AnalysedCurve&);
    const Key keys[] = {[](const AnalysedCurve& curve) { return curve.measured.temperatureK; },
                        [](const AnalysedCurve& curve) -> std::optional<double> {
                            const std::optional<double>& frequency = curve.measured.frequencyHz;
                            return frequency && *frequency > 0
                                       ? std::optional(std::log10(*frequency))
                                       : std::nullopt;
                        }};
    for (const Key key : keys) {
        double lowest = std::numeric_limits<double>::infinity();
        double highest = -lowest;
        bool everyCurve = true;
        for (const AnalysedCurve& curve : curves) {
            const std::optional<double> value = key(curve);
            everyCurve = everyCurve && value && std::isfinite(*value);
            if (everyCurve) {
                lowest = std::min(lowest, *value);
                highest = std::max(highest, *value);
            }
        }
        if (!everyCurve || !(highest > lowest)) {
            continue;
        }
        for (std::size_t index = first; index < curves.size(); ++index) {
            curves[index].colourShare = (*key(curves[index]) - lowest) / (highest - lowest);
        }
        return;
    }
}

void AnalysisSession::AddCurves(const MeasuredImport& import, const ImportOrigin& origin) {
    SweepSplit split = CurvesToAnalyse(import);
    const double area = import.areaMm2 ? *import.areaMm2 : defaultArea;
    const std::vector<std::string> notes = ImportNotes(import, split);
    std::vector<AnalysedCurve> added;
    const int file = nextFile;
    for (MeasuredCurve& measured : split.curves) {
        AnalysedCurve curve;
        curve.file = file;
        curve.source = import.source;
        curve.measured = std::move(measured);
        curve.scale = import.units.capacitance;
        curve.areaMm2 = area;
        curve.severalInFile = split.curves.size() > 1 || !import.sheet.empty();
        curve.importNotes = notes;
        curve.convention = import.convention;
        curve.reference = import.reference;
        curve.ph = import.ph;
        curve.polarity = import.polarity;
        curve.lossColumn = {import.units.loss, import.units.circuit};
        Convert(curve);
        added.push_back(std::move(curve));
    }
    SourceFile source;
    source.id = file;
    source.path = origin.path;
    source.name = import.source;
    source.sheet = import.sheet;
    source.fingerprint = origin.fingerprint;
    source.choices = {import.table.format, import.columns,      import.units,      import.areaMm2,
                      import.frequencyHz,  import.temperatureK, import.convention, import.reference,
                      import.ph,           import.polarity};
    sources.push_back(std::move(source));
    ++nextFile;
    const bool first = curves.empty();
    for (AnalysedCurve& curve : added) {
        curve.id = nextId++;
        curve.style = nextStyle++;
        MakeDue(curve, true);
        curves.push_back(std::move(curve));
    }
    if (first) {
        selected = 0;
    }
}

void AnalysisSession::Remove(std::size_t index) {
    if (index >= curves.size()) {
        return;
    }
    curves.erase(curves.begin() + static_cast<std::ptrdiff_t>(index));
    if (selected > index || selected >= curves.size()) {
        selected = selected > 0 ? selected - 1 : 0;
    }
}

void AnalysisSession::Clear() {
    curves.clear();
    selected = 0;
    commonRule.reset();
    model.reset();
}

void AnalysisSession::SetVisible(std::size_t index, bool visible) {
    if (index < curves.size()) {
        curves[index].visible = visible;
    }
}

void AnalysisSession::Select(std::size_t index) {
    if (index < curves.size()) {
        selected = index;
    }
}

void AnalysisSession::SetScale(CapacitanceScale newScale) {
    if (!HasData()) {
        return;
    }
    std::vector<AnalysedCurve> changed = curves;
    for (AnalysedCurve& curve : changed) {
        if (curve.file == Selected().file) {
            curve.scale = newScale;
            Convert(curve);
            MakeDue(curve, true);
        }
    }
    curves = std::move(changed);
}

DeviceConstants AnalysisSession::Constants() const {
    return {permittivity, HasData() ? Selected().areaMm2 : defaultArea};
}

bool AnalysisSession::SetConstants(const DeviceConstants& newConstants) {
    const bool wasKnown = constantsKnown;
    constantsKnown = true;
    const bool permittivityChanged = newConstants.relativePermittivity != permittivity;
    permittivity = newConstants.relativePermittivity;
    if (!HasData()) {
        defaultArea = newConstants.areaMm2;
    }
    bool dropped = false;
    const int file = HasData() ? Selected().file : 0;
    for (AnalysedCurve& curve : curves) {
        const bool areaChanged = curve.file == file && curve.areaMm2 != newConstants.areaMm2;
        if (!permittivityChanged && !areaChanged && wasKnown) {
            continue;
        }
        if (areaChanged) {
            curve.areaMm2 = newConstants.areaMm2;
            if (curve.scale.basis == CapacitanceBasis::PerSquareCentimetre && curve.areaMm2 > 0.0) {
                Convert(curve);
            }
        }
        dropped = dropped || curve.fit.has_value();
        MakeDue(curve, true);
    }
    return dropped;
}

bool AnalysisSession::DropFits(const std::string& why) {
    constantsKnown = false;
    constantsProblem = why;
    bool dropped = false;
    for (AnalysedCurve& curve : curves) {
        dropped = dropped || curve.fit.has_value();
        MakeDue(curve, true);
    }
    return dropped;
}

void AnalysisSession::TakeConstants(const ConstantTexts& texts, const NumberSettings& settings) {
    if (const std::optional<DeviceConstants> constants = TypedConstants(texts, settings)) {
        SetConstants(*constants);
    } else {
        DropFits(MissingConstantsMessage(texts, settings));
    }
}

void AnalysisSession::SetCommonRule(const RangeRule& rule) {
    commonRule = rule;
    for (AnalysedCurve& curve : curves) {
        if (!curve.ownRule) {
            MakeDue(curve, true);
        }
    }
}

void AnalysisSession::SetOwnRule(std::size_t index, const std::optional<RangeRule>& rule) {
    if (index < curves.size()) {
        curves[index].ownRule = rule;
        MakeDue(curves[index], true);
    }
}

void AnalysisSession::SetRule(const RangeRule& rule, bool own, const ConstantTexts& texts,
                              const NumberSettings& settings) {
    if (!HasData()) {
        throw EMeasuredDataError(kNoData);
    }
    if (rule.range) {
        const double low = std::min(rule.range->low, rule.range->high);
        const double high = std::max(rule.range->low, rule.range->high);
        const auto inside = std::count_if(Selected().points.begin(), Selected().points.end(),
                                          [&](const MeasuredPoint& point) {
                                              return point.voltage >= low && point.voltage <= high;
                                          });
        if (inside < 2) {
            throw EMeasuredDataError("範囲 " + NumberToText(low, settings) + " 〜 " +
                                     NumberToText(high, settings) + " V には選んだ曲線の測定点が " +
                                     std::to_string(inside) +
                                     " 点しかありません (2 点以上が必要です)。範囲は元のままです");
        }
    }
    SetConstants(ReadConstants(texts, settings));
    if (own) {
        SetOwnRule(selected, rule);
    } else {
        SetCommonRule(rule);
    }
}

void AnalysisSession::KeepOwnRule(bool own) {
    if (!HasData()) {
        return;
    }
    const std::optional<RangeRule> rule = RuleOf(Selected());
    if (own && rule) {
        SetOwnRule(selected, rule);
    } else if (!own) {
        SetOwnRule(selected, std::nullopt);
    }
}

std::optional<RangeRule> AnalysisSession::RuleOf(const AnalysedCurve& curve) const {
    return curve.ownRule ? curve.ownRule : commonRule;
}

void AnalysisSession::SetProfileWindow(int window) {
    CheckProfileWindow(window);
    if (window == profileWindow) {
        return;
    }
    profileWindow = window;
    for (AnalysedCurve& curve : curves) {
        const bool fitDue = curve.fitDue;
        MakeDue(curve, false);
        curve.fitDue = fitDue;
    }
}

VoltageRange AnalysisSession::SnapToPoints(double low, double high) const {
    if (low > high) {
        std::swap(low, high);
    }
    std::optional<VoltageRange> snapped;
    if (HasData()) {
        for (const MeasuredPoint& point : Selected().points) {
            if (point.voltage >= low && point.voltage <= high) {
                Include(snapped, point.voltage);
            }
        }
    }
    return snapped ? *snapped : VoltageRange{low, high};
}

std::vector<CurveJob> AnalysisSession::PendingJobs() const {
    std::vector<CurveJob> jobs;
    for (const AnalysedCurve& curve : curves) {
        if (!curve.fitDue && !curve.profileDue) {
            continue;
        }
        CurveJob job;
        job.id = curve.id;
        job.revision = curve.revision;
        job.points = curve.points;
        job.density = HasArea(curve);
        job.constants = {permittivity, job.density ? curve.areaMm2 : kAreaForPotentialOnly};
        if (curve.fitDue) {
            job.rule = RuleOf(curve);
        }
        job.profile = curve.profileDue;
        job.window = profileWindow;
        job.slope = curve.polarity
                        ? std::optional(SlopeOfPolarity(*curve.polarity, curve.convention))
                        : std::nullopt;
        job.profileSlope = job.slope   ? *job.slope
                           : curve.fit ? curve.fit->slope
                                       : OverallSlope(curve.points);
        jobs.push_back(std::move(job));
    }
    return jobs;
}

bool AnalysisSession::Accept(const CurveOutcome& outcome) {
    AnalysedCurve* curve = Find(outcome.id);
    if (!curve || curve->revision != outcome.revision) {
        return false;
    }
    if (outcome.fitted && curve->fitDue) {
        curve->fit = outcome.fit;
        curve->fitError = outcome.fitError;
        curve->fitConstants = outcome.fitConstants;
        curve->fitDue = false;
    }
    if (outcome.profiled && curve->profileDue) {
        curve->profile = outcome.profile;
        curve->profileError = outcome.profileError;
        curve->profileDue = false;
    }
    return true;
}

void AnalysisSession::AnalysePending() {
    for (const CurveJob& job : PendingJobs()) {
        Accept(RunCurveJob(job));
    }
}

bool AnalysisSession::Busy() const {
    return std::any_of(curves.begin(), curves.end(),
                       [](const AnalysedCurve& curve) { return curve.fitDue || curve.profileDue; });
}

std::vector<std::string> AnalysisSession::Warnings(std::size_t index,
                                                   const NumberSettings& settings) const {
    if (index >= curves.size()) {
        return {};
    }
    const AnalysedCurve& curve = curves[index];
    std::vector<std::string> warnings = curve.importNotes;
    for (std::string& warning : DataWarnings(curve.converted, curve.leftOut, settings)) {
        warnings.push_back(std::move(warning));
    }
    if (!HasArea(curve)) {
        warnings.push_back(kNoArea);
    }
    warnings.insert(warnings.end(), curve.prepared.notes.begin(), curve.prepared.notes.end());
    for (std::string& warning :
         FitOutcomeWarnings(curve.fit, curve.fitError, HasArea(curve), settings)) {
        warnings.push_back(std::move(warning));
    }
    return warnings;
}

std::vector<std::string> AnalysisSession::Warnings(const NumberSettings& settings) const {
    return Warnings(selected, settings);
}

std::vector<ResultRow> AnalysisSession::Results(const NumberSettings& settings) const {
    std::vector<ResultRow> rows;
    rows.reserve(curves.size());
    for (std::size_t index = 0; index < curves.size(); ++index) {
        ResultRow row;
        row.curve = index;
        row.values = ResultOf(index, settings);
        row.pending = curves[index].fitDue;
        rows.push_back(std::move(row));
    }
    return rows;
}

CurveResult AnalysisSession::ResultOf(std::size_t index, const NumberSettings& settings) const {
    const AnalysedCurve& curve = curves.at(index);
    const MottSchottkyFit* fit = curve.fit ? &*curve.fit : nullptr;
    CurveResult result =
        MakeCurveResult(curve.source, curve.measured, fit,
                        {HasArea(curve) ? std::optional(curve.areaMm2) : std::nullopt, permittivity,
                         curve.convention, curve.reference, curve.ph},
                        Warnings(index, settings));
    if (!curve.fitDue) {
        AddDeviceResults(result, curve.measured, fit, curve.points,
                         curve.prepared.withLosses ? std::optional(curve.prepared.lossyPoints)
                                                   : std::nullopt,
                         {permittivity, HasArea(curve) ? curve.areaMm2 : kAreaForPotentialOnly},
                         HasArea(curve), curve.convention, device);
    }
    return result;
}

std::vector<ResultRow> AnalysisSession::ShownResults(const NumberSettings& settings) const {
    std::vector<ResultRow> rows = Results(settings);
    SortResults(rows, order);
    return rows;
}

std::optional<FitTrend> AnalysisSession::Trend() const {
    std::vector<ResultRow> shown = Results({});
    std::erase_if(shown, [this](const ResultRow& row) { return !curves.at(row.curve).visible; });
    return TrendOf(shown);
}

std::optional<VoltageRange> AnalysisSession::MeasuredRange() const {
    const bool anyShown = std::any_of(curves.begin(), curves.end(),
                                      [](const AnalysedCurve& curve) { return curve.visible; });
    std::optional<VoltageRange> range;
    for (const AnalysedCurve& curve : curves) {
        if (anyShown && !curve.visible) {
            continue;
        }
        for (const MeasuredPoint& point : curve.points) {
            Include(range, point.voltage);
        }
    }
    return range;
}

void AnalysisSession::SetModel(const ParameterTexts& texts, const NumberSettings& settings,
                               std::optional<VoltageRange> typed) {
    const std::optional<VoltageRange> range = typed ? typed : MeasuredRange();
    if (!range) {
        throw EMeasuredDataError("モデルの範囲を入力するか、" + kNoData);
    }
    model = ModelOfMainWindow(texts, settings, *range);
}

std::string AnalysisSession::ReportCsv() const {
    const AnalysedCurve& curve = Selected();
    return FitReportCsv(DescriptionOf(curve), curve.fit.value(), curve.fitConstants,
                        curve.converted, curve.profile ? &*curve.profile : nullptr);
}

ApplyPlan AnalysisSession::PlanApply(const ParameterTexts& mainWindow,
                                     const NumberSettings& settings) const {
    const AnalysedCurve& curve = Selected();
    if (curve.fit && !HasArea(curve)) {
        throw EMeasuredDataError(
            "S がないため N_D を主画面に反映できません: 電極面積 S を入力してください");
    }
    const AppliedParameterTexts applied =
        AppliedParameterTextsFor(curve.fit.value().values, settings);
    ApplyPlan plan;
    plan.polarity = PolarityOfSlope(curve.fit->slope, curve.convention);
    plan.texts = mainWindow;
    plan.texts.donorDensity = applied.donorDensityMantissa;
    plan.texts.densityExponent = applied.donorDensityExponent;
    plan.texts.diffusionPotential = applied.diffusionPotential;
    const std::optional<double> permittivityOfMain = NumberOf(mainWindow.permittivity, settings);
    const std::optional<double> area = NumberOf(mainWindow.electrodeArea, settings);
    plan.constantsDiffer = permittivityOfMain != curve.fitConstants.relativePermittivity ||
                           area != curve.fitConstants.areaMm2;
    if (plan.constantsDiffer) {
        const AppliedConstantTexts constantTexts =
            AppliedConstantTextsFor(curve.fitConstants, settings);
        plan.texts.permittivity = constantTexts.permittivity;
        plan.texts.electrodeArea = constantTexts.electrodeArea;
    }
    return plan;
}
