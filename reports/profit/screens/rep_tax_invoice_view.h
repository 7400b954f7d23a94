#pragma once
// The tax-invoice reports on the screen: the full tax invoices (menu command 10101), the
// abbreviated ones (10102) and the cancelled abbreviated ones (32930), which keep their
// layouts under one key. A click on a bill number shows the bill on the sale screen, a
// click on a customer code the customer.

#include "reports/profit/screens/rep_tax_report_view.h"

class CRepTaxInvoiceView : public CRepTaxReportView {
    Q_OBJECT
public:
    explicit CRepTaxInvoiceView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

class CRepTaxSubInvoiceView : public CRepTaxReportView {
    Q_OBJECT
public:
    explicit CRepTaxSubInvoiceView(const ViewHost& host = {}, QWidget* parent = nullptr);
};

class CRepTaxSubInvoiceCancelView : public CRepTaxReportView {
    Q_OBJECT
public:
    explicit CRepTaxSubInvoiceCancelView(const ViewHost& host = {}, QWidget* parent = nullptr);
};
