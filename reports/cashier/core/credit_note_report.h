#pragma once
// The goods returns taken at the till: each live till return (KXCreditNote) as a header
// row with its amounts, its live till lines (KXCreditNoteSub) below it with the item's
// name, and a subtotal per return; page totals and a grand total close the report. Every
// total sums the lines' quantity, price, discount and amount and counts lines, not
// returns. The conditions always end with the note that the bill discount is not taken
// off. Clicks open nothing.

#include "platform/report/report_statement.h"
#include "reports/core/report_frame.h"

class CZDataSource;

// The ranges, in the order the statement takes them.
enum CreditNoteRange { kCreditNoteRangeDate = 0, kCreditNoteRangeDocNo, kCreditNoteRangeCashier, kCreditNoteRangeDept };

// The bands' row levels.
enum CreditNoteLevel { kCreditNoteLevel = 0, kCreditNoteLineLevel = 1 };

// The header band's columns.
enum CreditNoteColumn {
    kNoteColPosDocNo = 0,
    kNoteColDocNo,
    kNoteColDocDate,
    kNoteColDepart,
    kNoteColDiff,
    kNoteColTax,
    kNoteColTotalTax,
    kNoteColExceptTax,
    kNoteColZeroTax,
    kNoteColNetDebt,
};

// The line band's columns (column 0 indents).
enum CreditNoteLineColumn {
    kLineColItem = 1,
    kLineColItemName,
    kLineColUnit,
    kLineColQty,
    kLineColPrice,
    kLineColDiscount,
    kLineColAmount,
    kLineColNetAmount,
};

// The example picture, in the report folder.
inline constexpr char kCreditNotePictureFile[] = "RepCreditNote.jpg";

// The statement of the returns: live till returns within the ranges, in date and number
// order; the bill-discount note is the last condition line of every run.
ReportRangeQuery CreditNoteRangeQuery();
// The parameter dialog's ranges, edits and example picture.
ReportDialogFrame CreditNoteDialogFrame();
// The view's page and bands; its rows come from the walk CreditNoteWalkMaker makes.
ReportViewFrame CreditNoteViewFrame();

// The statement of the live till lines of every return the returns statement lists, with
// the same bound values, in the returns' order and then by line number: one query for
// the whole run, walked beside the returns.
CReportStatement CreditNoteLinesStatement(const CReportStatement& returns);
