#include "ui/analysis/ResultsTableModel.h"

ResultsTableModel::ResultsTableModel(QObject* parent) : QAbstractTableModel(parent) {
    for (const std::string& heading : ResultHeadings()) {
        headings.push_back(QString::fromStdString(heading));
    }
}

void ResultsTableModel::SetRows(std::vector<ResultRow> newRows, std::vector<QIcon> newSwatches,
                                const NumberSettings& settings) {
    std::vector<std::vector<QString>> newTexts;
    for (const ResultRow& row : newRows) {
        std::vector<QString> rowTexts;
        for (const std::string& text : ResultTexts(row, settings)) {
            rowTexts.push_back(QString::fromStdString(text));
        }
        newTexts.push_back(std::move(rowTexts));
    }
    const int before = rowCount();
    const int after = static_cast<int>(newRows.size());
    const auto replace = [&] {
        rows = std::move(newRows);
        texts = std::move(newTexts);
        swatches = std::move(newSwatches);
    };
    if (after > before) {
        beginInsertRows({}, before, after - 1);
        replace();
        endInsertRows();
    } else if (after < before) {
        beginRemoveRows({}, after, before - 1);
        replace();
        endRemoveRows();
    } else {
        replace();
    }
    const int changed = std::min(before, after);
    if (changed > 0) {
        emit dataChanged(index(0, 0), index(changed - 1, columnCount() - 1));
    }
}

int ResultsTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int ResultsTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kResultColumnCount;
}

QVariant ResultsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const auto row = static_cast<std::size_t>(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return texts[row][static_cast<std::size_t>(index.column())];
    case Qt::ToolTipRole: {
        // A text the column cuts is read whole here (the warnings most of all).
        const QString& text = texts[row][static_cast<std::size_t>(index.column())];
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case Qt::DecorationRole:
        return index.column() == 0 ? QVariant(swatches.at(row)) : QVariant();
    case CurveRole:
        return static_cast<qulonglong>(rows[row].curve);
    default:
        return {};
    }
}

QVariant ResultsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columnCount()) {
        return headings[static_cast<std::size_t>(section)];
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

ResultsOrderProxy::ResultsOrderProxy(ResultsTableModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), table(source) {
    // Sorted whenever SetOrder says, in one stable pass, never row by row as the data changes.
    setDynamicSortFilter(false);
    setSourceModel(source);
}

void ResultsOrderProxy::SetOrder(const ResultsOrder& newOrder) {
    order = newOrder;
    sort(-1);
    if (order.column) {
        sort(static_cast<int>(*order.column), Qt::AscendingOrder);
    }
}

bool ResultsOrderProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    return ResultBefore(table->Values(left.row()), table->Values(right.row()), *order.column,
                        order.ascending);
}
