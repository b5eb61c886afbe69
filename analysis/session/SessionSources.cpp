#include "analysis/session/SessionSources.h"

#include "analysis/measured/MeasuredDataError.h"
#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/session/SessionFile.h"

#include <algorithm>

std::vector<SourceCheck> CheckSources(const SessionData& session) {
    std::vector<SourceCheck> checks;
    for (const SourceFile& source : session.sources) {
        if (source.path.empty() || !source.fingerprint) {
            continue;
        }
        SourceCheck check{source.id, SourceState::Unchanged, {}};
        try {
            if (SourceFingerprintOf(ReadMeasuredFileBytes(source.path)) != *source.fingerprint) {
                check.state = SourceState::Changed;
            }
        } catch (const EMeasuredDataError& failure) {
            check.state = SourceState::Missing;
            check.reason = failure.Message();
        }
        checks.push_back(std::move(check));
    }
    return checks;
}

MeasuredImport ReimportSource(const SourceFile& source, std::string_view bytes) {
    std::vector<MeasuredImport> imports = ReadImports(bytes, source.name);
    const auto found =
        std::find_if(imports.begin(), imports.end(), [&source](const MeasuredImport& import) {
            return import.sheet == source.sheet;
        });
    if (found == imports.end()) {
        throw EMeasuredDataError("「" + source.name + "」にシート「" + source.sheet +
                                 "」がありません");
    }
    // A text is read with the separator and decimal mark the user confirmed; a sheet has its own.
    MeasuredImport import = source.sheet.empty()
                                ? ReadImport(bytes, source.name, source.choices.format)
                                : std::move(*found);
    const ColumnChoice& columns = source.choices.columns;
    const std::size_t count = import.table.columnCount;
    if (columns.voltage >= count || columns.capacitance >= count ||
        (columns.frequency && *columns.frequency >= count) ||
        (columns.temperature && *columns.temperature >= count)) {
        throw EMeasuredDataError("「" + source.name + "」には読み込んだときの列がもうありません");
    }
    import.columns = columns;
    import.units = source.choices.units;
    import.areaMm2 = source.choices.areaMm2;
    import.frequencyHz = source.choices.frequencyHz;
    import.temperatureK = source.choices.temperatureK;
    import.convention = source.choices.convention;
    import.reference = source.choices.reference;
    import.ph = source.choices.ph;
    import.polarity = source.choices.polarity;
    return import;
}

namespace {

std::vector<SavedCurve> CurvesOfImport(const std::vector<SavedCurve>& old, int source,
                                       const MeasuredImport& import, double area, int& nextStyle) {
    SweepSplit split = CurvesToAnalyse(import);
    const std::vector<std::string> notes = ImportNotes(import, split);
    std::vector<SavedCurve> made;
    for (MeasuredCurve& measured : split.curves) {
        SavedCurve curve;
        curve.source = source;
        curve.style = nextStyle;
        const auto same = std::find_if(old.begin(), old.end(), [&](const SavedCurve& kept) {
            return kept.source == source && kept.measured.name == measured.name;
        });
        if (same != old.end()) {
            curve.style = same->style;
            curve.visible = same->visible;
            curve.ownRule = same->ownRule;
            curve.colourShare = same->colourShare;
        } else {
            ++nextStyle;
        }
        curve.severalInFile = split.curves.size() > 1 || !import.sheet.empty();
        curve.measured = std::move(measured);
        curve.scale = import.units.capacitance;
        curve.areaMm2 = area;
        curve.importNotes = notes;
        curve.convention = import.convention;
        curve.reference = import.reference;
        curve.ph = import.ph;
        curve.polarity = same != old.end() ? same->polarity : import.polarity;
        made.push_back(std::move(curve));
    }
    return made;
}

} // namespace

SessionData WithReimport(const SessionData& session, int source, const MeasuredImport& import,
                         const SourceFingerprint& fingerprint) {
    SessionData changed = session;
    const auto first =
        std::find_if(session.curves.begin(), session.curves.end(),
                     [source](const SavedCurve& curve) { return curve.source == source; });
    const double area = import.areaMm2                  ? *import.areaMm2
                        : first != session.curves.end() ? first->areaMm2
                                                        : session.defaultAreaMm2;
    int nextStyle = 0;
    for (const SavedCurve& curve : session.curves) {
        nextStyle = std::max(nextStyle, curve.style + 1);
    }
    std::vector<SavedCurve> made = CurvesOfImport(session.curves, source, import, area, nextStyle);
    // The new curves stand where the source's first stood, else after the others.
    const auto at = static_cast<std::size_t>(first - session.curves.begin());
    changed.curves.clear();
    for (std::size_t index = 0; index <= session.curves.size(); ++index) {
        if (index == at) {
            changed.curves.insert(changed.curves.end(), made.begin(), made.end());
        }
        if (index < session.curves.size() && session.curves[index].source != source) {
            changed.curves.push_back(session.curves[index]);
        }
    }
    for (SourceFile& file : changed.sources) {
        if (file.id == source) {
            file.fingerprint = fingerprint;
        }
    }
    changed.selected = std::min(changed.selected, changed.curves.size() - 1);
    return changed;
}
