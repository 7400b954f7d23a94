#pragma once
// The rows of a chooser list, one model under a table view. It holds no copy of them: a
// cell's text is asked of the source (a buffered result) when the view or the owner
// reads it, so a list of a hundred thousand rows costs no more than its result. Each row
// may carry its own colours, and one column may hold a tick box the user toggles.

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

#include "platform/core/list_columns.h"

class CBrowseListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CBrowseListModel(QObject* parent = nullptr);

    // The text of a cell; asked only for rows and columns of the list.
    using TextSource = std::function<QString(int row, int column)>;
    // Shows rows of the columns (captions and alignments), read from the source, which
    // must answer until the next Show; none ticked or coloured.
    void Show(const QList<ListColumn>& columns, int rows, TextSource text);
    // Lets go of the source: the columns stay, with no rows.
    void Release() { Show(QList<ListColumn>(m_columns), 0, {}); }

    // The column whose cells are tick boxes, unticked after each fill; -1 for none.
    void SetTickColumn(int column) { m_tickColumn = column; }
    bool IsTicked(int row) const;
    void SetTicked(int row, bool ticked);
    void SetRowColors(int row, const QColor& text, const QColor& background);

    QString Text(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct RowColors {
        QColor text;
        QColor background;
    };

    QList<ListColumn> m_columns;
    TextSource m_text;
    std::vector<char> m_ticks;
    std::vector<RowColors> m_colors;  // as far as the last row coloured
    int m_rows = 0;
    int m_tickColumn = -1;
};
