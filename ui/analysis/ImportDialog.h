#pragma once

// The import of measured data as the user confirms it: the first rows as a table with the V and C
// columns marked, the columns, units, separator and decimal mark to choose (with the other
// columns the header names for V or C, such as a set voltage or Cs, named beside the choice),
// the polarity, whether V is an electrode's potential (proposed when its heading names one) with
// the reference electrode and the pH, the area, frequency and temperature found in the metadata
// (each may be changed or left out), the rejected lines and the curves the file will give.
// Nothing is loaded until the user presses 読み込む, and not while a choice is no number: the
// dialog then says which and stays open. Tab goes through the choices in the order they are
// laid out.

#include "analysis/measured/MeasuredImport.h"
#include "platform/NumberSettings.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QHBoxLayout;
class QScrollArea;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class ImportDialog : public QDialog {
    Q_OBJECT

public:
    // bytes are kept to read them again under another separator or decimal mark.
    ImportDialog(std::string bytes, MeasuredImport proposed, const NumberSettings& settings,
                 QWidget* parent);

    // The import with the user's choices; raises an Exception for a value that is no number.
    MeasuredImport Confirmed() const;

    QComboBox* SeparatorBox;
    QComboBox* DecimalBox;
    QComboBox* VoltageColumnBox;
    QComboBox* CapacitanceColumnBox;
    QComboBox* VoltageUnitBox;
    QComboBox* CapacitanceUnitBox;
    QComboBox* BasisBox;
    QLabel* ColumnNotesLabel;
    QComboBox* PolarityBox; // 自動, n 型, p 型
    QCheckBox* ElectrochemicalBox;
    QComboBox* ReferenceBox;
    QLineEdit* ReferenceOffsetEdit; // V vs SHE, for a reference typed as its potential
    QLineEdit* PhEdit;
    QLabel* ProposalLabel;
    QTableWidget* Preview;
    QLabel* SummaryLabel;
    QLabel* MetadataLabel;
    QCheckBox* UseAreaBox;
    QLineEdit* AreaEdit;
    QLineEdit* FrequencyEdit;
    QLineEdit* TemperatureEdit;
    QLabel* RejectedLabel;
    QLabel* CurvesLabel;
    QLabel* ProblemLabel;
    QPushButton* LoadButton;

    // Loads only what Confirmed takes; else says why and stays open.
    void accept() override;

private:
    void Reread();
    QHBoxLayout* FormatRow();
    QHBoxLayout* ColumnsRow();
    QGroupBox* ElectrodeBox();
    QGroupBox* MetadataBox();
    QScrollArea* RejectedArea();
    QDialogButtonBox* Buttons();
    void SetTabOrder(QDialogButtonBox* buttons);
    void SizeToScreen();
    void ShowImport();
    void ShowFormat();
    void ShowColumnChoices();
    void ShowPreview();
    void ShowMetadata();
    void ShowRejected();
    void ShowCurves();
    void ShowProposedConvention();
    void ShowElectrodeFields();
    void ChoicesChanged();
    MeasuredImport WithChoices() const;
    std::string ChosenReference() const;

    std::string bytes;
    MeasuredImport import;
    NumberSettings settings;
};
