#include "reports/sales/screens/rep_trm_invoice_sub_views.h"

#include "reports/sales/screens/rep_trm_invoice_sub_dlgs.h"

namespace {

template <class Dialog>
CRepGroupedView::DialogMaker dialogOf()
{
    return [] { return std::make_unique<Dialog>(); };
}

}  // namespace

CRepTRMInvoiceSubArView::CRepTRMInvoiceSubArView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Customer, dialogOf<CRepTRMInvoiceSubArDlg>(), host, parent)
{
}

CRepTRMInvoiceSubBrandView::CRepTRMInvoiceSubBrandView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Brand, dialogOf<CRepTRMInvoiceSubBrandDlg>(), host, parent)
{
}

CRepTRMInvoiceSubCashierView::CRepTRMInvoiceSubCashierView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Cashier, dialogOf<CRepTRMInvoiceSubCashierDlg>(), host, parent)
{
}

CRepTRMInvoiceSubCustTypeView::CRepTRMInvoiceSubCustTypeView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::CustomerType, dialogOf<CRepTRMInvoiceSubCustTypeDlg>(), host, parent)
{
}

CRepTRMInvoiceSubDateView::CRepTRMInvoiceSubDateView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Date, dialogOf<CRepTRMInvoiceSubDateDlg>(), host, parent)
{
}

CRepTRMInvoiceSubDepartView::CRepTRMInvoiceSubDepartView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Department, dialogOf<CRepTRMInvoiceSubDepartDlg>(), host, parent)
{
}

CRepTRMInvoiceSubGoodsView::CRepTRMInvoiceSubGoodsView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Item, dialogOf<CRepTRMInvoiceSubGoodsDlg>(), host, parent)
{
}

CRepTRMInvoiceSubGroupItemView::CRepTRMInvoiceSubGroupItemView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::ItemGroup, dialogOf<CRepTRMInvoiceSubGroupItemDlg>(), host, parent)
{
}

CRepTRMInvoiceSubSaleView::CRepTRMInvoiceSubSaleView(const ViewHost& host, QWidget* parent)
    : CRepSaleLineView(SaleLineKey::Salesperson, dialogOf<CRepTRMInvoiceSubSaleDlg>(), host, parent)
{
}
