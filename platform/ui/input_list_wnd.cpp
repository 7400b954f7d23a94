/*
 * An editable table whose columns have kinds that decide how typed text is read, stored and
 * edited. The program's calls (SetData, AppendRow, DeleteRow) write to the model directly, without
 * checks by kind and without notifications. What the user does goes another way: the view's edits
 * come through the model's userEdit to EditCell, and keys through eventFilter to the User methods,
 * which ask the permissions and notify the owner. The model keeps texts and asked widths, the view
 * the current cell and the shown widths.
 */
#include "platform/ui/input_list_wnd.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

#include "platform/core/message_service.h"
#include "platform/core/number_text.h"
#include "platform/core/typed_number.h"
#include "platform/core/typed_number_message.h"
#include "platform/core/typed_text.h"
#include "platform/core/ui_texts.h"
#include "platform/db/dates.h"
#include "platform/db/zoledb.h"
#include "platform/ui/fit_columns.h"
#include "platform/ui/input_list_delegate.h"
#include "platform/ui/input_list_model.h"
#include "platform/ui/merge_edit.h"

namespace {

// The view shows the width the form asks (ColumnWidth), or wider where the column's caption
// or a text it holds needs more.
void showColumnWidth(QTableView& view, int column, int width)
{
    // Only the view is widened; the model keeps the width asked. With 60 asked and a floor of 85
    // the column shows 85, while ColumnWidth still answers 60.
    view.setColumnWidth(column, qMax(width, ColumnFloor(view, *view.horizontalHeader(), column)));
}

}  // namespace

CKInputListWnd::CKInputListWnd(QWidget* parent) : QWidget(parent)
{
    m_model = new InputListModel(this);
    // Connects the model's setData with EditCell; until this is set the model refuses all edits
    // from the view.
    m_model->userEdit = [this](int column, int row, const QString& text) { return EditCell(column, row, text); };
    m_view = new QTableView(this);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new InputListDelegate(this, m_model));
    KeepColumnsFitted(*m_view, *m_view->horizontalHeader());
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    // Lets eventFilter see the view's keys before the view handles them itself.
    m_view->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    m_keyHints = new QLabel(this);
    m_keyHints->setWordWrap(true);
    layout->addWidget(m_keyHints);
    // Needs the label made just above, as it writes into it.
    ShowKeyHints();
    // Focus given to the grid goes to the table, where the keys are handled.
    setFocusProxy(m_view);
    // The connection is made once and asks the flag at each click, so SetRowCommand can switch the
    // command on and off at any time.
    connect(m_view->verticalHeader(), &QHeaderView::sectionClicked, this, [this](int row) {
        if (m_rowCommand)
            RequestRowCommand(row);
    });
}

CKInputListWnd::~CKInputListWnd() = default;

void CKInputListWnd::AddColumn(int index, const QString& caption, int width, int kind, const QString& defaultText,
                               int limit, bool editable)
{
    GridColumn column;
    column.caption = caption;
    column.width = width;
    column.kind = kind;
    column.defaultText = defaultText;
    column.limit = limit;
    column.editable = editable;
    // Clamped as the model does it and before the column is added, so that the width set below
    // goes to the column just inserted. With 2 columns, index 9 becomes 2.
    const int at = qBound(0, index, GetColumnCount());
    m_model->addColumn(at, column);
    showColumnWidth(*m_view, at, width);
    // The new column may have a list, which brings in the F4 hint.
    ShowKeyHints();
}

int CKInputListWnd::GetColumnCount() const { return int(m_model->columns().size()); }

int CKInputListWnd::ColumnKind(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_model->columns()[column].kind : 0;
}

QString CKInputListWnd::ColumnCaption(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_model->columns()[column].caption : QString();
}

int CKInputListWnd::ColumnDecimals(int column) const
{
    // The limit has two meanings: decimals in a number column, greatest length in a text column.
    // Other kinds therefore answer kFreeDecimals rather than their limit.
    return column >= 0 && column < GetColumnCount() && (m_model->columns()[column].kind & kGridNumber)
               ? m_model->columns()[column].limit
               : kFreeDecimals;
}

void CKInputListWnd::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    m_model->column(column).width = width;
    showColumnWidth(*m_view, column, width);
}

int CKInputListWnd::ColumnWidth(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_model->columns()[column].width : 0;
}

void CKInputListWnd::InsertShadowColumn(int index, const QString& name) { m_model->addShadowColumn(index, name); }

int CKInputListWnd::GetShadowColumnCount() const { return int(m_model->shadowNames().size()); }

