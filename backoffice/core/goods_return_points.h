#pragma once
// Member points and amounts a goods return takes back. A line counts toward the second
// counters when its pricestatus is "1", else toward the first; points are whole (an
// amount over the value per point, cut toward zero), and a value per point of 0 gives
// none. MARKCON 0 cuts each line on its own, MARKCON 1 the two totals once. A note keeps
// what it took (KXCreditNote.SumMarkCount1/2, SumMarkValue1/2), as a bill keeps what it
// earned, so that its undo, a move, a full tax invoice and the reprocess count what it took,
// not what its lines would take under today's settings.

#include <QString>
#include <vector>

#include "backoffice/core/goods_return_note.h"

class CZDataSource;

// What a note takes off a member's four counters.
struct CReturnPoints {
    int Mark1 = 0;
    int Mark2 = 0;
    double Amount1 = 0;
    double Amount2 = 0;
    bool isEmpty() const { return Mark1 == 0 && Mark2 == 0 && Amount1 == 0 && Amount2 == 0; }
};

// One line as points see it.
struct CReturnPointLine {
    double Amount = 0;
    bool Promotion = false;  // pricestatus "1"
    int RefLineNumber = 0;   // the sale line it takes back
    double Qty = 0;          // how much of it
};

// Whole points of amount at valuePerMark; 0 when the value is 0 or below.
int PointsOf(double amount, double valuePerMark, int amountPoint);

// What the lines take back under the settings (MemberMode 1 only; MarkType chooses
// points, amounts or both; amounts only when above 0).
CReturnPoints ReturnPointsOf(const std::vector<CReturnPointLine>& lines, const CGoodsReturnSettings& settings);

// The lines of a note being saved.
std::vector<CReturnPointLine> PointLinesOf(const CGoodsReturnNote& note);
// The lines of the note stored under docNo (each line's pricestatus read from its sale
// line). False when the read failed.
bool StoredPointLines(CZDataSource& db, const QString& docNo, std::vector<CReturnPointLine>& lines);

// What a note takes off its member's counters: its own lines' points (ReturnPointsOf), no
// more of each counter than the bill earned less what the sale's other live notes took
// (StoredNotePoints), or, when with it the sale saleDocNo is wholly returned, all of that,
// never below 0: so a sale returned whole in any number of notes takes back all it earned
// and never more. noteDocNo is the note's stored number, left out of the others; the note's
// own lines count whether it stands yet or not (a cancel marks it first). False when a
// read failed.
bool NotePoints(CZDataSource& db, const QString& saleDocNo, const QString& noteDocNo,
                const std::vector<CReturnPointLine>& lines, const CGoodsReturnSettings& settings,
                CReturnPoints* points);

// What a stored note took (stored true): the figures it keeps; for a note stored before
// they were kept, what its lines take by the settings. False when a read failed.
bool StoredNotePoints(CZDataSource& db, const QString& docNo, const CGoodsReturnSettings& settings,
                      CReturnPoints* taken, bool* stored);

// What the live notes of the sale took back of its counters, all together: the sum of
// StoredNotePoints, or everything the bill earned once they return it wholly and one of
// them keeps no figures. False when a read failed.
bool SaleReturnedPoints(CZDataSource& db, const QString& saleDocNo, const CGoodsReturnSettings& settings,
                        CReturnPoints* taken);

// The note as its points see it: its stored number, its sale, its customer and date.
struct CReturnPointNote {
    QString DocNo;
    QString SaleDocNo;
    QString CustomerCode;
    QDate DocDate;
};

// Takes what the note's lines take back of the sale's points (NotePoints) off the counters
// of whoever holds the bill's points (ReadBillPointHolder), and stores it with the note
// (nothing when no one holds them, or MemberMode is not 1): whoever the note or the sale
// names now and whether or not still a member on the note's date, since what a bill earned
// comes back from whom it went to. A note of no sale takes from its own customer when a
// member on its date. False when a read or a statement failed.
bool TakeNotePoints(CZDataSource& db, const CReturnPointNote& note, const std::vector<CReturnPointLine>& lines,
                    const CGoodsReturnSettings& settings);

// Gives what the stored note took (StoredNotePoints; a note stored before it was kept,
// what NotePoints gives its lines) back to whoever holds the sale's points now. Nothing
// unless MemberMode is 1. Called before the note's rows go or stop standing.
bool GiveBackNotePoints(CZDataSource& db, const CReturnPointNote& note, const CGoodsReturnSettings& settings);
