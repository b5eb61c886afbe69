#include "ui/analysis/AnalysisWindowForm.h"

#include "ui/analysis/DevicePanel.h"

#include "analysis/fit/DopingProfile.h"
#include "analysis/measured/MeasuredUnits.h"
#include "chart/TChart.h"
#include "ui/analysis/AnalysisPieces.h"
#include "ui/analysis/ElidedLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Wide enough for the labels and fields of the controls at the 96-dpi font, narrow enough to
// leave a 1366-pixel screen most of its width for the plots.
constexpr int kControlsWidth = 340;
constexpr int kChartMinimumWidth = 360;
constexpr int kChartMinimumHeight = 110;
constexpr int kCurveListHeight = 110;

// A value to many digits wraps at its spaces rather than lose its exponent at the edge.
QLabel* ResultLabel(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("—"), parent);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

TChart* Chart(const char* name, QWidget* parent) {
    auto* chart = new TChart(parent);
    chart->setObjectName(name);
    chart->SetView3D(false);
    chart->SetReadableAxes(true);
    chart->setFocusPolicy(Qt::NoFocus);
    chart->setMinimumSize(kChartMinimumWidth, kChartMinimumHeight);
    return chart;
}

} // namespace

void AnalysisWindowForm::Build(QWidget* window) {
    window->setWindowTitle(QStringLiteral("測定データの解析"));
    auto* mainLayout = new QHBoxLayout(window);
    mainLayout->setContentsMargins(6, 6, 6, 6);

    const auto [area, controls, column] = ScrollingControls(window, kControlsWidth);
    ControlsArea = area;
    mainLayout->addWidget(ControlsArea);
    column->addWidget(DataBox(controls));
    column->addWidget(ConstantsBox(controls));
    column->addWidget(RangeBox(controls));
    column->addWidget(ResultBox(controls));
    Device = new DevicePanel(controls);
    column->addWidget(Device);
    // Below every control, so that nothing moves under the mouse when it shows.
    column->addWidget(SessionNotes(controls));
    WorkProgress = new QProgressBar(controls);
    WorkProgress->setFormat(QStringLiteral("計算中 %v / %m 曲線"));
    WorkProgress->hide();
    column->addWidget(WorkProgress);
    column->addStretch();

    PlotsAndTable = new QSplitter(Qt::Vertical, window);
    BuildPlotTabs();
    PlotTabs->setCornerWidget(BuildFileMenu(window), Qt::TopRightCorner);
    BuildResultsTable();
    PlotsAndTable->setStretchFactor(0, 3);
    PlotsAndTable->setStretchFactor(1, 1);
    mainLayout->addWidget(PlotsAndTable, 1);
    SetTabOrder();
}

QGroupBox* AnalysisWindowForm::DataBox(QWidget* controls) {
    auto* data = new QGroupBox(QStringLiteral("測定データ"), controls);
    auto* dataLayout = new QGridLayout(data);
    ImportFileButton = new QPushButton(QStringLiteral("ファイルから読み込む..."), data);
    PasteButton = new QPushButton(QStringLiteral("クリップボードから貼り付け"), data);
    dataLayout->addWidget(ImportFileButton, 0, 0);
    dataLayout->addWidget(PasteButton, 0, 1);
    UnitBox = new QComboBox(data);
    for (const CapacitanceUnit unit : kCapacitanceUnits) {
        UnitBox->addItem(QString::fromStdString(UnitSymbol(unit)));
    }
    BasisBox = new QComboBox(data);
    BasisBox->addItems({QStringLiteral("素子あたり"), QStringLiteral("cm² あたり (S を掛ける)")});
    auto* units = new QHBoxLayout;
    units->addWidget(new QLabel(QStringLiteral("C の単位"), data));
    units->addWidget(UnitBox);
    units->addWidget(BasisBox, 1);
    dataLayout->addLayout(units, 1, 0, 1, 2);
    DataStatusLabel = new ElidedLabel(QStringLiteral("測定データがありません"), data);
    dataLayout->addWidget(DataStatusLabel, 2, 0, 1, 2);
    CurveList = new QListWidget(data);
    CurveList->setMinimumHeight(kCurveListHeight / 2);
    CurveList->setMaximumHeight(kCurveListHeight);
    CurveList->setToolTip(
        QStringLiteral("チェック: グラフに表示。選んだ曲線が結果と範囲の対象です"));
    dataLayout->addWidget(CurveList, 3, 0, 1, 2);
    RemoveCurveButton = new QPushButton(QStringLiteral("選んだ曲線を外す"), data);
    RemoveAllButton = new QPushButton(QStringLiteral("すべて外す"), data);
    dataLayout->addWidget(RemoveCurveButton, 4, 0);
    dataLayout->addWidget(RemoveAllButton, 4, 1);
    ImportFileButton->setToolTip(
        QStringLiteral("ファイルはいくつでも選べ、ウィンドウにドロップしても読み込めます"));
    return data;
}

