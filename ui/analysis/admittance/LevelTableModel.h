#pragma once

// The defect levels of the admittance analysis as a table: one row per level, its number, how many
// temperatures it was followed over, E_a ± σ, ξ₀ ± σ (ValueWithErrorText, with the user's decimal
// separator), the temperature range and R² of its Arrhenius line; a level without a fit shows why
// in place of the numbers. Copied as tab-separated text with its headings.

#include "analysis/admittance/AdmittanceSeries.h"
#include "platform/NumberSettings.h"

#include <QAbstractTableModel>

#include <vector>

class LevelTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the rows.
    void Show(const std::vector<LevelFit>& levels, const NumberSettings& settings);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The headings and every row, tab-separated, one line each.
    QString TabSeparated() const;

private:
    std::vector<std::vector<QString>> rows;
};
