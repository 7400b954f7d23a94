#pragma once
// The output-tax figures of till sales. Each live sale stands in exactly one live VAT row:
// a bill of a till that issues full tax invoices (PosStatus 3) in the row the till wrote,
// a bill made a full tax invoice in the back office (PosStatus 2) in that invoice's row,
// and an abbreviated bill (PosStatus 1) in its day's row once the day is posted. A bill
// made a full tax invoice after its day was posted leaves the day's row.
//
// In every row the exempt and zero-rated sales are what was charged for them: net of
// their part of the bill discount, as CPosSaleFigures shares it.

#include <QDate>
#include <QString>

#include "posting/core/pos_bill_voucher.h"

class CZDataSource;

struct CSaleTaxFigures {
    double beforeTax = 0;
    double tax = 0;
    double exempt = 0;
    double zeroRated = 0;
};

// The figures of one sale's VAT row.
CSaleTaxFigures SaleTaxFiguresOf(const CPosSaleFigures& sold, int decimals);

// The figures of the day's row of a till: the sums over the live abbreviated bills of that
// date and till (only those marked posted when postedOnly), each bill's figures worked out
// on its own. False, with the database's error, when they could not be read.
bool DayOutputTaxFigures(CZDataSource& db, const QDate& day, const QString& machineNo, bool postedOnly, int decimals,
                         CSaleTaxFigures* figures, QString* error);

// Inside the caller's transaction, after the bill's status changed: the day's row of the
// bill's date and till, when that day is posted, takes the figures of the posted bills it
// now stands for. False, with the database's error, when a statement failed.
bool RefreshDayOutputTaxOfBill(CZDataSource& db, const QString& billDocNo, int yearType, int decimals, QString* error);
