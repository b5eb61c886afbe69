#pragma once

// The analysis window's results table as a Qt model over the session's rows
// (AnalysisSession::Results): one row a curve in the order loaded, the columns and texts of
// ResultHeadings and ResultTexts, each curve's swatch beside its file. ResultsOrderProxy shows the
// rows in the session's order (ResultsOrder) by the comparison SortResults makes, so that the
// table, its copy and its CSV export list the curves alike.

#include "analysis/results/ResultsTable.h"
#include "platform/NumberSettings.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

class ResultsTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The row's curve: its index in the session.
    static constexpr int CurveRole = Qt::UserRole;

    explicit ResultsTableModel(QObject* parent);

    // The session's rows with their swatches (one each): rows added or removed at the end, every
    // row's data changed, so that a view keeps its place.
    void SetRows(std::vector<ResultRow> newRows, std::vector<QIcon> newSwatches,
                 const NumberSettings& settings);
    const CurveResult& Values(int row) const {
        return rows.at(static_cast<std::size_t>(row)).values;
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<ResultRow> rows;
    std::vector<std::vector<QString>> texts; // ResultTexts of each row
    std::vector<QIcon> swatches;
    std::vector<QString> headings;
};

class ResultsOrderProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    ResultsOrderProxy(ResultsTableModel* source, QObject* parent);

    // Sorts the rows anew: as loaded, or by the order's column and direction. Rows without the
    // value go last in either direction, which Qt's descending order (lessThan the other way
    // round) cannot say, so the proxy always sorts "ascending" by the order's own comparison.
    void SetOrder(const ResultsOrder& newOrder);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    ResultsTableModel* table;
    ResultsOrder order;
};
