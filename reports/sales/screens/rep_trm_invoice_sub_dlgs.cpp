/*
 * Binds each sale-line dialog class to its SaleLineKey; the shared dialog derives its whole frame
 * from that key. The class names and keys do not always use the same word: Ar is Customer, Goods
 * is Item and Sale is Salesperson.
 */
#include "reports/sales/screens/rep_trm_invoice_sub_dlgs.h"

CRepTRMInvoiceSubArDlg::CRepTRMInvoiceSubArDlg(QWidget* parent) : CRepSaleLineDlg(SaleLineKey::Customer, parent) {}

CRepTRMInvoiceSubBrandDlg::CRepTRMInvoiceSubBrandDlg(QWidget* parent) : CRepSaleLineDlg(SaleLineKey::Brand, parent) {}

CRepTRMInvoiceSubCashierDlg::CRepTRMInvoiceSubCashierDlg(QWidget* parent)
    : CRepSaleLineDlg(SaleLineKey::Cashier, parent)
{
}

CRepTRMInvoiceSubCustTypeDlg::CRepTRMInvoiceSubCustTypeDlg(QWidget* parent)
    : CRepSaleLineDlg(SaleLineKey::CustomerType, parent)
{
}

CRepTRMInvoiceSubDateDlg::CRepTRMInvoiceSubDateDlg(QWidget* parent) : CRepSaleLineDlg(SaleLineKey::Date, parent) {}

CRepTRMInvoiceSubDepartDlg::CRepTRMInvoiceSubDepartDlg(QWidget* parent)
    : CRepSaleLineDlg(SaleLineKey::Department, parent)
{
}

// The key must be the one the matching view passes to its own base, or the ranges asked for belong
// to another report.
CRepTRMInvoiceSubGoodsDlg::CRepTRMInvoiceSubGoodsDlg(QWidget* parent) : CRepSaleLineDlg(SaleLineKey::Item, parent) {}

CRepTRMInvoiceSubGroupItemDlg::CRepTRMInvoiceSubGroupItemDlg(QWidget* parent)
    : CRepSaleLineDlg(SaleLineKey::ItemGroup, parent)
{
}

CRepTRMInvoiceSubSaleDlg::CRepTRMInvoiceSubSaleDlg(QWidget* parent) : CRepSaleLineDlg(SaleLineKey::Salesperson, parent)
{
}
