#pragma once
// The browse list: a modal list of rows from which the user picks one. Browse2 shows a
// named list configuration of the company (list_config.h), BrowseRowset a configuration
// given whole or any opened rowset in given columns. When the user picks a row the rowset
// is left standing on it.
//
// A configured list opens at its place. What the user types finds rows by the list's
// search style (a value's start or any part of it, in any shown column); a list that reads
// only its first rows asks the database again for what was typed. The keys work from the
// find box: Up, Down, Page Up and Page Down move the selection, Enter takes the selected
// row, Esc closes; a line under the list shows them.
//
// Tests and scripted runs install a chooser, which answers in place of the user: the
// list is filled as usual and the chooser returns the row to take (-1 for none).

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

#include "platform/core/list_columns.h"
#include "platform/core/list_config.h"

class CBrowseListModel;
class CZRowset;
class QColor;
class QLineEdit;
class QTableView;

class CExZList : public QDialog {
    Q_OBJECT
public:
    explicit CExZList(QWidget* parent = nullptr);

    // A further condition for the next browse (an SQL expression with '?' for each of
    // the values, which are bound); an empty text clears it.
    void SetExFilter(const QString& filter, const QVariantList& values = {});

    // Opens the rowset on the list named configKey (letter case aside), narrowed by the
    // configuration's own filter, the ex-filter and filter (with its values bound), and
    // lets the user choose. Nonzero when a row was chosen; the rowset then stands on it.
    // Zero, with LastError() set, when the configuration is missing or names a table or
    // column that the company schema does not have.
    int Browse2(CZRowset* rowset, const QString& configKey, const QString& filter,
                const QVariantList& filterValues = {});

    // The same for a configuration given whole (one not stored yet, say).
    int BrowseRowset(CZRowset* rowset, const ListConfig& config, const QString& filter = QString(),
                     const QVariantList& filterValues = {});

    // Shows the rows of an opened rowset, each column read by its field name, and lets
    // the user choose. Nonzero when a row was chosen; the rowset then stands on it.
    int BrowseRowset(CZRowset* rowset, const QList<ListColumn>& columns, const QString& title);

    // What the list shows, for the chooser and for tests; empty once the browse returned.
    int RowCount() const;
    QString ColumnCaption(int column) const;  // empty past the last column
    QString CellText(int row, int column) const;
    QString LastError() const { return m_lastError; }

    using Chooser = std::function<int(const CExZList& list)>;
    // Installs a chooser for every list (an empty function: back to the user).
    static void SetChooser(Chooser chooser);

    // Finds the typed text (letter case aside) as the list's search style says: a list
    // that reads only its first rows reads the rows that match it; otherwise the rows
    // that do not match are hidden. The first match is selected; an empty text shows
    // every row.
    void FindText(const QString& text);
    int SelectedRow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Called for each row as the list fills, with the rowset standing on that row.
    virtual void OnRowFilled(int row, const CZRowset& rowset);
    // The current row of the list changed (-1: none).
    virtual void OnCurrentRowChanged(int row);
    QTableView* Table() const { return m_table; }
    // Colours one row's text and background.
    void SetRowColors(int row, const QColor& text, const QColor& background);

private:
    void Fill(CZRowset& rowset, const QList<ListColumn>& columns, bool columnsByPosition);
    int Choose(CZRowset* rowset);
    // Opens the configured list's rows, with the typed find when it reads only its first.
    bool OpenConfigured(const QString& typed);
    void SelectFirstShown();
    // Moves the selection by steps shown rows (back when negative), within the list.
    void MoveSelection(int steps);

    QLineEdit* m_find = nullptr;
    QTableView* m_table = nullptr;
    CBrowseListModel* m_model = nullptr;
    QString m_exFilter;
    QVariantList m_exFilterValues;
    QString m_lastError;
    // The configured list being browsed: its rowset is open only while the user chooses.
    ListConfig m_config;
    QString m_filter;
    QVariantList m_filterValues;
    CZRowset* m_rowset = nullptr;
};
