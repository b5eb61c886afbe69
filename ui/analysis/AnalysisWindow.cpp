#include "ui/analysis/AnalysisWindow.h"

#include "analysis/ApplyTexts.h"
#include "analysis/VoltageAxisTitle.h"
#include "analysis/fit/AutomaticFitRange.h"
#include "analysis/fit/MottSchottky.h"
#include "analysis/fit/Polarity.h"
#include "analysis/measured/MeasuredDataError.h"
#include "analysis/measured/MeasuredFileInput.h"
#include "analysis/measured/MeasuredUnits.h"
#include "analysis/results/FlatBandText.h"
#include "analysis/results/ValueTexts.h"
#include "analysis/session/SessionFile.h"
#include "calculation/JunctionView.h"
#include "chart/TChart.h"
#include "platform/NumberToText.h"
#include "platform/TextToNumber.h"
#include "ui/ChartContextMenu.h"
#include "ui/ExceptionDisplay.h"
#include "ui/FramePlacement.h"
#include "ui/UserDialogs.h"
#include "ui/analysis/AnalysisWork.h"
#include "ui/analysis/DevicePanel.h"
#include "ui/analysis/ElidedLabel.h"
#include "ui/analysis/FileWriting.h"
#include "ui/analysis/ImportDialog.h"
#include "ui/analysis/RangeSelection.h"
#include "ui/analysis/ResultsTableModel.h"
#include "ui/analysis/admittance/AdmittanceTab.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>

namespace {

const QString kNoValue = QStringLiteral("—");
const QString kChooseRange = QStringLiteral("範囲を決めて「当てはめ」か「自動」を押してください");
const QString kComputing = QStringLiteral("計算中…");
const QString kCsvSuffix = QStringLiteral("csv");
// What the window asks of the screen's free area at most: room for the controls, three plots
// and the table without scrolling, and no more.
constexpr int kPreferredWidth = 1400;
constexpr int kPreferredHeight = 940;
// The results arriving within this time are shown together.
constexpr int kShowDelayMs = 30;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A value with its error for the result panel: a text too long for its line breaks before "±"
// or "×" only, so that each number and the exponent stay whole.
//   "(3.6626654500 ± 0.0000000094) × 10¹²" -> "(3.6626654500" / "± 0.0000000094) × 10¹²"
QString PanelValueText(const std::string& text) {
    const QChar keep(0x00A0);
    return QString::fromStdString(text)
        .replace(QStringLiteral(" ± "), QStringLiteral(" ±") + keep)
        .replace(QStringLiteral(" × "), QStringLiteral(" ×") + keep);
}

std::string TextOf(const QLineEdit* field) {
    return field->text().toStdString();
}

// The entries of BasisBox, in the order of the layout (UnitBox's are kCapacitanceUnits).
constexpr CapacitanceBasis kBases[] = {CapacitanceBasis::PerDevice,
                                       CapacitanceBasis::PerSquareCentimetre};

std::vector<FileTypeFilter> MeasuredFileTypes() {
    return {{QStringLiteral("測定データ (*.csv *.tsv *.txt *.dat *.mpt *.xlsx *.xls *.ods)"),
             {"*.csv", "*.tsv", "*.txt", "*.dat", "*.mpt", "*.xlsx", "*.xls", "*.ods"}},
            {QStringLiteral("すべてのファイル (*)"), {"*"}}};
}

std::vector<FileTypeFilter> ReportFileTypes() {
    return {{QStringLiteral("CSV ファイル (*.csv)"), {"*.csv"}},
            {QStringLiteral("すべてのファイル (*)"), {"*"}}};
}

QIcon Swatch(const AnalysedCurve& curve) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(CurveColour(curve));
    painter.drawRect(1, 1, 10, 10);
    return QIcon(pixmap);
}

} // namespace

AnalysisWindow::AnalysisWindow(const MainWindowLink& mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), link(mainWindow) {
    setObjectName("AnalysisWindow");
    Build(this);
    setAcceptDrops(true);
    SetUpPlots();
    SetUpAdmittanceTab();
    results = new ResultsTableModel(this);
    resultsOrder = new ResultsOrderProxy(results, this);
    ResultsTable->setModel(resultsOrder);
    work = new AnalysisWork(WorkProgress, this);
    showTimer.setSingleShot(true);
    showTimer.setInterval(kShowDelayMs);
    connect(&showTimer, &QTimer::timeout, this, &AnalysisWindow::ShowAll);
    ApplyConfirmPanel->hide();
    WarningLabel->hide();
    // The first thing to do here is to read a file; the keyboard starts there.
    ImportFileButton->setFocus();
    AutomaticRuleLabel->setText(Text(kAutomaticRangeRule));
    AutoButton->setToolTip(Text(kAutomaticRangeRule));
    ConstantsStatementLabel->setText(QStringLiteral("定数: q = %1 C、ε0 = %2 F/m、k = %3 J/K")
                                         .arg(Text(ConstantText(kElementaryCharge)),
                                              Text(ConstantText(kVacuumPermittivity)),
                                              Text(ConstantText(kBoltzmannConstant))));
    ConnectButtons();
    ConnectControls();
    ConnectWork();
    ConnectKeys();
    ConnectSessionCommands();
    ConnectReportCommands();
    ShowAll();
}

