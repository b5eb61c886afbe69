#pragma once

// The widgets of the window "測定データの解析" and their layout: the controls in a column that
// scrolls when the screen is low, the plots in tabs over the results table, split so that the
// user can give either more room. Built in code, as the import dialog is; the names are those
// the window and its tests use. What a plot alone uses stands under it in its tab (the main
// window's model under C–V and 1/C², the profile's window under the profile), so that on a
// 1366 × 768 screen the column holds its buttons without scrolling. A text that changes with the
// data either stands below every control of its group or keeps one line (ElidedLabel), so that no
// control moves under the mouse.

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;
class ElidedLabel;
class TChart;
class DevicePanel;
class DeviceQuantityView;

class AnalysisWindowForm {
public:
    void Build(QWidget* window);

    QScrollArea* ControlsArea;
    QSplitter* PlotsAndTable;

    QPushButton* ImportFileButton;
    QPushButton* PasteButton;
    QComboBox* UnitBox;
    QComboBox* BasisBox;
    ElidedLabel* DataStatusLabel;
    QListWidget* CurveList; // checked: shown; current: the selected curve
    QPushButton* RemoveCurveButton;
    QPushButton* RemoveAllButton;

    QLineEdit* PermittivityEdit;
    QLineEdit* AreaEdit;

    QLineEdit* LowEdit;
    QLineEdit* HighEdit;
    QPushButton* FitButton;
    QPushButton* AutoButton;
    QCheckBox* OwnRangeBox;
    ElidedLabel* AutomaticRuleLabel; // the whole rule in its tooltip and 自動's

    ElidedLabel* CurveResultCaption;
    QLabel* DensityCaption; // "N_D (cm⁻³)", or N_A for a p-type fit
    QLabel* DensityResult;
    QLabel* PotentialResult;
    QLabel* RSquaredResult;
    QLabel* CountResult;
    DeviceQuantityView* DeviceResults; // φ_B, W₀, E_max, N_CV and W at the bias, V_fd, d, ρ
    QLabel* FitMessageLabel;
    QLabel* WarningLabel;
    QLabel* ConstantsStatementLabel;
    QFrame* ApplyConfirmPanel;
    QLabel* ApplyConfirmLabel;
    QPushButton* ApplyAllButton;
    QPushButton* ApplyCancelButton;
    QPushButton* ApplyButton;
    QPushButton* ExportButton;

    DevicePanel* Device; // the material, temperature, bias, losses and the device's quantities

    QSpinBox* ProfileWindowBox;
    QComboBox* DepthUnitBox;
    QCheckBox* MainDensityLineBox;

    QPushButton* ModelButton;
    QPushButton* ModelHideButton;
    QLineEdit* ModelLowEdit;
    QLineEdit* ModelHighEdit;
    ElidedLabel* ModelStatusLabel;

    QProgressBar* WorkProgress;

    // The menu ファイル: 解析を開く (Ctrl+O), 解析を保存 (Ctrl+S), 名前を付けて解析を保存
    // (Ctrl+Shift+S), 測定ファイルを読み込む (Ctrl+I), レポートを書き出す, 印刷 (Ctrl+P).
    QToolButton* FileMenuButton;
    QAction* OpenSessionAction;
    QAction* SaveSessionAction;
    QAction* SaveSessionAsAction;
    QAction* ImportAction;
    QAction* ReportAction;   // レポートを書き出す: PDF or HTML
    QAction* PrintAction;    // Ctrl+P
    QLabel* SourceNoteLabel; // the files of an opened session that are not where they were
    QFrame* ReimportPanel;   // a file changed since it was saved: read it again, or keep
    QLabel* ReimportLabel;
    QPushButton* ReimportButton;
    QPushButton* KeepPointsButton;

    QTabWidget* PlotTabs;
    QSplitter* FitPanels; // C–V, 1/C², residuals
    TChart* CvChart;
    TChart* InvC2Chart;
    TChart* ResidualChart;
    TChart* ProfileChart;
    TChart* DensityTrendChart;
    TChart* PotentialTrendChart;

    QTableView* ResultsTable; // over the window's ResultsTableModel
    QPushButton* CopyResultsButton;
    QPushButton* ExportResultsButton;

private:
    // One builder for each group of the controls, in the column's order, then the plots and the
    // table in their splitter.
    QGroupBox* DataBox(QWidget* controls);
    QGroupBox* ConstantsBox(QWidget* controls);
    QGroupBox* RangeBox(QWidget* controls);
    QGroupBox* ResultBox(QWidget* controls);
    QFrame* ApplyConfirmation(QWidget* result);
    QWidget* ProfileBar(QWidget* tab);
    QWidget* ModelBar(QWidget* tab);
    QToolButton* BuildFileMenu(QWidget* window);
    QWidget* SessionNotes(QWidget* controls);
    void BuildPlotTabs();
    void BuildResultsTable();
    void SetTabOrder();
};
