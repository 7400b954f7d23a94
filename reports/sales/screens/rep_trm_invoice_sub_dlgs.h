/*
 * Gives each sale-line report a dialog type of its own, so that a view can name its dialog as a
 * template argument of DialogMakerOf. The types add only a constructor; the key that sets them
 * apart is passed on in the source file, and Key() of the base returns it.
 */
#pragma once
// The parameter dialogs of the nine sale-line reports, each the shared sale-line dialog
// with its row of the member table.

#include "reports/sales/screens/sale_line_dialog.h"

// Uses SaleLineKey::Customer.
class CRepTRMInvoiceSubArDlg : public CRepSaleLineDlg {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubArDlg(QWidget* parent = nullptr);
};

// Uses SaleLineKey::Brand.
class CRepTRMInvoiceSubBrandDlg : public CRepSaleLineDlg {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubBrandDlg(QWidget* parent = nullptr);
};

class CRepTRMInvoiceSubCashierDlg : public CRepSaleLineDlg {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubCashierDlg(QWidget* parent = nullptr);
};

// Keyed by the customer's type, not by the single customer as the Ar dialog is.
class CRepTRMInvoiceSubCustTypeDlg : public CRepSaleLineDlg {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubCustTypeDlg(QWidget* parent = nullptr);
};

class CRepTRMInvoiceSubDateDlg : public CRepSaleLineDlg {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubDateDlg(QWidget* parent = nullptr);
};

class CRepTRMInvoiceSubDepartDlg : public CRepSaleLineDlg {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubDepartDlg(QWidget* parent = nullptr);
};

// Goods here means SaleLineKey::Item, single items; the groups have the GroupItem dialog.
class CRepTRMInvoiceSubGoodsDlg : public CRepSaleLineDlg {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubGoodsDlg(QWidget* parent = nullptr);
};

class CRepTRMInvoiceSubGroupItemDlg : public CRepSaleLineDlg {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubGroupItemDlg(QWidget* parent = nullptr);
};

// Uses SaleLineKey::Salesperson.
class CRepTRMInvoiceSubSaleDlg : public CRepSaleLineDlg {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubSaleDlg(QWidget* parent = nullptr);
};