int CKInputListWnd::ShadowColumnIndex(const QString& name) const
{
    // Upper and lower case count as equal, and the first of two like names wins. For an unknown
    // name the -1 makes GetShadowData give an empty text and SetShadowData return false.
    const QStringList& names = m_model->shadowNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString CKInputListWnd::GetData(int column, int row) const { return m_model->cell(column, row); }

bool CKInputListWnd::SetData(const QString& text, int column, int row)
{
    // The row just past the end is allowed: with 3 rows, row 3 is appended and filled, while row 4
    // is refused. The model's setCell does not check its indexes, so this test must stay ahead of
    // it.
    if (column < 0 || column >= GetColumnCount() || row < 0 || row > GetRecordCount())
        return false;
    if (row == GetRecordCount())
        AppendRow();
    m_model->setCell(column, row, text);
    return true;
}

QString CKInputListWnd::GetShadowData(int column, int row) const { return m_model->shadow(column, row); }

QString CKInputListWnd::GetShadowData(const QString& name, int row) const
{
    return m_model->shadow(ShadowColumnIndex(name), row);
}

bool CKInputListWnd::SetShadowData(const QString& text, int column, int row)
{
    // The same bounds as in SetData: writing a shadow text one past the end also appends a visible
    // row, its cells holding the default texts.
    if (column < 0 || column >= GetShadowColumnCount() || row < 0 || row > GetRecordCount())
        return false;
    if (row == GetRecordCount())
        AppendRow();
    m_model->setShadow(column, row, text);
    return true;
}

bool CKInputListWnd::SetShadowData(const QString& text, const QString& name, int row)
{
    return SetShadowData(text, ShadowColumnIndex(name), row);
}

void CKInputListWnd::AddComboData(int column, const QString& text)
{
    if (column >= 0 && column < GetColumnCount())
        m_model->column(column).entries << text;
}

QStringList CKInputListWnd::ComboEntries(int column) const
{
    return column >= 0 && column < GetColumnCount() ? m_model->columns()[column].entries : QStringList();
}

QString CKInputListWnd::GetComboData(int column, int row) const
{
    const QString text = GetData(column, row);
    // The place in the list counts from 0: with the entries A, B, C a cell holding C gives "2". An
    // empty cell, or a text not in the list, gives an empty string; of two equal entries the first
    // is taken.
    const int position = text.isEmpty() ? -1 : int(ComboEntries(column).indexOf(text));
    return position < 0 ? QString() : QString::number(position);
}

bool CKInputListWnd::SetComboData(int column, int row, int position)
{
    // A position outside the list yields an empty text, so -1 empties the cell.
    return SetData(ComboEntries(column).value(position), column, row);
}

bool CKInputListWnd::SetColumnList(int column, CZDataSource* source, const QString& sql, const QString& columns,
                                   const QVariantList& values)
{
    if (column < 0 || column >= GetColumnCount() || !source)
        return false;
    CZRowset rows(source);
    // The column is touched only after the query has opened, so a failure leaves its former list
    // in place.
    if (!rows.Open(sql, values))
        return false;
    GridColumn& target = m_model->column(column);
    target.listColumns = ParseListColumns(columns);
    // When no columns could be read from the text given, they are taken from the rowset itself.
    // This must be settled before the entries are read by them.
    if (target.listColumns.isEmpty())
        target.listColumns = DefaultComboColumns(rows);
    target.listEntries = ReadComboEntries(rows, target.listColumns);
    return true;
}

int CKInputListWnd::GetRecordCount() const { return m_model->rowCount(); }

int CKInputListWnd::AppendRow() { return m_model->appendRow(); }

bool CKInputListWnd::InsertRow(int row) { return m_model->insertRowAt(row); }

bool CKInputListWnd::DeleteRow(int row) { return m_model->removeRowAt(row); }

void CKInputListWnd::DeleteAllRows() { m_model->clearRows(); }

int CKInputListWnd::GetSelectedRow() const
{
    const QModelIndex current = m_view->currentIndex();
    // Row and column are -1 while the view has no current cell; eventFilter and UserAppendRow
    // count on that.
    return current.isValid() ? current.row() : -1;
}

int CKInputListWnd::GetSelectedColumn() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.column() : -1;
}

void CKInputListWnd::Select(int column, int row)
{
    const QModelIndex target = m_model->index(row, column);
    // An index outside the table is invalid, and the current cell then stays where it is.
    if (target.isValid())
        m_view->setCurrentIndex(target);
}

void CKInputListWnd::SetUserCanAddRows(bool on)
{
    m_userCanAdd = on;
    ShowKeyHints();
}

void CKInputListWnd::SetUserCanDeleteRows(bool on)
{
    m_userCanDelete = on;
    ShowKeyHints();
}

void CKInputListWnd::SetRowCommand(bool on)
{
    // Kept in two places that must agree: this flag decides whether a click on a row header is
    // answered, the model's whether the header shows "..." instead of the row number.
    m_rowCommand = on;
    m_model->setRowCommand(on);
}

