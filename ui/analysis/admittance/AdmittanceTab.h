#pragma once

// The tab "アドミッタンス" of the analysis window: C–f files read (several at once), each curve
// shown in the colour of its temperature, hidden or removed; −f dC/df under one window with the
// peaks found, or placed, moved and removed by hand (the −f dC/df plot's context menu, the peak
// list and its Delete key); the Arrhenius plot of the levels with their lines; N_t(E) from a
// fitted C–V curve of the same device (chosen in the list, else the one whose file name matches),
// the bias of the C–f measurement and a level's ξ₀; the table of levels. The rules live in
// AdmittanceSession; the tab shows it and forwards what the user does.

#include "analysis/admittance/AdmittanceSession.h"
#include "platform/NumberSettings.h"
#include "ui/analysis/admittance/AdmittancePlots.h"
#include "ui/analysis/admittance/AdmittanceTabForm.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AnalysisSession;
class LevelTableModel;
class QMenu;
class UserDialogs;

// What the tab needs of its window: the dialogs and the caption of the exception display, and
// the user's number settings.
struct AdmittanceTabLink {
    UserDialogs* dialogs = nullptr;
    QString title;
    std::function<const NumberSettings&()> settings;
};

// A fitted C–V curve that N_t may rest on, with the file it came from for the match by name.
struct CvJunction {
    std::string file;
    DensityJunction junction;
};

// The fitted curves of the C–V analysis, in its order.
std::vector<CvJunction> JunctionsOf(const AnalysisSession& session);

class AdmittanceTab : public QWidget, public AdmittanceTabForm {
    Q_OBJECT

public:
    AdmittanceTab(const AdmittanceTabLink& link, QWidget* parent);

    // Reads each file as C–f; the files that cannot be read are named in one message.
    void ReadFiles(const QStringList& fileNames);
    // The C–V fits N_t may rest on; the window gives them whenever its fits change.
    void SetJunctions(std::vector<CvJunction> fitted);

    const AdmittanceSession& Session() const { return session; }

    // The peak entries of the −f dC/df plot's context menu at f, for the selected curve.
    void AddPeakEntries(QMenu* menu, double frequencyHz);

private:
    void Run(const std::function<void()>& action);
    void ChooseFiles();
    void RemoveCurve();
    void RemoveAll();
    void WindowChosen();
    void RemovePeak();
    void FindPeaksAgain();
    void JunctionChosen(int index);
    void BiasEdited();
    void LevelChosen(int index);
    void DerivativeMenu(QMenu* menu);
    void CopyLevels();
    void MatchJunction();

    void ShowAll();
    void ShowCurveList();
    void ShowCurveStatus();
    void ShowPeaks();
    void ShowDensityChoices();
    std::optional<std::size_t> SelectedCurve() const;

    AdmittanceTabLink link;
    AdmittanceSession session;
    std::unique_ptr<AdmittancePlots> plots;
    LevelTableModel* levelModel;
    std::vector<CvJunction> junctions;
    bool junctionChosenByUser = false;
    QString folder;
};
