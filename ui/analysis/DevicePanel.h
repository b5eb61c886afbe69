#pragma once

// The group "素子" of the analysis window: the material (its ε_r, N_c, N_v, μ, each of which the
// user may type over), the temperature of curves whose file gives none, the bias of N_CV and W,
// the full depletion, the circuit that is fitted, the series resistance and the loss threshold.
// It reads its fields into DeviceSettings; the window hands them to the session and shows the
// selected curve's quantities in the results group (DeviceQuantityView,
// analysis/results/DeviceTexts.h).

#include "analysis/results/DeviceResults.h"
#include "platform/NumberSettings.h"

#include <QGroupBox>
#include <QString>

#include <optional>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

// The device quantities of the selected curve, one row a quantity, in the results group.
class DeviceQuantityView : public QWidget {
public:
    explicit DeviceQuantityView(QWidget* parent);
    // The row's quantities, or none.
    void Show(const CurveResult* row, const NumberSettings& numbers);

private:
    QFormLayout* lines;
    QString lastReport; // written once for each change
};

class DevicePanel : public QGroupBox {
    Q_OBJECT

public:
    explicit DevicePanel(QWidget* parent);

    // The fields as settings; a field that is no number is left out and named in `problem`.
    DeviceSettings Settings(const NumberSettings& numbers, std::string& problem) const;
    // A text under the fields: what could not be taken.
    void ShowProblem(const std::string& problem);

    QComboBox* MaterialBox;
    QLineEdit* ConductionEdit;
    QLineEdit* ValenceEdit;
    QLineEdit* MobilityEdit;
    QLineEdit* TemperatureEdit;
    QLineEdit* BiasEdit;
    QCheckBox* FullDepletionBox;
    QComboBox* ModelBox;
    QLineEdit* SeriesResistanceEdit;
    QLineEdit* ThresholdEdit;
    QCheckBox* LeaveOutLossyBox;

signals:
    // A field the user changed; the material's ε_r when a material was chosen.
    void SettingsEdited();
    void PermittivityChosen(double permittivity);

private:
    void MaterialChosen();
    QLabel* problemLabel;
};
