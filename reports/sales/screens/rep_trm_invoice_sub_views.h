#pragma once
// The nine sale-line reports on the screen, one class per menu command, each the shared
// sale-line view with its row of the member table and its own parameter dialog.

#include "reports/sales/screens/sale_line_view.h"

// Sale lines by customer.
class CRepTRMInvoiceSubArView : public CRepSaleLineView {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubArView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Sale lines by item brand.
class CRepTRMInvoiceSubBrandView : public CRepSaleLineView {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubBrandView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Sale lines by cashier.
class CRepTRMInvoiceSubCashierView : public CRepSaleLineView {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubCashierView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Sale lines by customer type.
class CRepTRMInvoiceSubCustTypeView : public CRepSaleLineView {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubCustTypeView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Sale lines by bill date.
class CRepTRMInvoiceSubDateView : public CRepSaleLineView {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubDateView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Sale lines by department.
class CRepTRMInvoiceSubDepartView : public CRepSaleLineView {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubDepartView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Sale lines by item.
class CRepTRMInvoiceSubGoodsView : public CRepSaleLineView {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubGoodsView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Sale lines by item group.
class CRepTRMInvoiceSubGroupItemView : public CRepSaleLineView {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubGroupItemView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

// Sale lines by salesperson.
class CRepTRMInvoiceSubSaleView : public CRepSaleLineView {
    Q_OBJECT
public:
    explicit CRepTRMInvoiceSubSaleView(const ViewHost& host = {}, QWidget* parent = nullptr);
};
