#pragma once
// The rows of the tax-invoice reports: a header per day, then per bill an invoice row (its
// date and numbers) and a customer row (code, name, the bill's eight stored amounts), a
// subtotal per day, the page summaries and a grand total. A cancelled full invoice is
// listed with the cancel mark before its bill number and counted, but shows and adds no
// amount. The abbreviated reports close with the first and last tax-invoice numbers of
// the whole report and the sum of the bills' total amounts. Sums are exact.

#include <array>

#include "reports/core/exact_total.h"
#include "reports/core/grouped_walk.h"
#include "reports/core/report_walk.h"
#include "reports/profit/core/tax_invoice_report.h"

class CTaxInvoiceWalk : public CReportWalk {
public:
    CTaxInvoiceWalk(TaxInvoiceReport report, CReportRowSink& sink, CNameLookups& names, ReportKeyText text,
                    int decimals);

    void Run(CZRowset& rowset) override;
    void AddPageSummary() override;
    int GrandCount() const override { return m_grand.count; }

private:
    struct Tally {
        int count = 0;
        std::array<qint64, kTaxAmountCount> sums{};
    };

    void AddInvoice(const CZRowset& rowset);
    void AddTally(const QString& label, const Tally& tally);
    void AddClosingRow(const QString& labelKey, const QString& value);
    QString CountLabel(const char* key, int count) const;

    TaxInvoiceReport m_report;
    CReportRowSink& m_sink;
    CNameLookups& m_names;
    ReportKeyText m_text;
    int m_decimals;
    Tally m_day;
    Tally m_page;
    Tally m_grand;
    QString m_firstNumber;
    QString m_lastNumber;
};
