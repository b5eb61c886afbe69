#include "ui/analysis/admittance/LevelTableModel.h"

#include "analysis/results/ValueTexts.h"
#include "platform/DecimalTexts.h"

#include <QStringList>

namespace {

const char* const kHeadings[] = {"準位", "温度の数", "E_a (eV)", "ξ₀ (s⁻¹ K⁻²)", "T (K)", "R²"};
constexpr int kColumns = static_cast<int>(std::size(kHeadings));

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

std::vector<QString> RowOf(std::size_t number, const LevelFit& level,
                           const NumberSettings& settings) {
    std::vector<QString> row{QString::number(number), QString::number(level.peaks.size())};
    if (!level.fit) {
        row.push_back(Text(*level.failure));
        row.resize(kColumns);
        return row;
    }
    const ArrheniusFit& fit = *level.fit;
    row.push_back(
        Text(ValueWithErrorText(fit.activationEnergyEv, fit.activationEnergyStderrEv, settings)));
    row.push_back(Text(ValueWithErrorText(fit.prefactor, fit.prefactorStderr, settings)));
    row.push_back(Text(WithDecimalSeparator(WithoutTrailingZeros(FixedText(fit.lowK, 1)) + "–" +
                                                WithoutTrailingZeros(FixedText(fit.highK, 1)),
                                            settings)));
    row.push_back(Text(RSquaredText(fit.rSquared, settings)));
    return row;
}

} // namespace

void LevelTableModel::Show(const std::vector<LevelFit>& levels, const NumberSettings& settings) {
    beginResetModel();
    rows.clear();
    for (std::size_t index = 0; index < levels.size(); ++index) {
        rows.push_back(RowOf(index + 1, levels[index], settings));
    }
    endResetModel();
}

int LevelTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int LevelTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant LevelTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) {
        return {};
    }
    return rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
}

QVariant LevelTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= kColumns) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return QString::fromUtf8(kHeadings[section]);
}

QString LevelTableModel::TabSeparated() const {
    QStringList lines;
    QStringList headings;
    for (const char* heading : kHeadings) {
        headings << QString::fromUtf8(heading);
    }
    lines << headings.join('\t');
    for (const std::vector<QString>& row : rows) {
        lines << QStringList(row.begin(), row.end()).join('\t');
    }
    return lines.join('\n') + '\n';
}
