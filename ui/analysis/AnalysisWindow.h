#pragma once

// The window "測定データの解析": a measured C–V curve imported from a file or the clipboard, the
// Mott–Schottky fit over a typed, dragged or automatic range with its errors, the model beside
// the measurement, "パラメータに反映" into the main window and the export of the fit as CSV.

#include "ui_AnalysisWindow.h"

#include "calculation/analysis/MeasuredData.h"
#include "calculation/analysis/MeasuredTextReader.h"
#include "calculation/analysis/MottSchottkyFit.h"
#include "ui/MainWindowLink.h"
#include "ui/analysis/AnalysisPlots.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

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

private:
    using Handler = void (AnalysisWindow::*)();
    void Bind(QPushButton* button, Handler handler);
    // An Exception goes to the exception display and the window goes on.
    void Run(Handler handler);

    void TakeMainWindowConstants();
    void TakeConstant(const std::string& text, QLineEdit* field);
    bool PerSquareCentimetre() const;
    void ImportFile();
    void PasteClipboard();
    void Take(MeasuredTable table, const QString& source);
    void SkipRejectedRows();
    void CancelImport();
    void Accept(MeasuredTable table, const QString& source);
    std::vector<MeasuredPoint> Converted(const std::vector<MeasuredRow>& from) const;
    void ConvertPoints();
    void ConstantsEdited();

    void FitTypedRange();
    void FitAutomatically();
    void FitDraggedRange(double low, double high);
    void FitWith(const std::function<MottSchottkyFit(const DeviceConstants&)>& fitter);
    void ClearFit(const QString& message);
    void ApplyToMainWindow();
    void ExportFit();

    DeviceConstants ReadConstants() const;
    const NumberSettings& Settings() const;

    MainWindowLink link;
    std::unique_ptr<AnalysisPlots> plots;
    RangeSelection* rangeSelection;

    std::optional<MeasuredTable> pendingTable; // waits for the user's word on rejected rows
    QString pendingSource;
    std::vector<MeasuredRow> rows;
    std::vector<MeasuredPoint> points;
    std::optional<MottSchottkyFit> fit;
    DeviceConstants fitConstants;
    QString exportFolder;
};
