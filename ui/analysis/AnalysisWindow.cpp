#include "ui/analysis/AnalysisWindow.h"

#include "calculation/JunctionView.h"
#include "calculation/analysis/AnalysisErrors.h"
#include "calculation/analysis/AppliedParameters.h"
#include "calculation/analysis/FitReport.h"
#include "calculation/analysis/MeasuredUnits.h"
#include "calculation/analysis/ResultTexts.h"
#include "platform/NumberToText.h"
#include "platform/TextToNumber.h"
#include "ui/ExceptionDisplay.h"
#include "ui/UserDialogs.h"
#include "ui/analysis/AnalysisFiles.h"
#include "ui/analysis/RangeSelection.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

namespace {

const QString kNoValue = QStringLiteral("—");
const QString kChooseRange = QStringLiteral("範囲を決めて「当てはめ」か「自動」を押してください");
const QString kCsvSuffix = QStringLiteral("csv");

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

std::string TextOf(const QLineEdit* field) {
    return field->text().toStdString();
}

// The entries of UnitBox and BasisBox, in the order of the layout.
constexpr CapacitanceUnit kUnits[] = {CapacitanceUnit::Farad, CapacitanceUnit::Microfarad,
                                      CapacitanceUnit::Nanofarad, CapacitanceUnit::Picofarad};
constexpr CapacitanceBasis kBases[] = {CapacitanceBasis::PerDevice,
                                       CapacitanceBasis::PerSquareCentimetre};

std::vector<FileTypeFilter> MeasuredFileTypes() {
    return {{QStringLiteral("測定データ (*.csv *.tsv *.txt *.dat)"),
             {"*.csv", "*.tsv", "*.txt", "*.dat"}},
            {QStringLiteral("すべてのファイル (*)"), {"*"}}};
}

std::vector<FileTypeFilter> ReportFileTypes() {
    return {{QStringLiteral("CSV ファイル (*.csv)"), {"*.csv"}},
            {QStringLiteral("すべてのファイル (*)"), {"*"}}};
}

QString DataStatus(const QString& source, std::size_t count, const MeasuredTable& table,
                   bool skipped) {
    QString status = QStringLiteral("%1: %2 点").arg(source).arg(count);
    if (table.header) {
        status += QStringLiteral("\n見出し行: %1").arg(Text(*table.header));
    }
    if (skipped) {
        status += QStringLiteral("\n飛ばした行: %1 行").arg(table.rejected.size());
    }
    return status;
}

} // namespace

AnalysisWindow::AnalysisWindow(const MainWindowLink& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), link(mainWindow) {
    setupUi(this);
    plots = std::make_unique<AnalysisPlots>(CvChart, InvC2Chart, ResidualChart);
    rangeSelection = new RangeSelection(InvC2Chart);
    RejectedRowsPanel->hide();
    ApplyButton->setEnabled(false);
    ExportButton->setEnabled(false);
    Bind(ImportFileButton, &AnalysisWindow::ImportFile);
    Bind(PasteButton, &AnalysisWindow::PasteClipboard);
    Bind(SkipRowsButton, &AnalysisWindow::SkipRejectedRows);
    Bind(CancelImportButton, &AnalysisWindow::CancelImport);
    Bind(FitButton, &AnalysisWindow::FitTypedRange);
    Bind(AutoButton, &AnalysisWindow::FitAutomatically);
    Bind(ApplyButton, &AnalysisWindow::ApplyToMainWindow);
    Bind(ExportButton, &AnalysisWindow::ExportFit);
    for (QComboBox* box : {UnitBox, BasisBox}) {
        connect(box, &QComboBox::activated, this, [this] { Run(&AnalysisWindow::ConvertPoints); });
    }
    for (QLineEdit* field : {PermittivityEdit, AreaEdit}) {
        connect(field, &QLineEdit::textEdited, this, &AnalysisWindow::ConstantsEdited);
    }
    connect(AreaEdit, &QLineEdit::editingFinished, this, [this] {
        if (PerSquareCentimetre()) {
            Run(&AnalysisWindow::ConvertPoints);
        }
    });
    connect(rangeSelection, &RangeSelection::RangeDragged, this, &AnalysisWindow::FitDraggedRange);
}

AnalysisWindow::~AnalysisWindow() = default;

void AnalysisWindow::Bind(QPushButton* button, Handler handler) {
    connect(button, &QPushButton::clicked, this, [this, handler] { Run(handler); });
}

void AnalysisWindow::Run(Handler handler) {
    try {
        (this->*handler)();
    } catch (const Exception& failure) {
        ShowException(*link.dialogs, link.title, failure);
    }
}

const NumberSettings& AnalysisWindow::Settings() const {
    return link.view->Settings();
}

