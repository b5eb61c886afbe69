#pragma once

// The window "測定データの解析": measured C–V curves imported from files (several at once, or
// dropped on the window) or the clipboard through the import dialog; each curve shown in its
// colour, hidden or removed; the Mott–Schottky fit of every curve under one range rule (typed,
// dragged or 自動) or a curve's own; the results table; the doping profiles; N_D and V_d against
// T or f; the main window's model beside the measurement; "パラメータに反映" into the main window
// and the exports; the whole analysis saved to a session file and opened again. The rules live in
// AnalysisSession; the window shows it and forwards what the user does. Fits under 自動 and
// profiles run on other threads (AnalysisWork), so the window answers while they are computed.

#include "analysis/AnalysisReport.h"
#include "analysis/AnalysisSession.h"
#include "analysis/SessionHistory.h"
#include "analysis/session/SessionData.h"
#include "ui/MainWindowLink.h"
#include "ui/UserDialogs.h"
#include "ui/analysis/AnalysisPlots.h"
#include "ui/analysis/AnalysisWindowForm.h"
#include "ui/analysis/ImportDialog.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AdmittanceTab;
class ChartContextMenu;
class AnalysisWork;
class QPushButton;
class RangeSelection;
class ResultsOrderProxy;
class ResultsTableModel;
struct FileImport;
struct NumberSettings;

class AnalysisWindow : public QWidget, public AnalysisWindowForm {
    Q_OBJECT

public:
    AnalysisWindow(const MainWindowLink& link, QWidget* parent);
    ~AnalysisWindow() override;

    // Takes ε_r and S from the main window's Edit2 and Edit5 (TextToNumber; a failure is shown
    // and leaves the field here as it was) and shows the window in front, the first time sized
    // to the screen's free area.
    void OpenFromMainWindow();

    // Reads the files: one through the import dialog, several at once as they are.
    void ImportFiles(const QStringList& fileNames);
    // Reads the files, even one, as the import dialog would propose each (the command line's).
    void ImportAsProposed(const QStringList& fileNames);

    // The import dialog while it is open (tests answer it), else null.
    ImportDialog* OpenImport() const { return importDialog; }

    const AnalysisSession& Session() const { return session; }
    // The session as 解析を保存 writes it: the analysis, the plots' zoom and what they show.
    SessionData SavedSession() const;
    // A saved session in place of the analysis (raises, and keeps the analysis, when it cannot
    // be taken); its files checked: a changed one is offered to be read again, a missing one
    // named.
    void OpenSession(const SessionData& saved);
    // Whether the analysis may go (the program quits, another session opens): yes when it is
    // as it was saved or opened, or has no curve; else the user is asked 保存 (then yes once it
    // is saved), 保存しない (yes) or キャンセル (no).
    bool MayDiscard();
    // The session file last saved or opened, absolute; empty while there is none.
    const QString& SessionFile() const { return sessionFile; }
    // The tab アドミッタンス, which reads C–f files of its own.
    AdmittanceTab* Admittance() const { return admittanceTab; }
    // Whether fits or profiles are being computed.
    bool Working() const;

signals:
    // The session has nothing left to compute.
    void AnalysisSettled();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    using Handler = void (AnalysisWindow::*)();
    void Bind(QPushButton* button, Handler handler);
    // An Exception goes to the exception display and the window goes on.
    void Run(Handler handler);
    void Run(const std::function<void()>& action);

