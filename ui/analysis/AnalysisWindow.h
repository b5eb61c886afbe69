#pragma once

// The window "測定データの解析": measured C–V curves imported from a file or the clipboard
// through the import dialog, the Mott–Schottky fit of the chosen curve over a typed, dragged or
// automatic range with its errors and warnings, the model beside the measurement, "パラメータに
// 反映" into the main window and the export of the fit as CSV. The rules live in AnalysisSession;
// the window shows it and forwards what the user does.

#include "ui_AnalysisWindow.h"

#include "calculation/analysis/AnalysisSession.h"
#include "ui/MainWindowLink.h"
#include "ui/analysis/AnalysisPlots.h"
#include "ui/analysis/ImportDialog.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class RangeSelection;
struct NumberSettings;

class AnalysisWindow : public QWidget, public Ui::AnalysisWindow {
    Q_OBJECT

public:
    AnalysisWindow(const MainWindowLink& link, QWidget* parent);
    ~AnalysisWindow() override;

    // Takes ε_r and S from the main window's Edit2 and Edit5 (TextToNumber; a failure is shown
    // and leaves the field here as it was) and shows the window in front.
    void OpenFromMainWindow();

    // The import dialog while it is open (tests answer it), else null.
    ImportDialog* OpenImport() const { return importDialog; }

    const AnalysisSession& Session() const { return session; }

private:
    using Handler = void (AnalysisWindow::*)();
    void Bind(QPushButton* button, Handler handler);
    // An Exception goes to the exception display and the window goes on.
    void Run(Handler handler);
    void Run(const std::function<void()>& action);

    void TakeMainWindowConstants();
    void TakeConstant(const std::string& text, QLineEdit* field);
    void ImportFile();
    void PasteClipboard();
    void Propose(std::string bytes, const std::string& source);
    void LoadConfirmed();
    void ShowData();
    void ScaleChosen();
    void CurveChosen();
    void ConstantsEdited();

    void FitTypedRange();
    void FitAutomatically();
    void FitDraggedRange(double low, double high);
    void FitWith(const std::function<const MottSchottkyFit&()>& fitter);
    void ShowFit();
    void ClearFit(const QString& message);
    void ShowWarnings();
    void ApplyToMainWindow();
    void ApplyEverything();
    void ExportFit();

    std::optional<DeviceConstants> FieldConstants() const;
    const NumberSettings& Settings() const;

    MainWindowLink link;
    AnalysisSession session;
    std::unique_ptr<AnalysisPlots> plots;
    RangeSelection* rangeSelection;
    QPointer<ImportDialog> importDialog;
    std::optional<ParameterTexts> pendingApply; // waits for the user's word on ε_r and S
    QString exportFolder;
};
