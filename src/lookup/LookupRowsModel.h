#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace vta::lookup {

// The rows of a list lookup as texts, held in one block: a result of thousands of rows
// is read in one go and drawn by the view only where it is visible. Column 0 carries the
// row's tick when the list shows check boxes; a row may carry a colour (stock levels).
class LookupRowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Row {
        QStringList cells;
        bool checked = false;
        QColor colour; // invalid: the list's own colour
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setHeaders(const QStringList &headers);
    const QStringList &headers() const { return m_headers; }
    void setRows(QList<Row> rows);
    void appendRow(Row row);
    void clear();
    void setCheckable(bool checkable);

    const QString &text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    bool isChecked(int row) const { return m_rows[row].checked; }
    void setChecked(int row, bool checked);
    void setAllChecked(bool checked);
    void toggleAllChecked();
    QColor colour(int row) const { return m_rows[row].colour; }

    // The first row, in the current order, whose cell in `column` (trimmed) begins with
    // `prefix`, compared without regard to case; -1 when none.
    int findPrefix(int column, const QString &prefix) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The servers' text order (ado::compareCollated); rows that compare equal keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QStringList m_headers;
    QList<Row> m_rows;
    bool m_checkable = false;
};

} // namespace vta::lookup