// What the keyboard does besides the tab order: Enter in a range field fits it, Delete removes
// the selected curve from the list or the table, Ctrl+Z and Ctrl+Shift+Z undo and redo. The
// menu ファイル has the keys of the session files and of the import (ConnectSessionCommands).
void AnalysisWindow::ConnectKeys() {
    for (QLineEdit* field : {LowEdit, HighEdit}) {
        connect(field, &QLineEdit::returnPressed, this,
                [this] { Run(&AnalysisWindow::FitTypedRange); });
    }
    for (QWidget* list : std::initializer_list<QWidget*>{CurveList, ResultsTable}) {
        auto* remove = new QShortcut(QKeySequence::Delete, list, nullptr, nullptr,
                                     Qt::WidgetWithChildrenShortcut);
        connect(remove, &QShortcut::activated, this, [this] { Run(&AnalysisWindow::RemoveCurve); });
    }
    const std::pair<QKeySequence, std::function<void()>> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z),
         [this] {
             Restore(history.Undo(session));
         }},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] {
             Restore(history.Redo(session));
         }}};
    for (const auto& [key, action] : keys) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, action);
    }
}

void AnalysisWindow::Restore(std::optional<AnalysisSession> restored) {
    if (!restored) {
        return;
    }
    session = std::move(*restored);
    // The device's settings are the group 素子's as it stands, not those of the step undone.
    std::string problem;
    session.SetDevice(Device->Settings(Settings(), problem));
    rangeShownFor.reset();
    areaShownFor = 0;
    ruleRefusal.clear();
    Changed();
}

void AnalysisWindow::SetUpPlots() {
    plots = std::make_unique<AnalysisPlots>(AnalysisCharts{
        CvChart, InvC2Chart, ResidualChart, ProfileChart, DensityTrendChart, PotentialTrendChart});
    for (TChart* chart : {CvChart, InvC2Chart, ResidualChart, ProfileChart, DensityTrendChart,
                          PotentialTrendChart}) {
        // The header follows the units shown (ShowPlots).
        chartMenus.emplace_back(chart,
                                new ChartContextMenu(*chart, QString(), *link.dialogs, link.title));
        connect(chart, &TChart::ContextMenuAboutToShow, this, [chart](QMenu* menu) {
            menu->addAction(QStringLiteral("外れ値まで入れて表示"), chart, &TChart::ShowEveryPoint);
        });
    }
    rangeSelection = new RangeSelection(InvC2Chart);
    connect(rangeSelection, &RangeSelection::RangeDragged, this, &AnalysisWindow::FitDraggedRange);
}

void AnalysisWindow::SetUpAdmittanceTab() {
    // The tab scrolls rather than widen the window past a small screen.
    auto* admittanceArea = new QScrollArea(PlotTabs);
    admittanceArea->setWidgetResizable(true);
    admittanceArea->setFrameShape(QFrame::NoFrame);
    admittanceTab = new AdmittanceTab({link.dialogs, link.title,
                                       [this]() -> const NumberSettings& {
                                           return Settings();
                                       }},
                                      admittanceArea);
    admittanceArea->setWidget(admittanceTab);
    PlotTabs->addTab(admittanceArea, QStringLiteral("アドミッタンス"));
    connect(PlotTabs, &QTabWidget::currentChanged, this, [this, admittanceArea] {
        // The tab has controls and a table of its own: those of C–V give it their room.
        const bool admittance = PlotTabs->currentWidget() == admittanceArea;
        ControlsArea->setVisible(!admittance);
        PlotsAndTable->widget(1)->setVisible(!admittance);
        if (admittance && !admittanceTab->Session().HasData()) {
            admittanceTab->ReadFilesButton->setFocus(); // the first thing to do there
        }
    });
}

