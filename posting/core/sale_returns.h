#pragma once
// What goods returns have taken back of a till sale, read from the returns themselves.
// A sale line's returned quantity is the sum of the live return lines that name it by its
// LineNumber (lines not cancelled, of notes not cancelled), so it holds the moment a note is committed,
// whether or not the stock job has worked since: the quantity a note may still take
// back, the check that no goods return stands against a sale that is to be cancelled,
// and the sale's balance after its returns all follow from it.

#include <QHash>
#include <QString>

class CZDataSource;

// One line of a sale as the returns see it.
struct CSaleLineReturns {
    double Sold = 0;      // the line's Qty
    double SoldAmount = 0;  // the line's Amount
    double Returned = 0;  // what live return lines took back of it
    double Credited = 0;  // what they credited for it
    int Parts = 0;        // how many live return lines took from it
    double Returnable() const { return Sold - Returned; }
};

// The lines of sale saleDocNo by LineNumber; the lines of note exceptNote (when not
// empty) are left out, so that a note being saved again does not count against itself.
// False when the read failed.
bool ReadSaleReturns(CZDataSource& db, const QString& saleDocNo, const QString& exceptNote,
                     QHash<int, CSaleLineReturns>* lines);

// The condition that the note of a return line (KXCreditNoteSub as lineAlias) stands: its
// header is stored and not cancelled. The header is looked up by the line's note number,
// so that a read driven by the sale's number reads the sale's own return lines only,
// however the server estimates the notes' tables.
QString ReturnLineNoteStands(const QString& lineAlias);

// Whether a live goods return stands against any line of the sale; false, with *failed
// set, when that could not be read.
bool SaleHasLiveReturn(CZDataSource& db, const QString& saleDocNo, bool* failed);

// Inside the caller's open transaction: the uncancelled sale's row, locked until the
// transaction ends (on PostgreSQL; SQLite's writer holds the database already), so that a
// goods return and the cancelling of its sale are decided one after the other. False when
// no such sale is stored (or the read failed).
bool LockLiveSale(CZDataSource& db, const QString& saleDocNo);

// Sets the sale's BILLBALANCE to its net less the credit of every live goods return of
// it, rounded to amountDecimals, whatever it held before; the sale is locked first, so
// that of two notes written at once the later commit counts both. False when the sale is
// not stored or a statement failed.
bool RecomputeSaleBalance(CZDataSource& db, const QString& saleDocNo, int amountDecimals);

// Sets the sale's IsCreditnote from its live returns: 1 when none of its lines has anything
// left to return (the mark that keeps it out of the returns' look-ups), else 0. False when
// a statement failed.
bool RefreshSaleReturnedMark(CZDataSource& db, const QString& saleDocNo);