QGroupBox* AnalysisWindowForm::ConstantsBox(QWidget* controls) {
    auto* constants = new QGroupBox(QStringLiteral("定数"), controls);
    auto* constantsLayout = new QFormLayout(constants);
    PermittivityEdit = new QLineEdit(constants);
    AreaEdit = new QLineEdit(constants);
    AreaEdit->setToolTip(
        QStringLiteral("選んだ曲線のファイルの S。面積のないファイルにも使います"));
    constantsLayout->addRow(QStringLiteral("比誘電率 ε_r"), PermittivityEdit);
    constantsLayout->addRow(QStringLiteral("電極面積 S (mm²)"), AreaEdit);
    return constants;
}

QGroupBox* AnalysisWindowForm::RangeBox(QWidget* controls) {
    auto* range = new QGroupBox(QStringLiteral("当てはめの範囲"), controls);
    auto* rangeLayout = new QGridLayout(range);
    LowEdit = new QLineEdit(range);
    HighEdit = new QLineEdit(range);
    FitButton = new QPushButton(QStringLiteral("当てはめ"), range);
    AutoButton = new QPushButton(QStringLiteral("自動"), range);
    rangeLayout->addWidget(new QLabel(QStringLiteral("下限 (V)"), range), 0, 0);
    rangeLayout->addWidget(LowEdit, 0, 1);
    rangeLayout->addWidget(FitButton, 0, 2);
    rangeLayout->addWidget(new QLabel(QStringLiteral("上限 (V)"), range), 1, 0);
    rangeLayout->addWidget(HighEdit, 1, 1);
    rangeLayout->addWidget(AutoButton, 1, 2);
    OwnRangeBox = new QCheckBox(QStringLiteral("選んだ曲線だけに使う (ほかは共通の範囲)"), range);
    rangeLayout->addWidget(OwnRangeBox, 2, 0, 1, 3);
    rangeLayout->addWidget(
        WrappedLabel(QStringLiteral("1/C²–V のグラフを左ボタンでなぞっても範囲を選べます"), range),
        3, 0, 1, 3);
    AutomaticRuleLabel = new ElidedLabel(QString(), range);
    AutomaticRuleLabel->setStyleSheet(QStringLiteral("color: #555"));
    rangeLayout->addWidget(AutomaticRuleLabel, 4, 0, 1, 3);
    return range;
}