void AnalysisWindow::ConnectButtons() {
    Bind(ImportFileButton, &AnalysisWindow::ImportFile);
    Bind(PasteButton, &AnalysisWindow::PasteClipboard);
    Bind(RemoveCurveButton, &AnalysisWindow::RemoveCurve);
    Bind(RemoveAllButton, &AnalysisWindow::RemoveAll);
    Bind(FitButton, &AnalysisWindow::FitTypedRange);
    Bind(AutoButton, &AnalysisWindow::FitAutomatically);
    Bind(ApplyButton, &AnalysisWindow::ApplyToMainWindow);
    Bind(ApplyAllButton, &AnalysisWindow::ApplyEverything);
    Bind(ExportButton, &AnalysisWindow::ExportFit);
    Bind(ModelButton, &AnalysisWindow::ShowMainModel);
    Bind(ModelHideButton, &AnalysisWindow::HideMainModel);
    Bind(CopyResultsButton, &AnalysisWindow::CopyResults);
    Bind(ExportResultsButton, &AnalysisWindow::ExportResults);
    connect(ApplyCancelButton, &QPushButton::clicked, this, [this] {
        pendingApply.reset();
        ApplyConfirmPanel->hide();
        FitMessageLabel->setText(QStringLiteral("メインウィンドウには何も反映しませんでした"));
    });
}

// What the window shows sets its controls with their signals blocked, so the handlers below
// hear only the user.
void AnalysisWindow::ConnectControls() {
    for (QComboBox* box : {UnitBox, BasisBox}) {
        connect(box, &QComboBox::activated, this, [this] { Run(&AnalysisWindow::ScaleChosen); });
    }
    connect(CurveList, &QListWidget::currentRowChanged, this,
            [this] { Run(&AnalysisWindow::CurveChosen); });
    connect(CurveList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        CurveChecked(CurveList->row(item), item->checkState() == Qt::Checked);
    });
    connect(OwnRangeBox, &QCheckBox::toggled, this, &AnalysisWindow::OwnRangeToggled);
    for (QLineEdit* field : {PermittivityEdit, AreaEdit}) {
        connect(field, &QLineEdit::textEdited, this, &AnalysisWindow::ConstantsEdited);
    }
    connect(Device, &DevicePanel::SettingsEdited, this, &AnalysisWindow::DeviceEdited);
    connect(Device, &DevicePanel::PermittivityChosen, this, &AnalysisWindow::PermittivityChosen);
    connect(ProfileWindowBox, &QSpinBox::valueChanged, this,
            [this] { Run(&AnalysisWindow::ProfileWindowChosen); });
    connect(DepthUnitBox, &QComboBox::activated, this, &AnalysisWindow::ShowPlots);
    connect(MainDensityLineBox, &QCheckBox::toggled, this, &AnalysisWindow::ShowPlots);
    connect(ResultsTable->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) {
                session.SortResultsBy(static_cast<ResultColumn>(section));
                ShowTable();
            });
    connect(ResultsTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AnalysisWindow::ResultChosen);
    auto* copy = new QShortcut(QKeySequence::Copy, ResultsTable, nullptr, nullptr,
                               Qt::WidgetWithChildrenShortcut);
    connect(copy, &QShortcut::activated, this, [this] { Run(&AnalysisWindow::CopyResults); });
}

void AnalysisWindow::ConnectWork() {
    connect(work, &AnalysisWork::OutcomeReady, this, &AnalysisWindow::Outcome);
    connect(work, &AnalysisWork::JobsWanted, this, &AnalysisWindow::Changed);
    connect(work, &AnalysisWork::FilesRead, this,
            [this](const std::vector<FileImport>& imports) { AddFiles(imports); });
    connect(work, &AnalysisWork::Idle, this, [this] {
        ShowAll();
        if (!session.Busy()) {
            emit AnalysisSettled();
        }
    });
}

AnalysisWindow::~AnalysisWindow() {
    work->Wait();
}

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

bool AnalysisWindow::Working() const {
    return work->Running() || session.Busy();
}

// The window takes what the screen offers, up to what it needs, and stays on it with its frame.
void AnalysisWindow::SizeToScreen() {
    const QScreen* screen =
        link.window->screen() ? link.window->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QSize size(std::min(kPreferredWidth, area.width()),
                     std::min(kPreferredHeight, area.height()));
    // The frame, not only the client area, goes inside the area.
    PlaceFrame(*this, QRect(QPoint(area.left() + (area.width() - size.width()) / 2,
                                   area.top() + (area.height() - size.height()) / 2),
                            size));
    // The plots first: the table's own wish would take half the height from them.
    PlotsAndTable->setSizes({size.height() * 3, size.height()});
    FitPanels->setSizes({5 * size.height(), 5 * size.height(), 3 * size.height()});
}

void AnalysisWindow::OpenFromMainWindow() {
    for (TChart* chart : {CvChart, InvC2Chart, ResidualChart, ProfileChart, DensityTrendChart,
                          PotentialTrendChart}) {
        chart->SetNumberSettings(Settings());
    }
    if (!std::exchange(sized, true)) {
        SizeToScreen();
    }
    show();
    raise();
    activateWindow();
    Run(&AnalysisWindow::TakeMainWindowConstants);
}

