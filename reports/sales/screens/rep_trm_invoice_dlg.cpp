/*
 * Extends the range dialog with one check box, which ShowLines reads back after the dialog has
 * run.
 */
#include "reports/sales/screens/rep_trm_invoice_dlg.h"

#include <QBoxLayout>
#include <QCheckBox>

#include "framework/core/app_context.h"
#include "reports/sales/core/rep_trm_invoice_report.h"

CRepTRMInvoiceDlg::CRepTRMInvoiceDlg(QWidget* parent) : CRepRangeDialog(BillsWithLinesDialogFrame(), parent)
{
    m_showLines = new QCheckBox(App().GetText(QStringLiteral("SHOW_DETAIL")), this);
    // Gives the object name "ShowLines10219", built from the box's id.
    m_showLines->setObjectName(QStringLiteral("ShowLines%1").arg(kShowLinesBoxId));
    // Under the ranges, above the report options.
    if (auto* body = qobject_cast<QBoxLayout*>(layout()))
        body->insertWidget(1, m_showLines);
}

bool CRepTRMInvoiceDlg::ShowLines() const { return m_showLines->isChecked(); }
