/*
 * Fills the list row by row, keeping each row's status beside the table so that moving the cursor
 * can write the status line without reading the rowset again.
 */
#include "framework/forms/dlg_status_doc_list.h"

#include <QLabel>
#include <QPalette>
#include <QTableView>
#include <QVBoxLayout>

CDlgStatusDocList::CDlgStatusDocList(QWidget* parent) : CExZList(parent)
{
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("2008"));
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
        column->insertWidget(column->indexOf(Table()) + 1, m_status);
}

QString CDlgStatusDocList::StatusText() const { return m_status->text(); }

void CDlgStatusDocList::OnRowFilled(int row, const CZRowset& rowset)
{
    // A fill starts at row 0 and must go on in order: append ignores the row number, yet
    // OnCurrentRowChanged uses it as the index.
    if (row == 0)
        m_rows.clear();
    m_rows.append(ReadDocumentStatus(rowset));
    const QPalette palette = Table()->palette();
    const QColor text = DocumentStatusColour(m_rows.back(), palette.color(QPalette::Text));
    const QColor background = DocumentRowBackground(row, palette.color(QPalette::AlternateBase));
    SetRowColors(row, text, background);
}

void CDlgStatusDocList::OnCurrentRowChanged(int row)
{
    if (row >= 0 && row < m_rows.size())
        m_status->setText(DocumentStatusLine(m_rows[row]));
}