void AnalysisWindow::OpenFromMainWindow() {
    for (TChart* chart : {CvChart, InvC2Chart, ResidualChart}) {
        chart->SetNumberSettings(Settings());
    }
    show();
    raise();
    activateWindow();
    Run(&AnalysisWindow::TakeMainWindowConstants);
}

// Field by field, as the main window reads them: the first that is no number ends it.
void AnalysisWindow::TakeMainWindowConstants() {
    const ParameterTexts texts = link.view->InputTexts();
    TakeConstant(texts.permittivity, PermittivityEdit);
    TakeConstant(texts.electrodeArea, AreaEdit);
}

// A new constant makes the fit stale; a new S also changes a C given per cm².
void AnalysisWindow::TakeConstant(const std::string& text, QLineEdit* field) {
    TextToNumber(text, Settings());
    if (field->text() == Text(text)) {
        return;
    }
    field->setText(Text(text));
    ConstantsEdited();
    if (field == AreaEdit && PerSquareCentimetre()) {
        ConvertPoints();
    }
}

bool AnalysisWindow::PerSquareCentimetre() const {
    return kBases[BasisBox->currentIndex()] == CapacitanceBasis::PerSquareCentimetre;
}

void AnalysisWindow::ImportFile() {
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.filters = MeasuredFileTypes();
    const std::optional<FileDialogChoice> choice = link.dialogs->ChooseFile(request);
    if (!choice) {
        return;
    }
    Take(ReadMeasuredText(ReadMeasuredFile(choice->fileName), Settings()),
         QFileInfo(choice->fileName).fileName());
}

void AnalysisWindow::PasteClipboard() {
    Take(ReadMeasuredText(QGuiApplication::clipboard()->text().toStdString(), Settings()),
         QStringLiteral("クリップボード"));
}

// Rows that are not two numbers wait for the user's word; nothing is skipped unasked.
void AnalysisWindow::Take(MeasuredTable table, const QString& source) {
    if (table.rejected.empty()) {
        RejectedRowsPanel->hide();
        pendingTable.reset();
        Accept(std::move(table), source);
        return;
    }
    RejectedRowsLabel->setText(Text(RejectedRowsMessage(table.rejected)));
    RejectedRowsPanel->show();
    pendingTable = std::move(table);
    pendingSource = source;
}

void AnalysisWindow::SkipRejectedRows() {
    RejectedRowsPanel->hide();
    if (pendingTable) {
        MeasuredTable table = std::move(*pendingTable);
        pendingTable.reset();
        Accept(std::move(table), pendingSource);
    }
}

void AnalysisWindow::CancelImport() {
    RejectedRowsPanel->hide();
    pendingTable.reset();
}

// Nothing changes when the rows cannot be converted (no rows, a per-cm² C without S).
void AnalysisWindow::Accept(MeasuredTable table, const QString& source) {
    std::vector<MeasuredPoint> converted = Converted(table.rows);
    rows = std::move(table.rows);
    points = std::move(converted);
    ClearFit(kChooseRange);
    const auto [lowest, highest] = std::minmax_element(
        rows.begin(), rows.end(),
        [](const MeasuredRow& a, const MeasuredRow& b) { return a.voltage < b.voltage; });
    LowEdit->setText(Text(NumberToText(lowest->voltage, Settings())));
    HighEdit->setText(Text(NumberToText(highest->voltage, Settings())));
    DataStatusLabel->setText(DataStatus(source, rows.size(), table, !table.rejected.empty()));
}

// The rows in F per device by the chosen unit.
std::vector<MeasuredPoint> AnalysisWindow::Converted(const std::vector<MeasuredRow>& from) const {
    const double area = PerSquareCentimetre() ? TextToNumber(TextOf(AreaEdit), Settings()) : 0.0;
    return ToMeasuredPoints(from, kUnits[UnitBox->currentIndex()], kBases[BasisBox->currentIndex()],
                            area);
}

// After a change of unit or S; the fit goes with the old points.
void AnalysisWindow::ConvertPoints() {
    if (rows.empty()) {
        return;
    }
    points = Converted(rows);
    ClearFit(kChooseRange);
}

void AnalysisWindow::ConstantsEdited() {
    if (fit) {
        ClearFit(QStringLiteral("定数が変わりました。もう一度当てはめてください"));
    }
}

DeviceConstants AnalysisWindow::ReadConstants() const {
    return {TextToNumber(TextOf(PermittivityEdit), Settings()),
            TextToNumber(TextOf(AreaEdit), Settings())};
}

void AnalysisWindow::FitTypedRange() {
    FitWith([this](const DeviceConstants& constants) {
        const VoltageRange range{TextToNumber(TextOf(LowEdit), Settings()),
                                 TextToNumber(TextOf(HighEdit), Settings())};
        return FitMottSchottky(points, range, constants);
    });
}

