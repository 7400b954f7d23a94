/*
 * Builds the range dialog's frame from the key and keeps the key.
 */
#include "reports/sales/screens/sale_line_dialog.h"

CRepSaleLineDlg::CRepSaleLineDlg(SaleLineKey key, QWidget* parent)
    : CRepRangeDialog(SaleLineDialogFrame(key, CompanyEngine()), parent), m_key(key)
{
}
