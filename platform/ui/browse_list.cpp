#include "platform/ui/browse_list.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <utility>

#include "platform/core/list_config.h"
#include "platform/core/ui_texts.h"
#include "platform/db/zoledb.h"

namespace {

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

    m_table = new QTableWidget(this);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    layout->addWidget(m_table, 1);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(UiText(QStringLiteral("UICTL_OK"), QStringLiteral("OK")), QDialogButtonBox::AcceptRole);
    buttons->addButton(UiText(QStringLiteral("UICTL_CANCEL"), QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) { OnCurrentRowChanged(row); });
    connect(m_find, &QLineEdit::textChanged, this, &CExZList::FindText);
    resize(800, 520);
}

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
    QString sql;
    if (!LoadListConfig(*rowset, configKey, config, &m_lastError) ||
        !BuildListQuery(config, {m_exFilter, filter}, sql, &m_lastError)) {
        rowset->Close();
        return 0;
    }
    if (!rowset->Open(sql, m_exFilterValues + filterValues)) {
        m_lastError = QStringLiteral("list \"%1\" cannot be read").arg(configKey);
        return 0;
    }
    setWindowTitle(config.title);
    Fill(*rowset, config.columns, true);
    return Choose(rowset);
}

int CExZList::BrowseRowset(CZRowset* rowset, const QList<ListColumn>& columns, const QString& title)
{
    m_lastError.clear();
    if (!rowset || !rowset->IsOpen())
        return 0;
    setWindowTitle(title);
    Fill(*rowset, columns, false);
    return Choose(rowset);
}

void CExZList::Fill(CZRowset& rowset, const QList<ListColumn>& columns, bool columnsByPosition)
{
    m_find->clear();
    m_table->clear();
    m_table->setColumnCount(int(columns.size()));
    m_table->setRowCount(rowset.GetRecordCount());
    QStringList captions;
    for (const ListColumn& column : columns)
        captions << column.caption;
    m_table->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < columns.size(); ++c)
        m_table->setColumnWidth(c, columns[c].width);

    int row = 0;
    for (bool more = rowset.MoveFirst(); more; more = rowset.FetchRow(), ++row) {
        for (int c = 0; c < columns.size(); ++c) {
            const QString text =
                columnsByPosition ? rowset.GetFieldValue(c + 1) : rowset.GetFieldValue(columns[c].field);
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(columns[c].alignment | Qt::AlignVCenter);
            m_table->setItem(row, c, item);
        }
        OnRowFilled(row, rowset);
    }
    if (m_table->rowCount() > 0)
        m_table->selectRow(0);
}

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
    if (chosen < 0 || chosen >= RowCount())
        return 0;
    return rowset->MoveTo(chosen) ? 1 : 0;
}

void CExZList::OnRowFilled(int, const CZRowset&) {}

void CExZList::OnCurrentRowChanged(int) {}

int CExZList::RowCount() const { return m_table->rowCount(); }

QString CExZList::ColumnCaption(int column) const
{
    const QTableWidgetItem* item = m_table->horizontalHeaderItem(column);
    return item ? item->text() : QString();
}

QString CExZList::CellText(int row, int column) const
{
    const QTableWidgetItem* item = m_table->item(row, column);
    return item ? item->text() : QString();
}

void CExZList::FindText(const QString& text)
{
    int first = -1;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        bool match = text.isEmpty();
        for (int c = 0; !match && c < m_table->columnCount(); ++c)
            match = CellText(row, c).contains(text, Qt::CaseInsensitive);
        m_table->setRowHidden(row, !match);
        if (match && first < 0)
            first = row;
    }
    if (first >= 0)
        m_table->selectRow(first);
    else
        m_table->clearSelection();
}

int CExZList::SelectedRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    if (ranges.isEmpty() || m_table->isRowHidden(ranges.first().topRow()))
        return -1;
    return ranges.first().topRow();
}
