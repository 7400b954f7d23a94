#pragma once
// The rows a saved sale leaves in the company database, as the till writes them: the bill
// header, its lines, the card, coupon and money rows of its payment, and the row of the
// closed shift. Each table is written through one prepared statement.

#include <QString>

#include "platform/admin/row_writer.h"
#include "platform/admin/sample_company_catalogue.h"
#include "platform/admin/sample_company_sale.h"
#include "platform/db/zoledb.h"

class SaleRowsWriter {
public:
    SaleRowsWriter(CZDataSource& source, const SampleCatalogue& catalogue);

    // Why the first refused row was refused; empty while none was.
    QString error() const;

    bool writeBill(const Bill& bill);
    // The shift row as closing the shift leaves it, after its last bill; the till added the
    // cash kept of every bill to CashInTill.
    bool writeShift(const QString& docNo, const Bill& lastBill, const ShiftTotals& totals);

private:
    bool writeHeader(const Bill& bill);
    bool writeLines(const Bill& bill);
    bool writePayments(const Bill& bill);

    double m_taxRate;
    QString m_warehouse;
    RowWriter m_headers, m_lines, m_money, m_cards, m_coupons, m_shifts;
};