void CKInputListWnd::SetLineColor(const QColor& color) { m_model->setLineColor(color); }

bool CKInputListWnd::IsEditable(int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return false;
    const GridColumn& spec = m_model->columns()[column];
    // Concerns the user's edits only; SetData writes to such a column all the same.
    return spec.editable && !(spec.kind & kGridReadOnly);
}

// The text to store for what the user typed; false when the kind cannot read it.
bool CKInputListWnd::ReadAsKind(int column, const QString& typed, QString& stored) const
{
    const GridColumn& spec = m_model->columns()[column];
    const QString text = typed.trimmed();
    // The default for kinds that leave the text alone, blanks included; the branches below replace
    // it where they bring it into a set form.
    stored = typed;
    // Comes before the test for an empty text, so that a check cell is stored as "0" or "1" and
    // not as empty.
    if (spec.kind & kGridCheck) {
        stored = text == u"1" ? QStringLiteral("1") : QStringLiteral("0");
        return true;
    }
    // Empty is accepted by all other kinds, numbers, dates and fixed lists too, as this is how the
    // user clears a cell.
    if (text.isEmpty()) {
        stored.clear();
        return true;
    }
    if (spec.kind & kGridNumber) {
        const TypedNumber number = ReadTypedNumber(text, spec.limit);
        // Stored in the column's own format, so the cell may read differently from what was typed.
        // A refused number leaves the typed text, which EditCell does not store.
        if (number.ok())
            stored = FormatNumber(number.value, spec.limit, true);
        return number.ok();
    }
    if (spec.kind & kGridDate) {
        // Read and written back by the same company setting for years, so an accepted date is kept
        // in one form however it was typed.
        const QDate date = dates::fromDisplay(text, CKMergeEdit::CompanyYearType());
        stored = dates::toDisplay(date, CKMergeEdit::CompanyYearType());
        return date.isValid();
    }
    if (spec.kind & kGridTime) {
        // A time such as 9:05 is stored as 09:05, while 930, which has no colon, stays as typed.
        const QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
        if (time.isValid())
            stored = time.toString(QStringLiteral("HH:mm"));
        return true;  // the form judges other times
    }
    // Compared with the text as typed, so blanks around an entry or another case make it a
    // different text.
    if (spec.kind & kGridFixedList)
        return spec.entries.contains(typed);
    // The editor limits typing already; this cut also covers text that comes another way. With a
    // limit of 10, a text of 12 characters keeps its first 10.
    if ((spec.kind & kGridText) && spec.limit > 0 && spec.limit != 999)
        stored = typed.left(spec.limit);
    return true;
}

void CKInputListWnd::SayRefused(int column, const QString& typed) const
{
    // As a field's refusal is said: the message names the column by its heading.
    const GridColumn& spec = m_model->columns()[column];
    // The text is read a second time to learn why it was refused, so it must be read with the same
    // limit as in ReadAsKind. Kinds other than number and date are refused without a message.
    if (spec.kind & kGridNumber)
        ShowMessage(NamingField(
            spec.caption, TypedNumberRefusal(typed, ReadTypedNumber(typed, spec.limit), WidgetWords), WidgetWords));
    else if (spec.kind & kGridDate)
        ShowMessage(WidgetWords("MSG_FIELD_NOT_DATE", "%1: \"%2\" is not a real date (dd/mm/yyyy). Nothing was saved.")
                        .arg(spec.caption, typed.trimmed()));
}

bool CKInputListWnd::EditCell(int column, int row, const QString& text)
{
    // As in SetData, the row may be one past the end, but then UserAppendRow must be allowed to
    // add it.
    if (!IsEditable(column) || row < 0 || row > GetRecordCount())
        return false;
    // Asked before a row is appended, so that a text refused here does not leave an empty new row
    // behind.
    if (!AcceptTypedText(text, m_model->columns()[column].caption))
        return false;
    if (row == GetRecordCount() && !UserAppendRow())
        return false;
    QString stored;
    const bool readable = ReadAsKind(column, text, stored);
    if (!readable)
        SayRefused(column, text);
    // Compares the stored form, not the typed one: typing 9:05 over 09:05 in a time column changes
    // nothing and sends no kGridCellChanged.
    if (readable && stored != GetData(column, row)) {
        // Written before the owner is told, so that a handler calling GetData reads the new text.
        m_model->setCell(column, row, stored);
        emit notify(kGridCellChanged, column, row);
    }
    // Sent after a change, after an unchanged text and after one the kind refused, but not after
    // the early returns above. It follows kGridCellChanged when both are sent.
    emit notify(kGridEditEnded, column, row);
    return readable;
}