    void SetUpPlots();
    void SetUpAdmittanceTab();
    void ConnectButtons();
    void ConnectControls();
    void ConnectWork();
    void SizeToScreen();
    void TakeMainWindowConstants();
    void TakeConstant(const std::string& text, QLineEdit* field);
    void ImportFile();
    void PasteClipboard();
    void Propose(std::string bytes, const std::string& source);
    void ShowImportDialog(std::string bytes, MeasuredImport proposed);
    void LoadConfirmed();
    void AddFiles(const std::vector<FileImport>& imports);
    void ScaleChosen();
    void CurveChosen();
    void CurveChecked(int row, bool shown);
    void RemoveCurve();
    void RemoveAll();
    // The session as it was before the last change (Undo) or after it (Redo).
    void Restore(std::optional<AnalysisSession> restored);
    void ConnectKeys();
    void ConstantsEdited();
    void DeviceEdited();
    void PermittivityChosen(double permittivity);
    ConstantTexts ConstantFields() const;
    void ShowArea(double areaMm2);
    void TakeFieldConstants();

    void FitTypedRange();
    void FitAutomatically();
    void FitDraggedRange(double low, double high);
    void SetRule(const RangeRule& rule);
    void OwnRangeToggled(bool own);
    void ProfileWindowChosen();
    void ShowMainModel();
    void HideMainModel();

    // After every change: the due work is started and everything shown again.
    void Changed();
    void Outcome(const CurveOutcome& outcome);
    void ShowAll();
    void ShowCurveList();
    void ShowSelected();
    void ShowSelectedData(const AnalysedCurve& curve);
    void ShowSelectedFields(const AnalysedCurve& curve);
    void ShowFit(const AnalysedCurve& curve);
    void ClearFit(const QString& message);
    void ShowWarnings();
    void ShowTable();
    PlotOptions PlotOptionsChosen();
    void ShowPlots();
    // Every plot back to its automatic view, and no session file: what they showed has gone.
    void ForgetViewsAndFile();
    void ResultChosen();
    void CopyResults();
    void ExportResults();

    void ApplyToMainWindow();
    void ApplyEverything();
    void ExportFit();
    std::optional<QString> ChooseCsvFile();

    const NumberSettings& Settings() const;

    // Session files (AnalysisWindowSession.cpp).
    void ConnectSessionCommands();
    std::optional<QString> ChooseSessionFile(FileDialogMode mode);
    bool Unsaved() const;
    bool SaveSession();
    bool SaveSessionAs();
    void WriteSessionTo(const QString& fileName);
    void SetSessionFile(const QString& fileName);
    void OpenSessionFile();
    void ShowSession(const SessionData& saved);
    std::string NameOfSource(int source) const;
    void OfferNextReimport();
    void KeepSavedPoints();
    void ReimportChangedSource();

    // The report (AnalysisWindowReport.cpp).
    void ConnectReportCommands();
    AnalysisReport Report() const;
    void ExportReport();
    void PrintReport();

    MainWindowLink link;
    AnalysisSession session;
    SessionHistory history; // of removing curves, rules and constants: Ctrl+Z, Ctrl+Shift+Z
    std::unique_ptr<AnalysisPlots> plots;
    std::vector<std::pair<TChart*, ChartContextMenu*>> chartMenus;
    RangeSelection* rangeSelection;
    ResultsTableModel* results;
    ResultsOrderProxy* resultsOrder;
    AnalysisWork* work;
    AdmittanceTab* admittanceTab;
    QTimer showTimer; // gathers the outcomes that arrive together into one showing
    QPointer<ImportDialog> importDialog;
    std::optional<ApplyPlan> pendingApply; // waits for the user's word (NeedsConfirmation)
    QString importFolder;
    QString sessionFolder; // of the session files and reports
    QString sessionFile;
    std::string savedText;         // the session as last saved or opened, to tell what is unsaved
    ImportOrigin proposedOrigin;   // of the file the import dialog shows
    std::vector<int> sourceChecks; // the changed files of an opened session still to answer
    QString exportFolder;
    bool sized = false;
    // The selected curve and revision whose range the range fields show.
    std::optional<std::pair<int, int>> rangeShownFor;
    int areaShownFor = 0; // the curve whose S the S field was set to
    // Why the range last typed was refused, shown until the next rule or curve.
    QString ruleRefusal;
};
