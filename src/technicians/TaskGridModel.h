#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <array>

namespace vta::technicians {

// The cells of the task grid: a header and rows of four texts. The grid's own editing box
// writes the cells, so the view never opens an editor of its own.
class TaskGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kColumns = 4;
    using Row = std::array<QString, kColumns>;

    explicit TaskGridModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // `count` empty rows, the header left as it is.
    void resetRows(int count);
    // One reset for a whole list: a long task list is not announced row by row.
    void appendRows(const QList<Row> &rows);
    void setHeaders(const QStringList &headers);
    // How a column's cells align their text (left and centred vertically unless set).
    void setAlignment(int column, Qt::Alignment alignment);

    // "" outside the rows.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);

private:
    QStringList m_headers;
    QList<Row> m_rows;
    std::array<Qt::Alignment, kColumns> m_alignments;
};

} // namespace vta::technicians
