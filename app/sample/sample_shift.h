#pragma once
// A cashier's shift on a sample till: stored open, with its starting change, before its
// first sale as opening a shift stores it; its cash in till added up by the till as each
// sale is saved; closed after its last sale with the sums of its sales.

#include <QDate>
#include <QString>

#include "app/sample/sample_sale.h"
#include "pos/core/sale_rows.h"
#include "pos/core/till_context.h"

// The sums a shift's close writes, from the sales saved in it.
struct SampleShiftTotals {
    QString first, last;  // bill numbers
    int saleCount = 0, cashOnly = 0;
    double qty = 0;
    double cash = 0, card = 0, change = 0, taxable = 0, vat = 0, exempt = 0, zeroRated = 0, net = 0;

    void add(const CSaleRecord& record, const SampleSale& sale);
};

// Stores the shift docNo of the till's cashier on day, open with beginAmount of starting
// change; false, with the reason, when the row is refused.
bool OpenSampleShift(const CTillContext& till, const QString& docNo, const QDate& day, const QString& shiftCode,
                     double beginAmount, QString* error);
// Closes the shift with the sums of its sales; the cash in case is the starting change
// and the cash kept, less the change given.
bool CloseSampleShift(const CTillContext& till, const QString& docNo, double beginAmount,
                      const SampleShiftTotals& totals, QString* error);