// Field by field, as the main window reads them: the first that is no number ends it. A field
// left empty has nothing to give (the window starts with every field empty), so it is passed by.
void AnalysisWindow::TakeMainWindowConstants() {
    const ParameterTexts texts = link.view->InputTexts();
    TakeConstant(texts.permittivity, PermittivityEdit);
    TakeConstant(texts.electrodeArea, AreaEdit);
}

void AnalysisWindow::TakeConstant(const std::string& text, QLineEdit* field) {
    if (text.empty()) {
        return;
    }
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
    request.folder = importFolder;
    ImportFiles(link.dialogs->ChooseFiles(request));
}

// One file through the import dialog; what its content does not allow is said with its name, as
// for several files (a file that cannot be read at all names itself).
void AnalysisWindow::ImportFiles(const QStringList& fileNames) {
    if (fileNames.size() == 1) {
        importFolder = QFileInfo(fileNames.front()).absolutePath();
        const QString name = QFileInfo(fileNames.front()).fileName();
        std::string bytes =
            ReadMeasuredFileBytes(QFile::encodeName(fileNames.front()).toStdString());
        proposedOrigin = {
            QFile::encodeName(QFileInfo(fileNames.front()).absoluteFilePath()).toStdString(),
            SourceFingerprintOf(bytes)};
        try {
            Propose(std::move(bytes), name.toStdString());
        } catch (const Exception& failure) {
            throw Exception(
                QStringLiteral("%1: %2").arg(name, Text(failure.Message())).toStdString());
        }
        return;
    }
    ImportAsProposed(fileNames);
}

void AnalysisWindow::ImportAsProposed(const QStringList& fileNames) {
    if (fileNames.isEmpty()) {
        return;
    }
    importFolder = QFileInfo(fileNames.front()).absolutePath();
    work->ReadFiles(fileNames);
}

void AnalysisWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); })) {
        event->acceptProposedAction();
    }
}

void AnalysisWindow::dropEvent(QDropEvent* event) {
    QStringList fileNames;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            fileNames.append(url.toLocalFile());
        }
    }
    event->acceptProposedAction();
    Run([this, fileNames] { ImportFiles(fileNames); });
}

void AnalysisWindow::PasteClipboard() {
    proposedOrigin = {};
    Propose(QGuiApplication::clipboard()->text().toStdString(), "クリップボード");
}

// Nothing is loaded until the user confirms the import; a failed reading changes nothing. A
// workbook's one sheet is proposed as its text; several sheets are loaded as several files are.
void AnalysisWindow::Propose(std::string bytes, const std::string& source) {
    if (const std::optional<WorkbookKind> kind = WorkbookKindOf(bytes)) {
        std::vector<WorkbookSheet> sheets = ReadWorkbook(bytes, *kind);
        if (sheets.size() != 1) {
            FileImport read;
            read.fileName = QString::fromStdString(source);
            read.origin = proposedOrigin;
            read.imports = ReadImports(bytes, source);
            AddFiles({read});
            return;
        }
        MeasuredImport proposed = ReadSheetImport(sheets.front(), source);
        ShowImportDialog(std::move(sheets.front().text), std::move(proposed));
        return;
    }
    MeasuredImport proposed = ReadImports(bytes, source).front();
    ShowImportDialog(std::move(bytes), std::move(proposed));
}

void AnalysisWindow::ShowImportDialog(std::string bytes, MeasuredImport proposed) {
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
    TakeFieldConstants();
    const bool first = !session.HasData();
    session.Add(importDialog->Confirmed(), proposedOrigin);
    if (!first) {
        session.Select(session.Curves().size() - 1);
    }
    Changed();
}

// The files read added as one choice (their curves coloured together), the failures said
// together afterwards in the order of the files.
void AnalysisWindow::AddFiles(const std::vector<FileImport>& imports) {
    TakeFieldConstants();
    std::vector<MeasuredImport> readable;
    std::vector<ImportOrigin> origins;
    for (const FileImport& read : imports) {
        readable.insert(readable.end(), read.imports.begin(), read.imports.end());
        origins.insert(origins.end(), read.imports.size(), read.origin);
    }
    const std::vector<std::string> refused = session.AddEach(readable, origins);
    QStringList failures;
    std::size_t next = 0;
    for (const FileImport& read : imports) {
        const QString name = QFileInfo(read.fileName).fileName();
        if (read.imports.empty()) {
            failures << QStringLiteral("%1: %2").arg(name, Text(read.failure));
        }
        for (std::size_t sheet = 0; sheet < read.imports.size(); ++sheet, ++next) {
            if (!refused[next].empty()) {
                failures << QStringLiteral("%1: %2").arg(name, Text(refused[next]));
            }
        }
    }
    Changed();
    if (!failures.isEmpty()) {
        link.dialogs->ShowMessage(MessageKind::Notice, link.title,
                                  QStringLiteral("読み込めなかったファイルがあります:\n") +
                                      failures.join('\n'));
        // The message was of this window's reading, whichever window was active when it came
        // (the main window, for the files of the command line): the user goes on here.
        activateWindow();
    }
}

