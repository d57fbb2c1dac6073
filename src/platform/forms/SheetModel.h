#pragma once

#include "platform/core/Variant.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace vta::forms {

// The rows of a table for the spreadsheet view: read-only, sortable by any column with
// the column's own order (numbers as numbers, dates as dates, text alphabetically as
// Spanish readers expect, Null first), and handed to the view in pages so that a large
// table opens at once and scrolls as far as the operator goes.
class SheetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // `values` is by column, then row (as Recordset::GetRows gives it); `adoTypes` has one
    // code per column.
    SheetModel(QStringList headers, QList<int> adoTypes, QList<QList<Variant>> values,
               QObject *parent = nullptr);

    static constexpr int kPageRows = 2000;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Hands the view every remaining row at once (before selecting the whole table).
    void fetchAll();

    // Every row of the table, whether or not the view has fetched it yet.
    int totalRows() const { return m_totalRows; }
    // The text a cell shows, by the row as the view orders it.
    QString cellText(int row, int column) const;
    // The value behind it, and the ADO type of a column.
    Variant cellValue(int row, int column) const;
    int columnType(int column) const { return m_types.value(column); }

private:
    QStringList m_headers;
    QList<int> m_types;
    QList<QList<Variant>> m_values;
    QList<int> m_order; // view row -> stored row
    int m_totalRows = 0;
    int m_fetched = 0;
};

} // namespace vta::forms
