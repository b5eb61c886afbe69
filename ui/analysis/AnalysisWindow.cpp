#include "ui/analysis/AnalysisWindow.h"

#include "calculation/JunctionView.h"
#include "calculation/analysis/AnalysisErrors.h"
#include "calculation/analysis/AutomaticRange.h"
#include "calculation/analysis/MeasuredFileInput.h"
#include "calculation/analysis/ResultTexts.h"
#include "files/FileErrors.h"
#include "files/FileReplacement.h"
#include "platform/NumberToText.h"
#include "platform/TextToNumber.h"
#include "ui/ChartContextMenu.h"
#include "ui/ExceptionDisplay.h"
#include "ui/UserDialogs.h"
#include "ui/analysis/ImportDialog.h"
#include "ui/analysis/RangeSelection.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>

namespace {

const QString kNoValue = QStringLiteral("—");
const QString kChooseRange = QStringLiteral("範囲を決めて「当てはめ」か「自動」を押してください");
const QString kStale = QStringLiteral("定数が変わりました。もう一度当てはめてください");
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

QString CurveTitle(const AnalysedCurve& curve) {
    return QStringLiteral("%1 (%2 点)").arg(Text(curve.measured.name)).arg(curve.points.size());
}

// Through the program's one writer; a failure names the file and the reason, as the import does.
void WriteFitReport(const QString& fileName, const std::string& content) {
    try {
        ReplaceFileContent(QFile::encodeName(fileName).toStdString(), content);
    } catch (const EFileError& failure) {
        throw Exception(QStringLiteral("ファイル「%1」に書き出せません: %2")
                            .arg(fileName, Text(failure.Reason()))
                            .toStdString());
    }
}

} // namespace

AnalysisWindow::AnalysisWindow(const MainWindowLink& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), link(mainWindow) {
    setupUi(this);
    plots = std::make_unique<AnalysisPlots>(CvChart, InvC2Chart, ResidualChart);
    new ChartContextMenu(*CvChart, QStringLiteral("V,C"), *link.dialogs, link.title);
    new ChartContextMenu(*InvC2Chart, QStringLiteral("V,1/C^2"), *link.dialogs, link.title);
    new ChartContextMenu(*ResidualChart, QStringLiteral("V,residual"), *link.dialogs, link.title);
    rangeSelection = new RangeSelection(InvC2Chart);
    ApplyConfirmPanel->hide();
    WarningLabel->hide();
    ApplyButton->setEnabled(false);
    ExportButton->setEnabled(false);
    CurveBox->setEnabled(false);
    AutomaticRuleLabel->setText(Text(kAutomaticRangeRule));
    ConstantsStatementLabel->setText(
        QStringLiteral("定数: q = 1.602176634 × 10⁻¹⁹ C、ε0 = 8.8541878128 × 10⁻¹² F/m"));
    Bind(ImportFileButton, &AnalysisWindow::ImportFile);
    Bind(PasteButton, &AnalysisWindow::PasteClipboard);
    Bind(FitButton, &AnalysisWindow::FitTypedRange);
    Bind(AutoButton, &AnalysisWindow::FitAutomatically);
    Bind(ApplyButton, &AnalysisWindow::ApplyToMainWindow);
    Bind(ApplyAllButton, &AnalysisWindow::ApplyEverything);
    Bind(ExportButton, &AnalysisWindow::ExportFit);
    connect(ApplyCancelButton, &QPushButton::clicked, this, [this] {
        pendingApply.reset();
        ApplyConfirmPanel->hide();
        FitMessageLabel->setText(QStringLiteral("メインウィンドウには何も反映しませんでした"));
    });
    for (QComboBox* box : {UnitBox, BasisBox}) {
        connect(box, &QComboBox::activated, this, [this] { Run(&AnalysisWindow::ScaleChosen); });
    }
    connect(CurveBox, &QComboBox::activated, this, [this] { Run(&AnalysisWindow::CurveChosen); });
    for (QLineEdit* field : {PermittivityEdit, AreaEdit}) {
        connect(field, &QLineEdit::textEdited, this, &AnalysisWindow::ConstantsEdited);
    }
    connect(rangeSelection, &RangeSelection::RangeDragged, this, &AnalysisWindow::FitDraggedRange);
}