void AnalysisWindow::FitAutomatically() {
    FitWith([this](const DeviceConstants& constants) {
        MottSchottkyFit automatic = FitAutomaticRange(points, constants);
        LowEdit->setText(Text(NumberToText(automatic.range.low, Settings())));
        HighEdit->setText(Text(NumberToText(automatic.range.high, Settings())));
        return automatic;
    });
}

// The dragged range is taken to the measured points inside it, so the fields show their
// voltages exactly.
void AnalysisWindow::FitDraggedRange(double low, double high) {
    double first = high;
    double last = low;
    for (const MeasuredPoint& point : points) {
        if (point.voltage >= low && point.voltage <= high) {
            first = std::min(first, point.voltage);
            last = std::max(last, point.voltage);
        }
    }
    LowEdit->setText(Text(NumberToText(first <= last ? first : low, Settings())));
    HighEdit->setText(Text(NumberToText(first <= last ? last : high, Settings())));
    FitTypedRange();
}

// A fit that cannot be made shows why in place of the numbers.
void AnalysisWindow::FitWith(const std::function<MottSchottkyFit(const DeviceConstants&)>& fitter) {
    if (points.empty()) {
        ClearFit(QStringLiteral("先に測定データを読み込んでください"));
        return;
    }
    try {
        const DeviceConstants constants = ReadConstants();
        fit = fitter(constants);
        fitConstants = constants;
    } catch (const Exception& failure) {
        ClearFit(Text(failure.Message()));
        return;
    }
    const auto error = [this](double JunctionValues::*value) -> std::optional<double> {
        if (!fit->standardErrors) {
            return std::nullopt;
        }
        return *fit->standardErrors.*value;
    };
    DensityResult->setText(Text(ValueWithErrorText(
        fit->values.donorDensity, error(&JunctionValues::donorDensity), Settings())));
    PotentialResult->setText(Text(ValueWithErrorText(
        fit->values.diffusionPotential, error(&JunctionValues::diffusionPotential), Settings())));
    RSquaredResult->setText(Text(RSquaredText(fit->rSquared, Settings())));
    CountResult->setText(QString::number(fit->pointCount));
    FitMessageLabel->setText(fit->standardErrors
                                 ? QStringLiteral("%1 〜 %2 V の点に当てはめました (± は標準誤差)")
                                       .arg(Text(NumberToText(fit->range.low, Settings())),
                                            Text(NumberToText(fit->range.high, Settings())))
                                 : QStringLiteral("2点の当てはめには標準誤差がありません"));
    ApplyButton->setEnabled(true);
    ExportButton->setEnabled(true);
    plots->Show(points, &*fit, fitConstants);
    rangeSelection->SetRange(fit->range);
}

void AnalysisWindow::ClearFit(const QString& message) {
    fit.reset();
    for (QLabel* result : {DensityResult, PotentialResult, RSquaredResult, CountResult}) {
        result->setText(kNoValue);
    }
    FitMessageLabel->setText(message);
    ApplyButton->setEnabled(false);
    ExportButton->setEnabled(false);
    plots->Show(points, nullptr, {});
    rangeSelection->SetRange(std::nullopt);
}

void AnalysisWindow::ApplyToMainWindow() {
    if (!fit) {
        return;
    }
    const AppliedParameterTexts applied = AppliedParameterTextsFor(fit->values, Settings());
    ParameterTexts texts = link.view->InputTexts();
    texts.donorDensity = applied.donorDensityMantissa;
    texts.densityExponent = applied.donorDensityExponent;
    texts.diffusionPotential = applied.diffusionPotential;
    link.view->SetInputTexts(texts);
    FitMessageLabel->setText(
        QStringLiteral(
            "ドナー密度 %1 × 10^%2 cm⁻³ と拡散電位 %3 V をメインウィンドウに反映しました")
            .arg(Text(applied.donorDensityMantissa), Text(applied.donorDensityExponent),
                 Text(applied.diffusionPotential)));
}

void AnalysisWindow::ExportFit() {
    if (!fit) {
        return;
    }
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.filters = ReportFileTypes();
    request.folder = exportFolder;
    const std::optional<FileDialogChoice> choice = link.dialogs->ChooseFile(request);
    if (!choice) {
        return;
    }
    QString fileName = choice->fileName;
    if (choice->filter == 0 && QFileInfo(fileName).suffix().isEmpty()) {
        fileName += "." + kCsvSuffix;
    }
    WriteFitReport(fileName, FitReportCsv(*fit, fitConstants, points));
    exportFolder = QFileInfo(fileName).absolutePath();
    FitMessageLabel->setText(
        QStringLiteral("「%1」に書き出しました").arg(QFileInfo(fileName).fileName()));
}