void AnalysisWindow::ScaleChosen() {
    if (!session.HasData()) {
        return;
    }
    try {
        session.SetScale({kCapacitanceUnits.at(static_cast<std::size_t>(UnitBox->currentIndex())),
                          kBases[BasisBox->currentIndex()]});
    } catch (const Exception&) {
        ShowSelected(); // the boxes show the unit still in use
        throw;
    }
    Changed();
}

void AnalysisWindow::CurveChosen() {
    session.Select(static_cast<std::size_t>(std::max(0, CurveList->currentRow())));
    ruleRefusal.clear();
    ShowAll();
}

void AnalysisWindow::CurveChecked(int row, bool shown) {
    session.SetVisible(static_cast<std::size_t>(row), shown);
    ShowPlots();
}

void AnalysisWindow::RemoveCurve() {
    if (session.HasData()) {
        history.Record(session);
        session.Remove(session.SelectedIndex());
        if (!session.HasData()) {
            ForgetViewsAndFile();
        }
        Changed();
    }
}

void AnalysisWindow::RemoveAll() {
    history.Record(session);
    session.Clear();
    ForgetViewsAndFile();
    Changed();
}

// Nothing of the old data rules what comes next: the plots follow the values again, and the
// next save asks for a name rather than write another analysis over the file of this one.
void AnalysisWindow::ForgetViewsAndFile() {
    for (const auto& [chart, menu] : chartMenus) {
        chart->UndoZoom();
    }
    SetSessionFile(QString());
}

ConstantTexts AnalysisWindow::ConstantFields() const {
    return {TextOf(PermittivityEdit), TextOf(AreaEdit)};
}

void AnalysisWindow::TakeFieldConstants() {
    session.TakeConstants(ConstantFields(), Settings());
}

// A new constant fits again under the same rules; a new S also changes a C given per cm².
void AnalysisWindow::ConstantsEdited() {
    history.Record(session);
    TakeFieldConstants();
    Changed();
}

// The device's settings fit anew only when the losses changed (the session decides).
void AnalysisWindow::DeviceEdited() {
    std::string problem;
    session.SetDevice(Device->Settings(Settings(), problem));
    Device->ShowProblem(problem);
    Changed();
}

// A material's ε_r into the field, as if typed.
void AnalysisWindow::PermittivityChosen(double permittivity) {
    PermittivityEdit->setText(Text(NumberToText(permittivity, Settings())));
    ConstantsEdited();
}

// A rule is fitted with the constants the fields show now.
void AnalysisWindow::SetRule(const RangeRule& rule) {
    const AnalysisSession before = session;
    session.SetRule(rule, OwnRangeBox->isChecked(), ConstantFields(), Settings());
    history.Record(before);
    rangeShownFor.reset();
    ruleRefusal.clear();
    Changed();
}

// A range refused leaves the rule in force, its fit and its range in the fields.
void AnalysisWindow::FitTypedRange() {
    try {
        SetRule({VoltageRange{TextToNumber(TextOf(LowEdit), Settings()),
                              TextToNumber(TextOf(HighEdit), Settings())}});
    } catch (const Exception& failure) {
        rangeShownFor.reset();
        ruleRefusal = Text(failure.Message());
        ShowSelected();
    }
}

void AnalysisWindow::FitAutomatically() {
    try {
        SetRule({});
    } catch (const Exception& failure) {
        ClearFit(Text(failure.Message()));
    }
}

void AnalysisWindow::FitDraggedRange(double low, double high) {
    const VoltageRange range = session.SnapToPoints(low, high);
    LowEdit->setText(Text(NumberToText(range.low, Settings())));
    HighEdit->setText(Text(NumberToText(range.high, Settings())));
    FitTypedRange();
}

void AnalysisWindow::OwnRangeToggled(bool own) {
    if (!session.HasData()) {
        return;
    }
    session.KeepOwnRule(own);
    rangeShownFor.reset();
    Changed();
}

void AnalysisWindow::ProfileWindowChosen() {
    try {
        session.SetProfileWindow(ProfileWindowBox->value());
    } catch (const Exception&) {
        ProfileWindowBox->setValue(session.ProfileWindow());
        throw;
    }
    Changed();
}

void AnalysisWindow::ShowMainModel() {
    std::optional<VoltageRange> typed;
    if (!ModelLowEdit->text().isEmpty() || !ModelHighEdit->text().isEmpty()) {
        typed = VoltageRange{TextToNumber(TextOf(ModelLowEdit), Settings()),
                             TextToNumber(TextOf(ModelHighEdit), Settings())};
    }
    try {
        session.SetModel(link.view->InputTexts(), Settings(), typed);
    } catch (const Exception& failure) {
        ModelStatusLabel->setText(Text(failure.Message()));
        return;
    }
    ModelStatusLabel->setText(Text(ModelSummary(*session.Model(), Settings())));
    ShowPlots();
}

