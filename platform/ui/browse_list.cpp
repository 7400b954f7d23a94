/*
 * Shows the rows of a rowset in a searchable dialog and leaves the rowset on the row the user
 * took. A browse opens the rowset from a list configuration, or takes one the caller has opened;
 * Fill then hands its rows to the model and Choose waits for the choice. The model reads its cells
 * from that same rowset while the dialog is up, so the current row wanders until Choose moves it
 * to the chosen one. Typed text either runs the query again for the top rows or hides the rows
 * that do not match.
 */
#include "platform/ui/browse_list.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdlib>
#include <utility>

#include "platform/core/list_config.h"
#include "platform/core/ui_texts.h"
#include "platform/db/zoledb.h"
#include "platform/ui/browse_list_model.h"
#include "platform/ui/fit_columns.h"

namespace {

// One chooser shared by every list in the program. It starts empty, and while it is empty Choose
// runs the dialog itself.
CExZList::Chooser& InstalledChooser()
{
    static CExZList::Chooser chooser;
    return chooser;
}

}  // namespace

CExZList::CExZList(QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel(UiText(QStringLiteral("UICTL_FIND"), QStringLiteral("Find:")), this));
    m_find = new QLineEdit(this);
    findRow->addWidget(m_find, 1);
    layout->addLayout(findRow);

    m_table = new QTableView(this);
    m_model = new CBrowseListModel(m_table);
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    layout->addWidget(m_table, 1);
    layout->addWidget(new QLabel(UiText(QStringLiteral("UICTL_LIST_KEYS"),
                                        QStringLiteral("Type to find   Up/Down choose   Enter take   Esc close")),
                                 this));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(UiText(QStringLiteral("UICTL_OK"), QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    buttons->addButton(UiText(QStringLiteral("UICTL_CANCEL"), QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_table, &QTableView::doubleClicked, this, &QDialog::accept);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { OnCurrentRowChanged(current.isValid() ? current.row() : -1); });
    connect(m_find, &QLineEdit::textChanged, this, &CExZList::FindText);
    m_find->installEventFilter(this);
    resize(800, 520);
}

bool CExZList::eventFilter(QObject* watched, QEvent* event)
{
    // The keys that walk the list walk it from the find box too, so the user types and
    // chooses without leaving it; Enter takes the selected row.
    if (watched == m_find && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A page is the number of whole rows that fit, so 400 pixels of view with rows of 30 give
        // 13. The inner qMax prevents a division by zero, the outer one makes a page move at least
        // one row.
        const int page =
            qMax(1, m_table->viewport()->height() / qMax(1, m_table->verticalHeader()->defaultSectionSize()));
        switch (key->key()) {
        case Qt::Key_Up:
            MoveSelection(-1);
            return true;
        case Qt::Key_Down:
            MoveSelection(1);
            return true;
        case Qt::Key_PageUp:
            MoveSelection(-page);
            return true;
        case Qt::Key_PageDown:
            MoveSelection(page);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (SelectedRow() >= 0)
                accept();
            // Enter is consumed even with no row selected, so it does not reach the dialog's
            // default button and close the list without a choice.
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The filter stays in force for later configured browses until it is set again. A rowset the
// caller opened is shown without it.
void CExZList::SetExFilter(const QString& filter, const QVariantList& values)
{
    m_exFilter = filter;
    m_exFilterValues = values;
}

void CExZList::SetChooser(Chooser chooser) { InstalledChooser() = std::move(chooser); }

int CExZList::Browse2(CZRowset* rowset, const QString& configKey, const QString& filter,
                      const QVariantList& filterValues)
{
    m_lastError.clear();
    if (!rowset)
        return 0;
    ListConfig config;
    if (!LoadListConfig(*rowset, configKey, config, &m_lastError)) {
        rowset->Close();
        return 0;
    }
    return BrowseRowset(rowset, config, filter, filterValues);
}

int CExZList::BrowseRowset(CZRowset* rowset, const ListConfig& config, const QString& filter,
                           const QVariantList& filterValues)
{
    m_lastError.clear();
    if (!rowset)
        return 0;
    m_config = config;
    m_filter = filter;
    m_filterValues = filterValues;
    // Set before OpenConfigured, which opens the query through it, and cleared on each way out.
    // While it is set, FindText knows that the list came from a configuration and may be queried
    // again.
    m_rowset = rowset;
    if (!OpenConfigured(QString())) {
        m_rowset = nullptr;
        return 0;
    }
    setWindowTitle(config.title);
    if (!config.place.isNull())
        setGeometry(config.place);
    m_find->clear();
    Fill(*rowset, config.columns, true);
    const int chosen = Choose(rowset);
    m_rowset = nullptr;
    return chosen;
}

bool CExZList::OpenConfigured(const QString& typed)
{
    QStringList conditions{m_exFilter, m_filter};
    QVariantList values = m_exFilterValues + m_filterValues;
    const bool topRows = m_config.displayStyle == kShowTopRows;
    if (topRows)
        conditions << FindCondition(m_config, typed, values);
    QString sql;
    if (!BuildListQuery(m_config, conditions, sql, &m_lastError)) {
        m_rowset->Close();
        return false;
    }
    if (topRows) {
        // The LIMIT placeholder ends the statement, so its count has to be the last bound value.
        sql += QStringLiteral(" LIMIT ?");
        values << kTopRowCount;
    }
    if (!m_rowset->Open(sql, values)) {
        m_lastError = QStringLiteral("list \"%1\" cannot be read").arg(m_config.key);
        return false;
    }
    return true;
}

// m_rowset stays null here, so typing filters the rows already shown instead of running a query.
// The columns are looked up by field name, not by position.
int CExZList::BrowseRowset(CZRowset* rowset, const QList<ListColumn>& columns, const QString& title)
{
    m_lastError.clear();
    if (!rowset || !rowset->IsOpen())
        return 0;
    setWindowTitle(title);
    m_find->clear();
    Fill(*rowset, columns, false);
    return Choose(rowset);
}

void CExZList::Fill(CZRowset& rowset, const QList<ListColumn>& columns, bool columnsByPosition)
{
    // The list reads its texts from the rowset while the user chooses (Choose lets go).
    QList<int> numbers;
    // GetFieldValue takes numbers from 1: by position, the first column reads field 1; by name, a
    // field at index 3 is read as 4.
    for (int c = 0; c < columns.size(); ++c)
        numbers << (columnsByPosition ? c + 1 : rowset.columnIndex(columns[c].field) + 1);
    // Reading a row moves the rowset onto it; Choose sets it on the chosen row at the end.
    m_model->Show(columns, qMax(0, rowset.GetRecordCount()), [&rowset, numbers](int row, int column) {
        return rowset.MoveTo(row) ? rowset.GetFieldValue(numbers[column]) : QString();
    });
    int row = 0;
    // The rowset stands on the row while OnRowFilled runs, so an override can read its fields. The
    // model already has its rows by then, which lets the override colour them.
    for (bool more = rowset.MoveFirst(); more; more = rowset.FetchRow(), ++row)
        OnRowFilled(row, rowset);
    for (int c = 0; c < columns.size(); ++c)
        m_table->setColumnWidth(c, columns[c].width);
    FitColumns(*m_table, *m_table->horizontalHeader());
    if (m_model->rowCount() > 0)
        m_table->selectRow(0);
}

// Answers 1 with the rowset on the chosen row, or 0 when the user cancelled, nothing was selected
// or the move failed. After a 0 the rowset may stand on any row, because showing cells moves it.
int CExZList::Choose(CZRowset* rowset)
{
    int chosen = -1;
    if (InstalledChooser()) {
        chosen = InstalledChooser()(*this);
    } else {
        m_find->setFocus();
        if (exec() == QDialog::Accepted)
            chosen = SelectedRow();
    }
    // Checked before Release, while the model still counts the rows the choice was made from.
    const bool inList = chosen >= 0 && chosen < RowCount();
    // The caller's rowset may go once the browse returns: the list no longer reads it.
    m_model->Release();
    return inList && rowset->MoveTo(chosen) ? 1 : 0;
}

void CExZList::OnRowFilled(int, const CZRowset&) {}

void CExZList::OnCurrentRowChanged(int) {}

void CExZList::SetRowColors(int row, const QColor& text, const QColor& background)
{
    m_model->SetRowColors(row, text, background);
}

int CExZList::RowCount() const { return m_model->rowCount(); }

QString CExZList::ColumnCaption(int column) const
{
    // Past the last column there is no caption (a header would number the section).
    if (column < 0 || column >= m_model->columnCount())
        return {};
    return m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString CExZList::CellText(int row, int column) const { return m_model->Text(row, column); }

void CExZList::FindText(const QString& text)
{
    // For a top-rows list the typed text becomes part of the query, so a match beyond the rows now
    // shown can still be found. If the query fails, the model lets go of the rowset and has
    // nothing stale to read.
    if (m_rowset && m_config.displayStyle == kShowTopRows) {
        if (OpenConfigured(text))
            Fill(*m_rowset, m_config.columns, true);
        else
            m_model->Release();
        SelectFirstShown();
        return;
    }
    // Without m_rowset the configuration may be left from an earlier browse, so its search style
    // is ignored and text is matched anywhere in a cell. Typing "ab" finds "Cab" that way, but not
    // when matching from the start.
    const bool fromStart = m_rowset && m_config.searchStyle == kFindFromStart;
    for (int row = 0; row < RowCount(); ++row) {
        bool match = text.isEmpty();
        for (int c = 0; !match && c < m_model->columnCount(); ++c) {
            const QString cell = CellText(row, c);
            match = fromStart ? cell.startsWith(text, Qt::CaseInsensitive) : cell.contains(text, Qt::CaseInsensitive);
        }
        // Rows are hidden, not removed, so a row number in the table remains the row's position in
        // the rowset, as Choose needs.
        m_table->setRowHidden(row, !match);
    }
    SelectFirstShown();
}

void CExZList::MoveSelection(int steps)
{
    int row = SelectedRow();
    if (row < 0) {
        SelectFirstShown();
        return;
    }
    // Steps over the shown rows only; it stops at the first and the last of them.
    const int direction = steps < 0 ? -1 : 1;
    // Hidden rows do not use up a step. From row 2 with rows 3 and 4 hidden, two steps down pass
    // over them to 5 and end on 6. If the rows run out first, row keeps the last shown one
    // reached.
    for (int left = std::abs(steps), next = row + direction; left > 0 && next >= 0 && next < RowCount();
         next += direction) {
        if (m_table->isRowHidden(next))
            continue;
        row = next;
        --left;
    }
    m_table->selectRow(row);
    m_table->scrollTo(m_model->index(row, 0));
}

void CExZList::SelectFirstShown()
{
    for (int row = 0; row < RowCount(); ++row) {
        if (!m_table->isRowHidden(row)) {
            m_table->selectRow(row);
            return;
        }
    }
    // With no row shown the selection is emptied, so SelectedRow answers -1 and Enter takes
    // nothing.
    m_table->clearSelection();
}

int CExZList::SelectedRow() const
{
    const QModelIndexList rows = m_table->selectionModel()->selectedRows();
    // Hiding a row does not deselect it, so a selected row that the search has hidden counts as no
    // choice.
    if (rows.isEmpty() || m_table->isRowHidden(rows.first().row()))
        return -1;
    return rows.first().row();
}