// The buttons right under the values: the texts that grow with the fit's messages stand below
// them.
QGroupBox* AnalysisWindowForm::ResultBox(QWidget* controls) {
    auto* result = new QGroupBox(QStringLiteral("結果"), controls);
    auto* resultLayout = new QGridLayout(result);
    CurveResultCaption = new ElidedLabel(QString(), result);
    resultLayout->addWidget(CurveResultCaption, 0, 0, 1, 2);
    DensityResult = ResultLabel(result);
    PotentialResult = ResultLabel(result);
    RSquaredResult = ResultLabel(result);
    CountResult = ResultLabel(result);
    // N_D and V_d keep room for a second line, so that a value to many digits wraps in place.
    for (QLabel* value : {DensityResult, PotentialResult}) {
        value->setMinimumHeight(2 * value->fontMetrics().lineSpacing());
        value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    DensityCaption = new QLabel(QStringLiteral("N_D (cm⁻³)"), result);
    DensityCaption->setObjectName("DensityCaption");
    resultLayout->addWidget(DensityCaption, 1, 0, Qt::AlignTop);
    resultLayout->addWidget(DensityResult, 1, 1);
    resultLayout->addWidget(new QLabel(QStringLiteral("V_d (V)"), result), 2, 0, Qt::AlignTop);
    resultLayout->addWidget(PotentialResult, 2, 1);
    resultLayout->addWidget(new QLabel(QStringLiteral("R²"), result), 3, 0);
    resultLayout->addWidget(RSquaredResult, 3, 1);
    resultLayout->addWidget(new QLabel(QStringLiteral("点の数"), result), 4, 0);
    resultLayout->addWidget(CountResult, 4, 1);
    resultLayout->setColumnStretch(1, 1); // the values take the room the captions leave
    ApplyButton = new QPushButton(QStringLiteral("パラメータに反映"), result);
    ExportButton = new QPushButton(QStringLiteral("CSV に書き出す..."), result);
    resultLayout->addWidget(ApplyButton, 5, 0);
    resultLayout->addWidget(ExportButton, 5, 1);
    resultLayout->addWidget(ApplyConfirmation(result), 6, 0, 1, 2);
    // What the fit tells of the device, after what the buttons act on.
    DeviceResults = new DeviceQuantityView(result);
    resultLayout->addWidget(DeviceResults, 7, 0, 1, 2);
    FitMessageLabel = WrappedLabel(QString(), result); // what to do next: the window says it
    resultLayout->addWidget(FitMessageLabel, 8, 0, 1, 2);
    WarningLabel = WrappedLabel(QString(), result);
    WarningLabel->setStyleSheet(QStringLiteral("color: #a05a00"));
    resultLayout->addWidget(WarningLabel, 9, 0, 1, 2);
    ConstantsStatementLabel = WrappedLabel(QString(), result);
    ConstantsStatementLabel->setStyleSheet(QStringLiteral("color: #555"));
    resultLayout->addWidget(ConstantsStatementLabel, 10, 0, 1, 2);
    return result;
}

QFrame* AnalysisWindowForm::ApplyConfirmation(QWidget* result) {
    ApplyConfirmPanel = new QFrame(result);
    ApplyConfirmPanel->setFrameShape(QFrame::StyledPanel);
    auto* confirmLayout = new QVBoxLayout(ApplyConfirmPanel);
    ApplyConfirmLabel = WrappedLabel(QString(), ApplyConfirmPanel);
    confirmLayout->addWidget(ApplyConfirmLabel);
    auto* confirmButtons = new QHBoxLayout;
    ApplyAllButton = new QPushButton(QStringLiteral("ε_r と S も反映する"), ApplyConfirmPanel);
    ApplyCancelButton = new QPushButton(QStringLiteral("反映しない"), ApplyConfirmPanel);
    confirmButtons->addWidget(ApplyAllButton);
    confirmButtons->addWidget(ApplyCancelButton);
    confirmLayout->addLayout(confirmButtons);
    return ApplyConfirmPanel;
}

// Two short rows, so that the plots keep their width on a small screen.
QWidget* AnalysisWindowForm::ProfileBar(QWidget* tab) {
    auto* bar = new QWidget(tab);
    auto* barLayout = new QGridLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    ProfileWindowBox = new QSpinBox(bar);
    ProfileWindowBox->setRange(kSmallestProfileWindow, kLargestProfileWindow);
    ProfileWindowBox->setSingleStep(2);
    ProfileWindowBox->setValue(kDefaultProfileWindow);
    ProfileWindowBox->setSuffix(QStringLiteral(" 点"));
    DepthUnitBox = new QComboBox(bar);
    DepthUnitBox->addItems({"nm", "µm"});
    MainDensityLineBox = new QCheckBox(QStringLiteral("主画面の N_D も線で示す"), bar);
    barLayout->addWidget(new QLabel(QStringLiteral("傾きの窓"), bar), 0, 0);
    barLayout->addWidget(ProfileWindowBox, 0, 1);
    barLayout->addWidget(new QLabel(QStringLiteral("W の単位"), bar), 0, 2);
    barLayout->addWidget(DepthUnitBox, 0, 3);
    barLayout->addWidget(MainDensityLineBox, 1, 0, 1, 4);
    barLayout->setColumnStretch(4, 1);
    return bar;
}

QWidget* AnalysisWindowForm::ModelBar(QWidget* tab) {
    auto* bar = new QWidget(tab);
    auto* barLayout = new QGridLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    ModelButton = new QPushButton(QStringLiteral("主画面のモデル"), bar);
    ModelHideButton = new QPushButton(QStringLiteral("モデルを消す"), bar);
    ModelLowEdit = new QLineEdit(bar);
    ModelHighEdit = new QLineEdit(bar);
    for (QLineEdit* field : {ModelLowEdit, ModelHighEdit}) {
        field->setPlaceholderText(QStringLiteral("測定の範囲"));
        field->setMaximumWidth(100);
    }
    ModelStatusLabel =
        new ElidedLabel(QStringLiteral("主画面の5つの値の接合を、測定と同じ単位で描きます"), bar);
    barLayout->addWidget(ModelButton, 0, 0);
    barLayout->addWidget(new QLabel(QStringLiteral("V (V)"), bar), 0, 1);
    barLayout->addWidget(ModelLowEdit, 0, 2);
    barLayout->addWidget(new QLabel(QStringLiteral("〜"), bar), 0, 3);
    barLayout->addWidget(ModelHighEdit, 0, 4);
    barLayout->addWidget(ModelHideButton, 0, 5);
    barLayout->addWidget(ModelStatusLabel, 1, 0, 1, 7);
    barLayout->setColumnStretch(6, 1);
    return bar;
}

void AnalysisWindowForm::BuildPlotTabs() {
    PlotTabs = new QTabWidget(PlotsAndTable);
    auto* fitTab = new QWidget(PlotTabs);
    auto* fitLayout = new QVBoxLayout(fitTab);
    fitLayout->setContentsMargins(0, 0, 0, 0);
    FitPanels = new QSplitter(Qt::Vertical, fitTab);
    CvChart = Chart("CvChart", FitPanels);
    InvC2Chart = Chart("InvC2Chart", FitPanels);
    ResidualChart = Chart("ResidualChart", FitPanels);
    FitPanels->setStretchFactor(0, 5);
    FitPanels->setStretchFactor(1, 5);
    FitPanels->setStretchFactor(2, 3);
    fitLayout->addWidget(FitPanels, 1);
    fitLayout->addWidget(ModelBar(fitTab));
    PlotTabs->addTab(fitTab, QStringLiteral("C–V・1/C²–V・残差"));
    auto* profileTab = new QWidget(PlotTabs);
    auto* profileLayout = new QVBoxLayout(profileTab);
    profileLayout->setContentsMargins(0, 0, 0, 0);
    ProfileChart = Chart("ProfileChart", profileTab);
    profileLayout->addWidget(ProfileChart, 1);
    profileLayout->addWidget(ProfileBar(profileTab));
    PlotTabs->addTab(profileTab, QStringLiteral("ドーピングプロファイル"));
    auto* trendTab = new QSplitter(Qt::Vertical, PlotTabs);
    DensityTrendChart = Chart("DensityTrendChart", trendTab);
    PotentialTrendChart = Chart("PotentialTrendChart", trendTab);
    PlotTabs->addTab(trendTab, QStringLiteral("N_D・V_d と T・f"));
}

void AnalysisWindowForm::BuildResultsTable() {
    auto* results = new QWidget(PlotsAndTable);
    auto* resultsLayout = new QVBoxLayout(results);
    resultsLayout->setContentsMargins(0, 0, 0, 0);
    auto* resultsButtons = new QHBoxLayout;
    resultsButtons->addWidget(new QLabel(QStringLiteral("結果の表 (見出しで並べ替え)"), results));
    resultsButtons->addStretch();
    CopyResultsButton = new QPushButton(QStringLiteral("表をコピー"), results);
    ExportResultsButton = new QPushButton(QStringLiteral("表を CSV に書き出す..."), results);
    resultsButtons->addWidget(CopyResultsButton);
    resultsButtons->addWidget(ExportResultsButton);
    resultsLayout->addLayout(resultsButtons);
    ResultsTable = new QTableView(results);
    ResultsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ResultsTable->setTextElideMode(Qt::ElideMiddle);
    ResultsTable->setTabKeyNavigation(false); // Tab leaves the table; the arrows move in it
    ResultsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    ResultsTable->verticalHeader()->hide();
    ResultsTable->horizontalHeader()->setSectionsClickable(true);
    ResultsTable->horizontalHeader()->setSortIndicatorShown(true);
    ResultsTable->horizontalHeader()->setStretchLastSection(true);
    ResultsTable->setMinimumHeight(90);
    resultsLayout->addWidget(ResultsTable);
}

// At the right of the plots' tabs rather than in a menu bar, whose row the controls' column
// needs on a 1366 × 768 screen. (Alt+F is the device panel's full depletion.)
QToolButton* AnalysisWindowForm::BuildFileMenu(QWidget* window) {
    FileMenuButton = new QToolButton(window);
    FileMenuButton->setText(QStringLiteral("ファイル"));
    FileMenuButton->setPopupMode(QToolButton::InstantPopup);
    FileMenuButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* file = new QMenu(FileMenuButton);
    FileMenuButton->setMenu(file);
    // Fixed keys rather than the platform's standard ones, which differ between desktops.
    const auto add = [window, file](const QString& text, const QKeySequence& key) {
        QAction* action = file->addAction(text);
        action->setShortcut(key);
        window->addAction(action); // the key works wherever the focus is in the window
        return action;
    };
    OpenSessionAction =
        add(QStringLiteral("解析を開く(&O)..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveSessionAction = add(QStringLiteral("解析を保存(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveSessionAsAction = add(QStringLiteral("名前を付けて解析を保存(&A)..."),
                              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    file->addSeparator();
    ImportAction =
        add(QStringLiteral("測定ファイルを読み込む(&I)..."), QKeySequence(Qt::CTRL | Qt::Key_I));
    file->addSeparator();
    ReportAction = add(QStringLiteral("レポートを書き出す(&R)..."), QKeySequence());
    PrintAction = add(QStringLiteral("印刷(&P)..."), QKeySequence(Qt::CTRL | Qt::Key_P));
    return FileMenuButton;
}

// What an opened session says of its files: hidden until there is something to say.
QWidget* AnalysisWindowForm::SessionNotes(QWidget* controls) {
    auto* notes = new QWidget(controls);
    auto* layout = new QVBoxLayout(notes);
    layout->setContentsMargins(0, 0, 0, 0);
    SourceNoteLabel = WrappedLabel(QString(), notes);
    SourceNoteLabel->hide();
    layout->addWidget(SourceNoteLabel);
    ReimportPanel = new QFrame(notes);
    ReimportPanel->setFrameShape(QFrame::StyledPanel);
    auto* reimportLayout = new QVBoxLayout(ReimportPanel);
    ReimportLabel = WrappedLabel(QString(), ReimportPanel);
    reimportLayout->addWidget(ReimportLabel);
    auto* reimportButtons = new QHBoxLayout;
    ReimportButton = new QPushButton(QStringLiteral("読み込み直す"), ReimportPanel);
    KeepPointsButton = new QPushButton(QStringLiteral("保存した点を使う"), ReimportPanel);
    reimportButtons->addWidget(ReimportButton);
    reimportButtons->addWidget(KeepPointsButton);
    reimportLayout->addLayout(reimportButtons);
    ReimportPanel->hide();
    layout->addWidget(ReimportPanel);
    return notes;
}

void AnalysisWindowForm::SetTabOrder() {
    QWidget::setTabOrder(ImportFileButton, PasteButton);
    QWidget::setTabOrder(PasteButton, UnitBox);
    QWidget::setTabOrder(UnitBox, BasisBox);
    QWidget::setTabOrder(BasisBox, CurveList);
    QWidget::setTabOrder(CurveList, RemoveCurveButton);
    QWidget::setTabOrder(RemoveCurveButton, RemoveAllButton);
    QWidget::setTabOrder(RemoveAllButton, PermittivityEdit);
    QWidget::setTabOrder(PermittivityEdit, AreaEdit);
    QWidget::setTabOrder(AreaEdit, LowEdit);
    QWidget::setTabOrder(LowEdit, HighEdit);
    QWidget::setTabOrder(HighEdit, FitButton);
    QWidget::setTabOrder(FitButton, AutoButton);
    // On down the column as it is laid out, then the plots' tabs and the bar under the tab shown
    // (a hidden tab's controls are passed by), the table's buttons, the table.
    QWidget* const column[] = {AutoButton,
                               OwnRangeBox,
                               ApplyButton,
                               ExportButton,
                               ApplyAllButton,
                               ApplyCancelButton,
                               Device->MaterialBox,
                               Device->ConductionEdit,
                               Device->ValenceEdit,
                               Device->MobilityEdit,
                               Device->TemperatureEdit,
                               Device->BiasEdit,
                               Device->ModelBox,
                               Device->SeriesResistanceEdit,
                               Device->ThresholdEdit,
                               Device->FullDepletionBox,
                               Device->LeaveOutLossyBox,
                               PlotTabs,
                               ModelButton,
                               ModelLowEdit,
                               ModelHighEdit,
                               ModelHideButton,
                               ProfileWindowBox,
                               DepthUnitBox,
                               MainDensityLineBox,
                               CopyResultsButton,
                               ExportResultsButton,
                               ResultsTable};
    for (std::size_t next = 1; next < std::size(column); ++next) {
        QWidget::setTabOrder(column[next - 1], column[next]);
    }
}
