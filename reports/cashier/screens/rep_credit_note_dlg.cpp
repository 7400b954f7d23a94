/*
 * Passes the returns' ready-made dialog frame to the range dialog.
 */
#include "reports/cashier/screens/rep_credit_note_dlg.h"

#include "reports/cashier/core/credit_note_report.h"

CRepCreditNoteDlg::CRepCreditNoteDlg(QWidget* parent) : CRepRangeDialog(CreditNoteDialogFrame(), parent) {}