void CKInputListWnd::RequestPick(int column, int row)
{
    // Reached from the editor's "..." button and from F4. Code lists are let through as well,
    // since F4 asks for them here; whether the column is editable is not asked.
    if (column >= 0 && column < GetColumnCount() && (ColumnKind(column) & (kGridPick | kGridCodeList)))
        emit notify(kGridPickRequested, column, row);
}

void CKInputListWnd::RequestCellList(int column, int row)
{
    // Called by the delegate before it reads the column's list, so an owner that calls
    // SetColumnList while handling this has the new entries in the editor about to open.
    if (column >= 0 && column < GetColumnCount() && (ColumnKind(column) & kGridCodeList))
        emit notify(kGridListOpening, column, row);
}

void CKInputListWnd::RequestRowCommand(int row)
{
    // The flag is asked here too, so a direct call obeys it like a click. The notification is
    // about a whole row and carries column -1.
    if (m_rowCommand && row >= 0 && row < GetRecordCount())
        emit notify(kGridRowCommand, -1, row);
}

bool CKInputListWnd::UserAppendRow()
{
    if (!m_userCanAdd)
        return false;
    const int row = AppendRow();
    // Keeps the user in the same column on the new row; without a current cell the -1 becomes
    // column 0.
    const int column = qMax(0, GetSelectedColumn());
    // Selected before the notification, so the owner's handler finds the new row as the current
    // one.
    Select(column, row);
    emit notify(kGridRowAdded, column, row);
    return true;
}

bool CKInputListWnd::UserDeleteRow(int row)
{
    // The permission is tested first, so without it DeleteRow is not called at all.
    if (!m_userCanDelete || !DeleteRow(row))
        return false;
    // The row is already gone: its number now belongs to the row that followed it, or to none when
    // it was the last. Its texts can no longer be read here.
    emit notify(kGridRowDeleted, -1, row);
    return true;
}

void CKInputListWnd::OpenFixedList(int column, int row)
{
    if (!IsEditable(column) || row < 0 || row >= GetRecordCount())
        return;
    const QModelIndex cell = m_model->index(row, column);
    m_view->setCurrentIndex(cell);
    // Has the delegate create the combo, which indexWidget then finds as the cell's open editor;
    // asked earlier, it would find none.
    m_view->edit(cell);
    if (auto* combo = qobject_cast<QComboBox*>(m_view->indexWidget(cell)))
        combo->showPopup();
}

// The keys are those eventFilter answers.
void CKInputListWnd::ShowKeyHints()
{
    QStringList keys;
    if (m_userCanAdd)
        keys << UiText(QStringLiteral("UICTL_GRID_KEY_ADD"), QStringLiteral("Insert or Down on the last row: new row"));
    if (m_userCanDelete)
        keys << UiText(QStringLiteral("UICTL_GRID_KEY_DELETE"), QStringLiteral("Ctrl+Delete: delete the row"));
    for (int column = 0; column < GetColumnCount(); ++column) {
        const int kind = ColumnKind(column);
        // Pick and code list columns count even when not editable, as RequestPick answers for them
        // too; a fixed list opens only in an editable column, the test OpenFixedList makes.
        if ((kind & (kGridCodeList | kGridPick)) || ((kind & kGridFixedList) && IsEditable(column))) {
            keys << UiText(QStringLiteral("UICTL_GRID_KEY_LIST"), QStringLiteral("F4: open the cell's list"));
            // One hint serves all such columns, so the first one found is enough.
            break;
        }
    }
    m_keyHints->setText(keys.join(QStringLiteral("   ")));
    // With no key to explain the label is hidden and takes no room under the table.
    m_keyHints->setVisible(!keys.isEmpty());
}

bool CKInputListWnd::eventFilter(QObject* watched, QEvent* event)
{
    // While a cell is edited its editor has the keys; these reach the view only between edits.
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int row = GetSelectedRow();
        const int column = GetSelectedColumn();
        // In an empty grid the row is -1 and so is the count less one, so Down adds the first row.
        // When the user may not add rows the result is false, and the key goes on to the view as
        // usual.
        if ((key->key() == Qt::Key_Down && row == GetRecordCount() - 1) || key->key() == Qt::Key_Insert)
            return UserAppendRow();
        // Without Ctrl the key is left to the view. A refused deletion also returns false and
        // passes the key on.
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier) && row >= 0)
            return UserDeleteRow(row);
        if (key->key() == Qt::Key_F4 && row >= 0) {
            // A fixed list is opened by the grid itself; for other kinds the owner is notified,
            // and RequestPick ignores columns without a pick or code list.
            if (ColumnKind(column) & kGridFixedList)
                OpenFixedList(column, row);
            else
                RequestPick(column, row);
            // F4 on a row ends here even when nothing opened, so the view does not handle it as
            // well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