void AnalysisWindow::HideMainModel() {
    session.ClearModel();
    ModelStatusLabel->setText(QStringLiteral("主画面の5つの値の接合を、測定と同じ単位で描きます"));
    ShowPlots();
}

void AnalysisWindow::Changed() {
    work->RunJobs(session.PendingJobs());
    ShowAll();
}

void AnalysisWindow::Outcome(const CurveOutcome& outcome) {
    if (session.Accept(outcome) && !showTimer.isActive()) {
        showTimer.start();
    }
}

void AnalysisWindow::ShowAll() {
    showTimer.stop();
    ShowCurveList();
    ShowSelected();
    ShowTable();
    ShowPlots();
    admittanceTab->SetJunctions(JunctionsOf(session));
}

void AnalysisWindow::ShowCurveList() {
    const QSignalBlocker blocker(CurveList);
    CurveList->clear();
    for (const AnalysedCurve& curve : session.Curves()) {
        auto* item = new QListWidgetItem(
            Swatch(curve),
            QStringLiteral("%1 (%2 点)").arg(Text(LegendName(curve))).arg(curve.points.size()),
            CurveList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(curve.visible ? Qt::Checked : Qt::Unchecked);
    }
    if (session.HasData()) {
        CurveList->setCurrentRow(static_cast<int>(session.SelectedIndex()));
    }
    RemoveCurveButton->setEnabled(session.HasData());
    RemoveAllButton->setEnabled(session.HasData());
}

void AnalysisWindow::ShowSelected() {
    {
        const QSignalBlocker blocker(OwnRangeBox);
        OwnRangeBox->setChecked(session.HasData() && session.Selected().ownRule.has_value());
    }
    if (!session.HasData()) {
        DataStatusLabel->setText(QStringLiteral("測定データがありません"));
        DeviceResults->Show(nullptr, Settings());
        CurveResultCaption->clear();
        if (std::exchange(areaShownFor, 0) != 0) {
            ShowArea(session.Constants().areaMm2); // the default, not the S of a curve removed
        }
        ClearFit(ruleRefusal.isEmpty() ? kChooseRange : ruleRefusal);
        return;
    }
    const AnalysedCurve& curve = session.Selected();
    ShowSelectedData(curve);
    ShowSelectedFields(curve);
    const CurveResult row = session.ResultOf(session.SelectedIndex(), Settings());
    DeviceResults->Show(&row, Settings());
    if (curve.fit) {
        ShowFit(curve);
    } else if (curve.fitDue) {
        ClearFit(kComputing);
    } else {
        ClearFit(curve.fitError.empty() ? kChooseRange : Text(curve.fitError));
    }
    if (!ruleRefusal.isEmpty()) {
        FitMessageLabel->setText(ruleRefusal); // the fit above is that of the rule still in force
    }
}

void AnalysisWindow::ShowSelectedData(const AnalysedCurve& curve) {
    QString status = QStringLiteral("曲線 %1 本。選んだ曲線: %2、%3 点")
                         .arg(session.Curves().size())
                         .arg(Text(LegendName(curve)))
                         .arg(curve.points.size());
    if (curve.measured.frequencyHz) {
        status += QStringLiteral("、%1").arg(Text(FrequencyText(*curve.measured.frequencyHz)));
    }
    DataStatusLabel->setText(status);
    CurveResultCaption->setText(
        Text(LegendName(curve)) +
        (curve.ownRule ? QStringLiteral(" (この曲線だけの範囲)") : QString()));
    UnitBox->setCurrentIndex(static_cast<int>(
        std::find(kCapacitanceUnits.begin(), kCapacitanceUnits.end(), curve.scale.unit) -
        kCapacitanceUnits.begin()));
    BasisBox->setCurrentIndex(curve.scale.basis == CapacitanceBasis::PerDevice ? 0 : 1);
}

// The S field follows the selection, never the user's typing; the range fields show the range of
// the curve's fit, or of its points, once for each curve and fit.
// The S field shows the S in force, empty when there is none; a text that reads as it is kept.
void AnalysisWindow::ShowArea(double areaMm2) {
    const std::optional<DeviceConstants> typed = TypedConstants(ConstantFields(), Settings());
    if (!typed || typed->areaMm2 != areaMm2) {
        AreaEdit->setText(areaMm2 != 0.0 ? Text(NumberToText(areaMm2, Settings())) : QString());
    }
}

void AnalysisWindow::ShowSelectedFields(const AnalysedCurve& curve) {
    if (std::exchange(areaShownFor, curve.id) != curve.id) {
        ShowArea(curve.areaMm2);
    }
    const std::pair<int, int> shownFor{curve.id, curve.fit ? curve.revision : -1};
    if (std::exchange(rangeShownFor, shownFor) != shownFor) {
        if (const std::optional<VoltageRange> range = ShownRange(curve, session.RuleOf(curve))) {
            LowEdit->setText(Text(NumberToText(range->low, Settings())));
            HighEdit->setText(Text(NumberToText(range->high, Settings())));
        }
    }
}

void AnalysisWindow::ShowFit(const AnalysedCurve& curve) {
    const MottSchottkyFit& fit = *curve.fit;
    const auto error = [&fit](double JunctionValues::*value) -> std::optional<double> {
        if (!fit.standardErrors) {
            return std::nullopt;
        }
        return *fit.standardErrors.*value;
    };
    const Polarity polarity = PolarityOfSlope(fit.slope, curve.convention);
    DensityCaption->setText(QStringLiteral("%1 (cm⁻³)、%2 型")
                                .arg(Text(DensityName(polarity)), Text(PolarityText(polarity))));
    // Without an S the fit's N_D rests on a stand-in: there is none to show.
    DensityResult->setText(HasArea(curve) ? PanelValueText(ValueWithErrorText(
                                                fit.values.donorDensity,
                                                error(&JunctionValues::donorDensity), Settings()))
                                          : kNoValue);
    PotentialResult->setText(PanelValueText(ValueWithErrorText(
        fit.values.diffusionPotential, error(&JunctionValues::diffusionPotential), Settings())));
    RSquaredResult->setText(Text(RSquaredText(fit.rSquared, Settings())));
    CountResult->setText(QString::number(fit.pointCount));
    QString message = fit.standardErrors
                          ? QStringLiteral("%1 〜 %2 V の点に当てはめました (± は標準誤差)")
                                .arg(Text(NumberToText(fit.range.low, Settings())),
                                     Text(NumberToText(fit.range.high, Settings())))
                          : QStringLiteral("2点の当てはめには標準誤差がありません");
    // The flat band as the results table has it, against the reference and on the RHE scale.
    for (const std::string& line :
         FlatBandLines(session.ResultOf(session.SelectedIndex(), Settings()), curve.reference,
                       curve.ph, Settings())) {
        message += QStringLiteral("\n") + Text(line);
    }
    FitMessageLabel->setText(message);
    ApplyButton->setEnabled(true);
    ExportButton->setEnabled(true);
    rangeSelection->SetRange(fit.range);
    ShowWarnings();
}

void AnalysisWindow::ClearFit(const QString& message) {
    for (QLabel* result : {DensityResult, PotentialResult, RSquaredResult, CountResult}) {
        result->setText(kNoValue);
    }
    DensityCaption->setText(QStringLiteral("N_D (cm⁻³)"));
    FitMessageLabel->setText(message);
    ApplyButton->setEnabled(false);
    ExportButton->setEnabled(false);
    ApplyConfirmPanel->hide();
    pendingApply.reset();
    rangeSelection->SetRange(std::nullopt);
    ShowWarnings();
}

// In words next to the result, never blocking.
void AnalysisWindow::ShowWarnings() {
    QStringList lines;
    if (session.HasData()) {
        const AnalysedCurve& curve = session.Selected();
        // The row's: with the device quantities' (a missing temperature, N_c, a plateau).
        const CurveResult row = session.ResultOf(session.SelectedIndex(), Settings());
        for (const std::string& warning : row.warnings) {
            if (curve.fit || warning != curve.fitError) { // the fit's failure is said above
                lines << QStringLiteral("注意: ") + Text(warning);
            }
        }
    }
    WarningLabel->setText(lines.join('\n'));
    WarningLabel->setVisible(!lines.isEmpty());
}

// The table's rows and order set with the selection's signals blocked, so that only the user's
// choice of a row selects a curve; what the view does on its own when the current row changes
// (repaint, scroll to it) is done here.
void AnalysisWindow::ShowTable() {
    {
        const QSignalBlocker blocker(ResultsTable->selectionModel());
        std::vector<ResultRow> rows = session.Results(Settings());
        std::vector<QIcon> swatches;
        for (const ResultRow& row : rows) {
            swatches.push_back(Swatch(session.Curves().at(row.curve)));
        }
        results->SetRows(std::move(rows), std::move(swatches), Settings());
        resultsOrder->SetOrder(session.Order());
        for (int row = 0; row < resultsOrder->rowCount(); ++row) {
            if (resultsOrder->index(row, 0).data(ResultsTableModel::CurveRole).toULongLong() ==
                session.SelectedIndex()) {
                ResultsTable->selectRow(row);
            }
        }
    }
    ResultsTable->viewport()->update();
    if (ResultsTable->isVisible() && ResultsTable->currentIndex().isValid()) {
        ResultsTable->scrollTo(ResultsTable->currentIndex());
    }
    const ResultsOrder& order = session.Order();
    ResultsTable->horizontalHeader()->setSortIndicator(
        order.column ? static_cast<int>(*order.column) : -1,
        order.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    ResultsTable->resizeColumnsToContents();
    const bool ready = session.HasData() && !session.Busy();
    CopyResultsButton->setEnabled(ready);
    ExportResultsButton->setEnabled(ready);
}

void AnalysisWindow::ResultChosen() {
    const QModelIndexList chosen = ResultsTable->selectionModel()->selectedIndexes();
    if (chosen.isEmpty()) {
        return;
    }
    const auto curve =
        static_cast<std::size_t>(chosen.front().data(ResultsTableModel::CurveRole).toULongLong());
    if (curve != session.SelectedIndex()) {
        session.Select(curve);
        ShowCurveList();
        ShowSelected();
        ShowPlots();
    }
}

// The rows in the order shown, all of them: what a spreadsheet needs to compare the curves.
void AnalysisWindow::CopyResults() {
    QGuiApplication::clipboard()->setText(
        Text(ResultsTabSeparated(session.ShownResults(Settings()), Settings())));
    FitMessageLabel->setText(QStringLiteral("結果の表をタブ区切りでコピーしました"));
}

void AnalysisWindow::ExportResults() {
    if (!session.HasData()) {
        return;
    }
    const std::optional<QString> fileName = ChooseCsvFile();
    if (!fileName) {
        return;
    }
    WriteWindowFile(*fileName, ResultsCsv(session.ShownResults(Settings())));
    FitMessageLabel->setText(
        QStringLiteral("結果の表を「%1」に書き出しました").arg(QFileInfo(*fileName).fileName()));
}

// A line of the main window's N_D that cannot be drawn is unchecked, with the reason.
PlotOptions AnalysisWindow::PlotOptionsChosen() {
    PlotOptions options;
    options.micrometres = DepthUnitBox->currentIndex() == 1;
    if (MainDensityLineBox->isChecked()) {
        try {
            options.mainWindowDensity = MainWindowDensity(link.view->InputTexts(), Settings());
        } catch (const Exception& failure) {
            MainDensityLineBox->setChecked(false);
            ModelStatusLabel->setText(Text(failure.Message()));
        }
    }
    return options;
}

void AnalysisWindow::ShowPlots() {
    plots->Show(session, PlotOptionsChosen());
    const PlotCsvHeaders& headers = plots->CsvHeaders();
    const QString* inOrder[] = {&headers.cv,      &headers.invC2,        &headers.residual,
                                &headers.profile, &headers.densityTrend, &headers.potentialTrend};
    for (std::size_t chart = 0; chart < chartMenus.size(); ++chart) {
        chartMenus[chart].second->SetCsvHeader(*inOrder[chart]);
    }
}

void AnalysisWindow::ApplyToMainWindow() {
    if (!session.HasData() || !session.Selected().fit) {
        return;
    }
    const ApplyPlan plan = session.PlanApply(link.view->InputTexts(), Settings());
    pendingApply = plan;
    if (!plan.NeedsConfirmation()) {
        ApplyEverything();
        return;
    }
    ApplyConfirmLabel->setText(Text(ApplyQuestion(plan, link.view->InputTexts())));
    ApplyAllButton->setText(plan.constantsDiffer ? QStringLiteral("ε_r と S も反映する")
                                                 : QStringLiteral("反映する"));
    ApplyConfirmPanel->show();
}

void AnalysisWindow::ApplyEverything() {
    if (!pendingApply) {
        return;
    }
    const ApplyPlan plan = *pendingApply;
    const ParameterTexts before = link.view->InputTexts();
    pendingApply.reset();
    ApplyConfirmPanel->hide();
    link.view->SetInputTexts(plan.texts);
    FitMessageLabel->setText(Text(AppliedMessage(plan, before)));
}

std::optional<QString> AnalysisWindow::ChooseCsvFile() {
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.filters = ReportFileTypes();
    request.folder = exportFolder;
    const std::optional<FileDialogChoice> choice = link.dialogs->ChooseFile(request);
    if (!choice) {
        return std::nullopt;
    }
    QString fileName = choice->fileName;
    if (choice->filter == 0 && QFileInfo(fileName).suffix().isEmpty()) {
        fileName += "." + kCsvSuffix;
    }
    exportFolder = QFileInfo(fileName).absolutePath();
    return fileName;
}

void AnalysisWindow::ExportFit() {
    if (!session.HasData() || !session.Selected().fit) {
        return;
    }
    const std::optional<QString> fileName = ChooseCsvFile();
    if (!fileName) {
        return;
    }
    WriteWindowFile(*fileName, session.ReportCsv());
    FitMessageLabel->setText(
        QStringLiteral("「%1」に書き出しました").arg(QFileInfo(*fileName).fileName()));
}