AnalysisWindow::~AnalysisWindow() = default;

void AnalysisWindow::Bind(QPushButton* button, Handler handler) {
    connect(button, &QPushButton::clicked, this, [this, handler] { Run(handler); });
}

void AnalysisWindow::Run(Handler handler) {
    Run([this, handler] { (this->*handler)(); });
}

void AnalysisWindow::Run(const std::function<void()>& action) {
    try {
        action();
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

void AnalysisWindow::TakeConstant(const std::string& text, QLineEdit* field) {
    TextToNumber(text, Settings());
    if (field->text() == Text(text)) {
        return;
    }
    field->setText(Text(text));
    ConstantsEdited();
}

void AnalysisWindow::ImportFile() {
    FileDialogRequest request;
    request.mode = FileDialogMode::Open;
    request.filters = MeasuredFileTypes();
    const std::optional<FileDialogChoice> choice = link.dialogs->ChooseFile(request);
    if (!choice) {
        return;
    }
    Propose(ReadMeasuredFileBytes(QFile::encodeName(choice->fileName).toStdString()),
            QFileInfo(choice->fileName).fileName().toStdString());
}

void AnalysisWindow::PasteClipboard() {
    Propose(QGuiApplication::clipboard()->text().toStdString(), "クリップボード");
}

// Nothing is loaded until the user confirms the import; a failed reading changes nothing.
void AnalysisWindow::Propose(std::string bytes, const std::string& source) {
    MeasuredImport proposed = ReadImport(bytes, source);
    if (importDialog) {
        importDialog->close();
        importDialog->deleteLater();
    }
    importDialog = new ImportDialog(std::move(bytes), std::move(proposed), Settings(), this);
    importDialog->setWindowModality(Qt::WindowModal);
    connect(importDialog, &QDialog::finished, this, [this](int result) {
        if (result == QDialog::Accepted) {
            Run(&AnalysisWindow::LoadConfirmed);
        }
        importDialog->deleteLater();
        importDialog.clear();
    });
    importDialog->show();
}

void AnalysisWindow::LoadConfirmed() {
    if (!importDialog) {
        return;
    }
    const MeasuredImport confirmed = importDialog->Confirmed();
    session.Load(confirmed);
    if (confirmed.areaMm2) {
        AreaEdit->setText(Text(NumberToText(*confirmed.areaMm2, Settings())));
    }
    ShowData();
}

void AnalysisWindow::ShowData() {
    CurveBox->clear();
    for (const AnalysedCurve& curve : session.Curves()) {
        CurveBox->addItem(CurveTitle(curve));
    }
    CurveBox->setCurrentIndex(static_cast<int>(session.SelectedIndex()));
    CurveBox->setEnabled(session.Curves().size() > 1);
    const CapacitanceScale scale = session.Scale();
    UnitBox->setCurrentIndex(static_cast<int>(
        std::find(std::begin(kUnits), std::end(kUnits), scale.unit) - std::begin(kUnits)));
    BasisBox->setCurrentIndex(scale.basis == CapacitanceBasis::PerDevice ? 0 : 1);
    CurveChosen();
}

void AnalysisWindow::ScaleChosen() {
    if (!session.HasData()) {
        return;
    }
    try {
        session.SetScale({kUnits[UnitBox->currentIndex()], kBases[BasisBox->currentIndex()]});
    } catch (const Exception&) {
        ShowData(); // the boxes show the unit still in use
        throw;
    }
    CurveChosen();
}

void AnalysisWindow::CurveChosen() {
    session.Select(static_cast<std::size_t>(std::max(0, CurveBox->currentIndex())));
    const AnalysedCurve& curve = session.Selected();
    QString status = QStringLiteral("%1: 曲線 %2 本、「%3」 %4 点")
                         .arg(Text(session.Source()))
                         .arg(session.Curves().size())
                         .arg(Text(curve.measured.name))
                         .arg(curve.points.size());
    if (curve.measured.frequencyHz) {
        status += QStringLiteral("、%1").arg(Text(FrequencyText(*curve.measured.frequencyHz)));
    }
    if (curve.measured.temperatureK) {
        status += QStringLiteral("、%1").arg(Text(TemperatureText(*curve.measured.temperatureK)));
    }
    DataStatusLabel->setText(status);
    if (curve.fit) {
        ShowFit();
        return;
    }
    if (!curve.points.empty()) {
        const auto [lowest, highest] = std::minmax_element(
            curve.points.begin(), curve.points.end(),
            [](const MeasuredPoint& a, const MeasuredPoint& b) { return a.voltage < b.voltage; });
        LowEdit->setText(Text(NumberToText(lowest->voltage, Settings())));
        HighEdit->setText(Text(NumberToText(highest->voltage, Settings())));
    }
    ClearFit(kChooseRange);
}

std::optional<DeviceConstants> AnalysisWindow::FieldConstants() const {
    try {
        return DeviceConstants{TextToNumber(TextOf(PermittivityEdit), Settings()),
                               TextToNumber(TextOf(AreaEdit), Settings())};
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// A new constant makes the fit stale; a new S also changes a C given per cm².
void AnalysisWindow::ConstantsEdited() {
    const std::optional<DeviceConstants> constants = FieldConstants();
    const bool stale = constants ? session.SetConstants(*constants) : session.DropFits();
    if (!session.HasData()) {
        return;
    }
    if (stale) {
        ClearFit(kStale);
    } else if (!session.Selected().fit) {
        plots->Show(session.Selected().points, nullptr, {});
    }
}

void AnalysisWindow::FitTypedRange() {
    FitWith([this]() -> const MottSchottkyFit& {
        const VoltageRange range{TextToNumber(TextOf(LowEdit), Settings()),
                                 TextToNumber(TextOf(HighEdit), Settings())};
        return session.Fit(range);
    });
}

void AnalysisWindow::FitAutomatically() {
    FitWith([this]() -> const MottSchottkyFit& {
        const MottSchottkyFit& automatic = session.FitAutomatically();
        LowEdit->setText(Text(NumberToText(automatic.range.low, Settings())));
        HighEdit->setText(Text(NumberToText(automatic.range.high, Settings())));
        return automatic;
    });
}

void AnalysisWindow::FitDraggedRange(double low, double high) {
    const VoltageRange range = session.SnapToPoints(low, high);
    LowEdit->setText(Text(NumberToText(range.low, Settings())));
    HighEdit->setText(Text(NumberToText(range.high, Settings())));
    FitTypedRange();
}

// A fit that cannot be made shows why in place of the numbers.
void AnalysisWindow::FitWith(const std::function<const MottSchottkyFit&()>& fitter) {
    if (!session.HasData()) {
        ClearFit(QStringLiteral("先に測定データを読み込んでください"));
        return;
    }
    try {
        session.SetConstants({TextToNumber(TextOf(PermittivityEdit), Settings()),
                              TextToNumber(TextOf(AreaEdit), Settings())});
        fitter();
    } catch (const Exception& failure) {
        ClearFit(Text(failure.Message()));
        return;
    }
    ShowFit();
}

void AnalysisWindow::ShowFit() {
    const AnalysedCurve& curve = session.Selected();
    const MottSchottkyFit& fit = *curve.fit;
    const auto error = [&fit](double JunctionValues::*value) -> std::optional<double> {
        if (!fit.standardErrors) {
            return std::nullopt;
        }
        return *fit.standardErrors.*value;
    };
    DensityResult->setText(Text(ValueWithErrorText(
        fit.values.donorDensity, error(&JunctionValues::donorDensity), Settings())));
    PotentialResult->setText(Text(ValueWithErrorText(
        fit.values.diffusionPotential, error(&JunctionValues::diffusionPotential), Settings())));
    RSquaredResult->setText(Text(RSquaredText(fit.rSquared, Settings())));
    CountResult->setText(QString::number(fit.pointCount));
    FitMessageLabel->setText(fit.standardErrors
                                 ? QStringLiteral("%1 〜 %2 V の点に当てはめました (± は標準誤差)")
                                       .arg(Text(NumberToText(fit.range.low, Settings())),
                                            Text(NumberToText(fit.range.high, Settings())))
                                 : QStringLiteral("2点の当てはめには標準誤差がありません"));
    ApplyButton->setEnabled(true);
    ExportButton->setEnabled(true);
    plots->Show(curve.points, &fit, curve.fitConstants);
    rangeSelection->SetRange(fit.range);
    ShowWarnings();
}

void AnalysisWindow::ClearFit(const QString& message) {
    for (QLabel* result : {DensityResult, PotentialResult, RSquaredResult, CountResult}) {
        result->setText(kNoValue);
    }
    FitMessageLabel->setText(message);
    ApplyButton->setEnabled(false);
    ExportButton->setEnabled(false);
    ApplyConfirmPanel->hide();
    pendingApply.reset();
    plots->Show(session.HasData() ? session.Selected().points : std::vector<MeasuredPoint>{},
                nullptr, {});
    rangeSelection->SetRange(std::nullopt);
    ShowWarnings();
}

// In words next to the result, never blocking.
void AnalysisWindow::ShowWarnings() {
    const std::vector<std::string> warnings = session.Warnings(Settings());
    QStringList lines;
    for (const std::string& warning : warnings) {
        lines << QStringLiteral("注意: ") + Text(warning);
    }
    WarningLabel->setText(lines.join('\n'));
    WarningLabel->setVisible(!lines.isEmpty());
}

void AnalysisWindow::ApplyToMainWindow() {
    if (!session.HasData() || !session.Selected().fit) {
        return;
    }
    const ApplyPlan plan = session.PlanApply(link.view->InputTexts(), Settings());
    if (!plan.constantsDiffer) {
        pendingApply = plan.texts;
        ApplyEverything();
        return;
    }
    pendingApply = plan.texts;
    const ParameterTexts current = link.view->InputTexts();
    ApplyConfirmLabel->setText(
        QStringLiteral("当てはめに使った ε_r %1、S %2 mm² は、メインウィンドウの値 (ε_r %3、"
                       "S %4 mm²) と違います。N_D と V_d と一緒に、これらも反映しますか?")
            .arg(Text(plan.texts.permittivity), Text(plan.texts.electrodeArea),
                 Text(current.permittivity), Text(current.electrodeArea)));
    ApplyConfirmPanel->show();
}

void AnalysisWindow::ApplyEverything() {
    if (!pendingApply) {
        return;
    }
    const ParameterTexts texts = *pendingApply;
    const ParameterTexts before = link.view->InputTexts();
    pendingApply.reset();
    ApplyConfirmPanel->hide();
    link.view->SetInputTexts(texts);
    QString message = QStringLiteral("ドナー密度 %1 × 10^%2 cm⁻³ と拡散電位 %3 V")
                          .arg(Text(texts.donorDensity), Text(texts.densityExponent),
                               Text(texts.diffusionPotential));
    if (texts.permittivity != before.permittivity || texts.electrodeArea != before.electrodeArea) {
        message += QStringLiteral("、比誘電率 %1、電極面積 %2 mm²")
                       .arg(Text(texts.permittivity), Text(texts.electrodeArea));
    }
    FitMessageLabel->setText(message + QStringLiteral(" をメインウィンドウに反映しました"));
}

void AnalysisWindow::ExportFit() {
    if (!session.HasData() || !session.Selected().fit) {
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
    WriteFitReport(fileName, session.ReportCsv());
    exportFolder = QFileInfo(fileName).absolutePath();
    FitMessageLabel->setText(
        QStringLiteral("「%1」に書き出しました").arg(QFileInfo(fileName).fileName()));
}
