#include "ui/analysis/admittance/AdmittanceTabForm.h"

#include "analysis/admittance/CapacitanceDerivative.h"
#include "chart/TChart.h"
#include "ui/analysis/AnalysisPieces.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// As the C–V controls: room for the labels at the 96-dpi font, the rest of a 1366-pixel screen
// for the plots.
constexpr int kControlsWidth = 300;
constexpr int kChartMinimumWidth = 300;
constexpr int kChartMinimumHeight = 150;
constexpr int kListHeight = 100;

TChart* Chart(const char* name, QWidget* parent) {
    auto* chart = new TChart(parent);
    chart->setObjectName(name);
    chart->SetView3D(false);
    chart->setFocusPolicy(Qt::NoFocus);
    chart->setMinimumSize(kChartMinimumWidth, kChartMinimumHeight);
    return chart;
}

QPushButton* Button(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

void AdmittanceTabForm::Build(QWidget* tab) {
    tab->setObjectName("AdmittanceTab");
    auto* layout = new QHBoxLayout(tab);
    layout->setContentsMargins(4, 4, 4, 4);
    const auto [controlsArea, controls, column] = ScrollingControls(tab, kControlsWidth);
    column->addWidget(BuildDataGroup(controls));
    column->addWidget(BuildPeaksGroup(controls));
    column->addWidget(BuildDensityGroup(controls));
    column->addStretch(1);
    layout->addWidget(controlsArea);

    auto* plotsAndLevels = new QSplitter(Qt::Vertical, tab);
    plotsAndLevels->addWidget(BuildPlots(plotsAndLevels));
    plotsAndLevels->addWidget(BuildLevels(plotsAndLevels));
    plotsAndLevels->setStretchFactor(0, 4);
    plotsAndLevels->setStretchFactor(1, 1);
    layout->addWidget(plotsAndLevels, 1);
}

QWidget* AdmittanceTabForm::BuildDataGroup(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("C–f の測定データ"), parent);
    auto* layout = new QGridLayout(group);
    ReadFilesButton = Button(QStringLiteral("ファイルから読み込む..."), "ReadFilesButton", group);
    layout->addWidget(ReadFilesButton, 0, 0, 1, 2);
    CurveList = new QListWidget(group);
    CurveList->setObjectName("AdmittanceCurveList");
    CurveList->setMinimumHeight(kListHeight);
    layout->addWidget(CurveList, 1, 0, 1, 2);
    RemoveCurveButton = Button(QStringLiteral("選んだ曲線を外す"), "RemoveCurveButton", group);
    RemoveAllButton = Button(QStringLiteral("すべて外す"), "RemoveAllCurvesButton", group);
    layout->addWidget(RemoveCurveButton, 2, 0);
    layout->addWidget(RemoveAllButton, 2, 1);
    CurveStatusLabel = WrappedLabel(QStringLiteral("C–f のファイルを読み込んでください"), group);
    CurveStatusLabel->setObjectName("CurveStatusLabel");
    layout->addWidget(CurveStatusLabel, 3, 0, 1, 2);
    return group;
}

QWidget* AdmittanceTabForm::BuildPeaksGroup(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("−f dC/df のピーク"), parent);
    auto* layout = new QGridLayout(group);
    WindowBox = new QSpinBox(group);
    WindowBox->setObjectName("DerivativeWindowBox");
    WindowBox->setRange(kSmallestDerivativeWindow, kLargestDerivativeWindow);
    WindowBox->setSingleStep(2);
    WindowBox->setValue(kDefaultDerivativeWindow);
    WindowBox->setSuffix(QStringLiteral(" 点"));
    layout->addWidget(new QLabel(QStringLiteral("微分の窓 (ln f で直線)"), group), 0, 0);
    layout->addWidget(WindowBox, 0, 1);
    PeakList = new QListWidget(group);
    PeakList->setObjectName("PeakList");
    PeakList->setMinimumHeight(kListHeight * 2 / 3);
    layout->addWidget(PeakList, 1, 0, 1, 2);
    RemovePeakButton = Button(QStringLiteral("ピークを消す"), "RemovePeakButton", group);
    FindPeaksButton = Button(QStringLiteral("自動で探し直す"), "FindPeaksButton", group);
    layout->addWidget(RemovePeakButton, 2, 0);
    layout->addWidget(FindPeaksButton, 2, 1);
    layout->addWidget(
        WrappedLabel(QStringLiteral("ピークを置く・移す: −f dC/df の図を右クリック"), group), 3, 0,
        1, 2);
    return group;
}

QWidget* AdmittanceTabForm::BuildDensityGroup(QWidget* parent) {
    auto* group = new QGroupBox(QStringLiteral("欠陥準位密度 N_t (Walter et al. 1996)"), parent);
    auto* layout = new QFormLayout(group);
    JunctionBox = new QComboBox(group);
    JunctionBox->setObjectName("JunctionBox");
    JunctionBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    layout->addRow(QStringLiteral("C–V の当てはめ"), JunctionBox);
    BiasEdit = new QLineEdit(group);
    BiasEdit->setObjectName("BiasEdit");
    BiasEdit->setPlaceholderText(QStringLiteral("列がないとき"));
    layout->addRow(QStringLiteral("C–f のバイアス (V)"), BiasEdit);
    LevelBox = new QComboBox(group);
    LevelBox->setObjectName("LevelBox");
    layout->addRow(QStringLiteral("ξ₀ の準位"), LevelBox);
    return group;
}

QWidget* AdmittanceTabForm::BuildPlots(QWidget* parent) {
    auto* plots = new QWidget(parent);
    auto* grid = new QGridLayout(plots);
    grid->setContentsMargins(0, 0, 0, 0);
    CapacitanceChart = Chart("CapacitanceFrequencyChart", plots);
    DerivativeChart = Chart("DerivativeChart", plots);
    ArrheniusChart = Chart("ArrheniusChart", plots);
    DensityChart = Chart("DefectDensityChart", plots);
    grid->addWidget(CapacitanceChart, 0, 0);
    grid->addWidget(DerivativeChart, 0, 1);
    grid->addWidget(ArrheniusChart, 1, 0);
    grid->addWidget(DensityChart, 1, 1);
    return plots;
}

QWidget* AdmittanceTabForm::BuildLevels(QWidget* parent) {
    auto* levels = new QWidget(parent);
    auto* layout = new QVBoxLayout(levels);
    layout->setContentsMargins(0, 0, 0, 0);
    LevelTable = new QTableView(levels);
    LevelTable->setObjectName("LevelTable");
    LevelTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    LevelTable->horizontalHeader()->setStretchLastSection(true);
    LevelTable->verticalHeader()->hide();
    layout->addWidget(LevelTable);
    CopyLevelsButton = Button(QStringLiteral("表をコピー"), "CopyLevelsButton", levels);
    layout->addWidget(CopyLevelsButton, 0, Qt::AlignRight);
    return levels;
}
