/*
 * Each constructor joins three things for the shared sale-line view: the key that selects the
 * frame and the meaning of a click, the maker of the matching dialog, and the host that clicks are
 * sent to. All behaviour lies in the base, so a wrong pairing here compiles without complaint and
 * shows only at run time.
 */
#include "reports/sales/screens/rep_trm_invoice_sub_views.h"

#include "reports/sales/screens/rep_trm_invoice_sub_dlgs.h"

// The host is passed through to the base, which keeps it for the later drill-down; a view made
// with the default host has only an empty ViewHost to send clicks to.
CRepTRMInvoiceSubArView::CRepTRMInvoiceSubArView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Customer, DialogMakerOf<CRepTRMInvoiceSubArDlg>(), host, parent)
{
}

CRepTRMInvoiceSubBrandView::CRepTRMInvoiceSubBrandView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Brand, DialogMakerOf<CRepTRMInvoiceSubBrandDlg>(), host, parent)
{
}

CRepTRMInvoiceSubCashierView::CRepTRMInvoiceSubCashierView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Cashier, DialogMakerOf<CRepTRMInvoiceSubCashierDlg>(), host, parent)
{
}

CRepTRMInvoiceSubCustTypeView::CRepTRMInvoiceSubCustTypeView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::CustomerType, DialogMakerOf<CRepTRMInvoiceSubCustTypeDlg>(), host, parent)
{
}

CRepTRMInvoiceSubDateView::CRepTRMInvoiceSubDateView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Date, DialogMakerOf<CRepTRMInvoiceSubDateDlg>(), host, parent)
{
}

CRepTRMInvoiceSubDepartView::CRepTRMInvoiceSubDepartView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Department, DialogMakerOf<CRepTRMInvoiceSubDepartDlg>(), host, parent)
{
}

// Goods in the class name goes with the Item key, in the view as in its dialog.
CRepTRMInvoiceSubGoodsView::CRepTRMInvoiceSubGoodsView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Item, DialogMakerOf<CRepTRMInvoiceSubGoodsDlg>(), host, parent)
{
}

CRepTRMInvoiceSubGroupItemView::CRepTRMInvoiceSubGroupItemView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::ItemGroup, DialogMakerOf<CRepTRMInvoiceSubGroupItemDlg>(), host, parent)
{
}

CRepTRMInvoiceSubSaleView::CRepTRMInvoiceSubSaleView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Salesperson, DialogMakerOf<CRepTRMInvoiceSubSaleDlg>(), host, parent)
{
}
