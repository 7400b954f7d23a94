#pragma once
// The editable grid of the forms: shown columns that the user sees and edits, and
// hidden ("shadow") columns that keep further values of each row, all of them texts.
// Cells are addressed (column, row), both from 0; a shown column by its position, a
// hidden one by its position among the hidden columns or by its name.
//
// Writing a cell of the row just past the last one appends a row, so a form fills the
// grid line by line without counting. Writes from the program notify nobody; what the
// user does is reported through notify(code, column, row) with these codes:
//    2  an edit of the cell ended (also when the text stayed the same)
//    3  the user added a row (row: the new row)
//    4  the user changed the cell's text (sent before 2)
//    5  a code-list cell's list is about to open: the owner may set the column's list
//       (SetColumnList) for that row's condition before it shows
//    7  the user asked for the pick list of the cell (its button, or F4)
//   14  the user pressed the row's command button (column -1)
//   15  the user deleted the row (row: where it was)

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

class CZDataSource;
class QLabel;
class QTableView;
class InputListModel;

// Column kinds, combined as the forms pass them (0x24002: an editable number).
constexpr int kGridReadOnly = 0x1;
constexpr int kGridText = 0x2;
constexpr int kGridCodeList = 0x8;     // a code, with a drop-down of SetColumnList's rows
constexpr int kGridDate = 0x10;        // dd/mm/yyyy in the company's year type
constexpr int kGridPick = 0x20;        // a cell button that raises notification 7
constexpr int kGridCheck = 0x40;       // a check box: "1" ticked, "0" or empty not
constexpr int kGridFixedList = 0x200;  // one of AddComboData's entries
constexpr int kGridTime = 0x800;       // HH:MM
constexpr int kGridNumber = 0x4000;    // figures with the column's decimals

// Notification codes.
constexpr int kGridEditEnded = 2;
constexpr int kGridRowAdded = 3;
constexpr int kGridCellChanged = 4;
constexpr int kGridListOpening = 5;
constexpr int kGridPickRequested = 7;
constexpr int kGridRowCommand = 14;
constexpr int kGridRowDeleted = 15;

class CKInputListWnd : public QWidget {
    Q_OBJECT
public:
    explicit CKInputListWnd(QWidget* parent = nullptr);
    ~CKInputListWnd() override;

    // Adds a shown column at the index (the end when beyond it). defaultText fills the
    // column in rows added afterwards; limit is the longest text of a text column and the
    // decimals of a number column, 999 meaning no limit (as many decimals as needed). A
    // column is read-only with kGridReadOnly in its kind or editable false.
    void AddColumn(int index, const QString& caption, int width, int kind, const QString& defaultText = QString(),
                   int limit = 999, bool editable = true);
    int GetColumnCount() const;
    int ColumnKind(int column) const;
    QString ColumnCaption(int column) const;
    // The decimals a number column keeps (999: any); a cell refuses more as they are typed.
    int ColumnDecimals(int column) const;
    // Whether the user may type in the column's cells.
    bool IsEditable(int column) const;
    void SetColumnWidth(int column, int width);
    int ColumnWidth(int column) const;

    // Adds a hidden column at the index (the end when beyond it) under the name.
    void InsertShadowColumn(int index, const QString& name);
    int GetShadowColumnCount() const;
    int ShadowColumnIndex(const QString& name) const;  // letter case aside; -1 when unknown

    // Cells. Reading outside the grid gives an empty text; writing answers false outside
    // the grid, except in the row just past the last, which it appends.
    QString GetData(int column, int row) const;
    bool SetData(const QString& text, int column, int row);
    QString GetShadowData(int column, int row) const;
    QString GetShadowData(const QString& name, int row) const;
    bool SetShadowData(const QString& text, int column, int row);
    bool SetShadowData(const QString& text, const QString& name, int row);

    // Entries of a fixed-list column, in order.
    void AddComboData(int column, const QString& text);
    QStringList ComboEntries(int column) const;
    // The position of the cell's entry written as a number; empty when the cell holds none.
    QString GetComboData(int column, int row) const;
    // Writes the entry at the position into the cell (an empty text for -1).
    bool SetComboData(int column, int row, int position);
    // The drop-down of a code-list column: the rows of the query (values bound) in the
    // described columns, the first column's value going into the cell. False when the
    // query fails.
    bool SetColumnList(int column, CZDataSource* source, const QString& sql, const QString& columns,
                       const QVariantList& values = {});

    // Rows.
    int GetRecordCount() const;
    int AppendRow();  // the new row's index; its cells hold the columns' default texts
    bool InsertRow(int row);
    bool DeleteRow(int row);
    void DeleteAllRows();

    // The cell with the cursor; -1 when there is none.
    int GetSelectedRow() const;
    int GetSelectedColumn() const;
    void Select(int column, int row);

    // What the user may do besides editing cells (both allowed at first): add a row
    // (Down on the last row, Insert) and delete the selected row (Ctrl+Delete).
    void SetUserCanAddRows(bool on);
    void SetUserCanDeleteRows(bool on);
    bool UserCanAddRows() const { return m_userCanAdd; }
    bool UserCanDeleteRows() const { return m_userCanDelete; }
    // A command button at the head of every row (notification 14).
    void SetRowCommand(bool on);
    // The line under the grid that names the keys it answers: adding and deleting rows (as
    // allowed) and F4 where a column has a list. It follows the columns and the row rights
    // as they are set, and is hidden when there is no key to name.
    const QLabel* KeyHintLine() const { return m_keyHints; }
    // The colour of every other line.
    void SetLineColor(const QColor& color);

    // The user's side, as the editors and keys use it (and tests drive it): writes the
    // text as the user typed it into the cell of an editable column, the row just past the
    // last appending a row, and notifies. A text the column's kind cannot read (a wrong
    // date, letters in a number or more decimals than it keeps, a word not in the list)
    // leaves the cell as it was, still ending the edit, and a number or date it cannot read
    // is said in a message naming the column, as a field's is. False when the cell cannot be edited or the text was refused.
    bool EditCell(int column, int row, const QString& text);
    void RequestPick(int column, int row);
    // A fixed-list cell's list drops down (F4 on the cell).
    void OpenFixedList(int column, int row);
    // A code-list cell's list opens: notification 5 first, so the owner can set its rows.
    void RequestCellList(int column, int row);
    void RequestRowCommand(int row);
    bool UserAppendRow();
    bool UserDeleteRow(int row);

    QTableView* view() const { return m_view; }

signals:
    void notify(int code, int column, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowKeyHints();
    bool ReadAsKind(int column, const QString& typed, QString& stored) const;
    // Says why the column's kind could not read the typed text (numbers and dates).
    void SayRefused(int column, const QString& typed) const;

    InputListModel* m_model = nullptr;
    QTableView* m_view = nullptr;
    bool m_userCanAdd = true;
    bool m_userCanDelete = true;
    bool m_rowCommand = false;
    QLabel* m_keyHints = nullptr;
};
