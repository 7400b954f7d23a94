#pragma once
// The parameter dialogs of the tax-invoice reports: dates, tax dates, customers (the
// customer list) and document numbers. The full report's numbers come from the list of
// full tax invoices; the abbreviated reports' from a list of the abbreviated bills each
// report can show, the cancelled report's the cancelled ones.

#include "reports/profit/core/tax_invoice_report.h"
#include "reports/screens/rep_range_dialog.h"

class CRepTaxInvoiceDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTaxInvoiceDlg(QWidget* parent = nullptr);
};

class CRepTaxSubInvoiceDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepTaxSubInvoiceDlg(QWidget* parent = nullptr);

    // The document numbers' look-up lists the bills of the report; the others are the frame's.
    void OnBrowse(int range, bool to) override;

protected:
    CRepTaxSubInvoiceDlg(TaxInvoiceReport report, QWidget* parent);

private:
    TaxInvoiceReport m_report;
};

class CRepTaxSubInvoiceCancelDlg : public CRepTaxSubInvoiceDlg {
    Q_OBJECT
public:
    explicit CRepTaxSubInvoiceCancelDlg(QWidget* parent = nullptr);
};
