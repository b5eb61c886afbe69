#pragma once

// The widgets of the tab "アドミッタンス" and their layout: the controls in a column (the C–f
// files and their curves, the derivative's window and the selected curve's peaks, what N_t rests
// on), the four plots in a grid over the table of levels. Built in code, one small builder per
// group; the names are those the tab and its tests use.

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableView;
class QWidget;
class TChart;

class AdmittanceTabForm {
public:
    void Build(QWidget* tab);

    QPushButton* ReadFilesButton;
    QPushButton* RemoveCurveButton;
    QPushButton* RemoveAllButton;
    QListWidget* CurveList; // checked: shown; current: the curve whose peaks are edited
    QLabel* CurveStatusLabel;

    QSpinBox* WindowBox;
    QListWidget* PeakList;
    QPushButton* RemovePeakButton;
    QPushButton* FindPeaksButton;

    QComboBox* JunctionBox; // 0: none, then the fitted C–V curves
    QLineEdit* BiasEdit;
    QComboBox* LevelBox;

    TChart* CapacitanceChart;
    TChart* DerivativeChart;
    TChart* ArrheniusChart;
    TChart* DensityChart;

    QTableView* LevelTable;
    QPushButton* CopyLevelsButton;

private:
    QWidget* BuildDataGroup(QWidget* parent);
    QWidget* BuildPeaksGroup(QWidget* parent);
    QWidget* BuildDensityGroup(QWidget* parent);
    QWidget* BuildPlots(QWidget* parent);
    QWidget* BuildLevels(QWidget* parent);
};
