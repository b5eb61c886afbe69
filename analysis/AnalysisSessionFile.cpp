// AnalysisSession to and from the plain values of a session file.

#include "analysis/AnalysisSession.h"

#include <algorithm>

SessionData AnalysisSession::Saved() const {
    SessionData saved;
    saved.permittivity = permittivity;
    saved.defaultAreaMm2 = defaultArea;
    saved.constantsKnown = constantsKnown;
    saved.commonRule = commonRule;
    saved.profileWindow = profileWindow;
    saved.selected = curves.empty() ? 0 : selected;
    saved.order = order;
    if (model) {
        saved.model = SavedModel{model->values, model->constants, model->range};
    }
    for (const SourceFile& source : sources) {
        if (std::any_of(curves.begin(), curves.end(), [&source](const AnalysedCurve& curve) {
                return curve.file == source.id;
            })) {
            saved.sources.push_back(source);
        }
    }
    for (const AnalysedCurve& curve : curves) {
        saved.curves.push_back({curve.file, curve.style, curve.visible, curve.severalInFile,
                                curve.measured, curve.scale, curve.areaMm2, curve.importNotes,
                                curve.ownRule, curve.convention, curve.reference, curve.ph,
                                curve.polarity, curve.colourShare});
    }
    return saved;
}

void AnalysisSession::Restore(const SessionData& saved) {
    AnalysisSession restored;
    // New identities: an outcome still on its way for a curve of this session is never taken.
    restored.nextId = nextId;
    restored.device = device; // the window's, which the file does not hold
    restored.permittivity = saved.permittivity;
    restored.defaultArea = saved.defaultAreaMm2;
    restored.constantsKnown = saved.constantsKnown;
    restored.commonRule = saved.commonRule;
    restored.profileWindow = saved.profileWindow;
    restored.order = saved.order;
    if (saved.model) {
        restored.model = ModelOf(saved.model->values, saved.model->constants, saved.model->range);
    }
    restored.sources = saved.sources;
    for (const SourceFile& source : saved.sources) {
        restored.nextFile = std::max(restored.nextFile, source.id + 1);
    }
    for (const SavedCurve& kept : saved.curves) {
        AnalysedCurve curve;
        curve.id = restored.nextId++;
        curve.style = kept.style;
        curve.file = kept.source;
        const auto source =
            std::find_if(saved.sources.begin(), saved.sources.end(),
                         [&kept](const SourceFile& file) { return file.id == kept.source; });
        curve.source = source == saved.sources.end() ? std::string() : source->name;
        if (source != saved.sources.end()) {
            curve.lossColumn = {source->choices.units.loss, source->choices.units.circuit};
        }
        curve.measured = kept.measured;
        curve.scale = kept.scale;
        curve.areaMm2 = kept.areaMm2;
        curve.visible = kept.visible;
        curve.severalInFile = kept.severalInFile;
        curve.importNotes = kept.importNotes;
        curve.ownRule = kept.ownRule;
        curve.convention = kept.convention;
        curve.reference = kept.reference;
        curve.ph = kept.ph;
        curve.polarity = kept.polarity;
        curve.colourShare = kept.colourShare;
        restored.Convert(curve);
        restored.nextStyle = std::max(restored.nextStyle, kept.style + 1);
        restored.MakeDue(curve, true);
        restored.curves.push_back(std::move(curve));
    }
    restored.selected = saved.selected < restored.curves.size() ? saved.selected : 0;
    *this = std::move(restored);
}
