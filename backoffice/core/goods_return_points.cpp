/*
 * Works out what a goods return takes off a member's counters, stores it with the note and can
 * give it back. Note lines, from memory or from the database, are reduced to CReturnPointLine,
 * priced by ReturnPointsOf, then limited by NotePoints to what the bill earned less what the
 * sale's other notes took. TakeNotePoints writes the result to the note before it moves the
 * counters, and GiveBackNotePoints starts from those stored figures. Reads and writes report
 * failure as false, and output parameters mean nothing then.
 */
#include "backoffice/core/goods_return_points.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "backoffice/core/goods_return_save.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "posting/core/member_counters.h"
#include "posting/core/sale_returns.h"

namespace {

// Kept from being cut one point short by the binary form of the amounts (0.3 / 0.1).
constexpr double kReturnPointTolerance = 1e-9;
const char* const kPromotionPrice = "1";

// What the bill added to its customer's counters when it was saved.
bool readEarned(CZDataSource& db, const QString& saleDocNo, CReturnPoints* earned)
{
    CZRowset bill(&db);
    if (!bill.Open(QStringLiteral("SELECT SumMarkCount1, SumMarkCount2, SumMarkValue1, SumMarkValue2 FROM KXArInvoice"
                                  " WHERE DocNo = ?"),
                   {saleDocNo}))
        return false;
    *earned = {};
    // A bill that is not found leaves the four figures at 0 and still counts as a good read, so a
    // note capped by it takes nothing.
    if (!bill.IsEOF())
        *earned = {bill.GetFieldValueInt(1), bill.GetFieldValueInt(2), bill.GetFieldValueDouble(3, 5),
                   bill.GetFieldValueDouble(4, 5)};
    return true;
}

// Whether the sale's live returns other than exceptNote, with lines (the note's own, stored
// or not, standing or being taken away), take back every unit it sold.
bool whollyReturned(CZDataSource& db, const QString& saleDocNo, const QString& exceptNote,
                    const std::vector<CReturnPointLine>& lines, bool* wholly)
{
    // Keyed by the sale's line number, the value a note line carries as RefLineNumber.
    QHash<int, CSaleLineReturns> sold;
    if (!ReadSaleReturns(db, saleDocNo, exceptNote, &sold))
        return false;
    // The read above left exceptNote out, so its quantities are added here, once, whether or not
    // its rows are stored. Several lines for one sale line add up; a line that matches no sale
    // line is passed over.
    for (const CReturnPointLine& line : lines)
        if (const auto it = sold.find(line.RefLineNumber); it != sold.end())
            it->Returned += line.Qty;
    *wholly = !sold.isEmpty();
    // One line with a remainder is enough for false. The tolerance lets a remainder left by binary
    // fractions, up to 1e-9, pass as nothing. A sale with no lines is not wholly returned.
    for (const CSaleLineReturns& line : std::as_const(sold))
        if (line.Returnable() > kReturnPointTolerance)
            *wholly = false;
    return true;
}

void addPoints(CReturnPoints& to, const CReturnPoints& what)
{
    to.Mark1 += what.Mark1;
    to.Mark2 += what.Mark2;
    to.Amount1 += what.Amount1;
    to.Amount2 += what.Amount2;
}

// What the sale's live notes other than exceptNote took, each as StoredNotePoints reads it;
// allStored tells whether every one of them keeps its figures.
bool othersTaken(CZDataSource& db, const QString& saleDocNo, const QString& exceptNote,
                 const CGoodsReturnSettings& settings, CReturnPoints* sum, bool* allStored)
{
    // DISTINCT because the table holds a row per note line and a note must count once. The
    // COALESCE around the parameter matters when no note is excepted: a comparison with NULL is
    // never true in SQL and would drop every note.
    CZRowset notes(&db);
    if (!notes.Open(QStringLiteral("SELECT DISTINCT c.DocNo FROM KXCreditNoteSub c WHERE c.InvoiceNo = ?"
                                   " AND COALESCE(c.IsCancel, 0) = 0 AND COALESCE(c.TransState, 0) = 0 AND %1"
                                   " AND c.DocNo <> COALESCE(?, '') ORDER BY c.DocNo")
                        .arg(ReturnLineNoteStands(QStringLiteral("c"))),
                    {saleDocNo, exceptNote}))
        return false;
    // All numbers are collected first, so the queries StoredNotePoints opens for each note do not
    // run between two fetches of this one.
    QStringList docNos;
    for (bool more = !notes.IsEOF(); more; more = notes.FetchRow())
        docNos << notes.GetFieldValue(1);
    *sum = {};
    *allStored = true;
    for (const QString& docNo : std::as_const(docNos)) {
        CReturnPoints taken;
        bool stored = false;
        if (!StoredNotePoints(db, docNo, settings, &taken, &stored))
            return false;
        addPoints(*sum, taken);
        *allStored = *allStored && stored;
    }
    // Takes off the binary residue of adding many amounts before they are compared with what the
    // bill earned.
    sum->Amount1 = XRound(sum->Amount1, settings.AmountPoint);
    sum->Amount2 = XRound(sum->Amount2, settings.AmountPoint);
    return true;
}

// What is left of what the sale earned beside what the others took, never below 0.
CReturnPoints restOf(const CReturnPoints& earned, const CReturnPoints& others, int amountPoint)
{
    // Each counter stands alone: earned 10 with 4 taken leaves 6, earned 10 with 12 taken leaves
    // 0, and the excess of 2 is not charged to another counter.
    return {std::max(0, earned.Mark1 - others.Mark1), std::max(0, earned.Mark2 - others.Mark2),
            std::max(0.0, XRound(earned.Amount1 - others.Amount1, amountPoint)),
            std::max(0.0, XRound(earned.Amount2 - others.Amount2, amountPoint))};
}

// Whoever holds the points of the note's sale (ReadBillPointHolder), or for a note of no
// sale its own customer when a member on its date; empty when no one does.
bool pointHolder(CZDataSource& db, const CReturnPointNote& note, QString* holder)
{
    // An empty holder with a true result means that nobody holds the points; only false is a
    // failure. For a note with a sale, the note's own customer is not looked at.
    holder->clear();
    if (!note.SaleDocNo.isEmpty())
        return ReadBillPointHolder(db, note.SaleDocNo, holder);
    if (IsValidMember(db, note.CustomerCode, note.DocDate))
        *holder = note.CustomerCode;
    return true;
}

// A MarkType other than 0, 1 or 2 satisfies neither test, so nothing is counted.
bool returnCountsPoints(int markType) { return markType == 0 || markType == 2; }
bool returnCountsAmounts(int markType) { return markType == 1 || markType == 2; }

}  // namespace

int PointsOf(double amount, double valuePerMark, int amountPoint)
{
    // The rounded value decides, which also keeps a zero out of the division: with two decimals,
    // 0.004 rounds to 0.00 and gives no points.
    if (XRound(valuePerMark, amountPoint) <= 0)
        return 0;
    // The tolerance follows the sign of the amount, so both directions cut toward zero alike: 250
    // at 100 per point gives 2, and -250 gives -2.
    return int(std::trunc(amount / valuePerMark + (amount >= 0 ? kReturnPointTolerance : -kReturnPointTolerance)));
}

CReturnPoints ReturnPointsOf(const std::vector<CReturnPointLine>& lines, const CGoodsReturnSettings& settings)
{
    // Looks at the lines alone; the limit set by the sale is applied in NotePoints.
    CReturnPoints points;
    if (settings.MemberMode != 1)
        return points;
    const int point = settings.AmountPoint;
    // The two ways differ by the fractions they drop: ordinary lines of 60 and 50 at 100 per point
    // give 0 + 0 = 0 line by line, but 110 gives 1 from the total.
    if (settings.MARKCON == 0) {
        for (const CReturnPointLine& line : lines) {
            if (returnCountsPoints(settings.MarkType)) {
                if (line.Promotion)
                    points.Mark2 += PointsOf(line.Amount, settings.ValuePerMark2, point);
                else
                    points.Mark1 += PointsOf(line.Amount, settings.ValuePerMark1, point);
            }
            // A negative line is left out of the amounts here, while in the totals branch it first
            // offsets the others: lines of 100 and -30 give 100 here and 70 there.
            if (returnCountsAmounts(settings.MarkType) && line.Amount > 0)
                (line.Promotion ? points.Amount2 : points.Amount1) += line.Amount;
        }
    } else {
        double ordinary = 0;
        double promotion = 0;
        for (const CReturnPointLine& line : lines)
            (line.Promotion ? promotion : ordinary) += line.Amount;
        if (returnCountsPoints(settings.MarkType)) {
            points.Mark1 = PointsOf(ordinary, settings.ValuePerMark1, point);
            points.Mark2 = PointsOf(promotion, settings.ValuePerMark2, point);
        }
        if (returnCountsAmounts(settings.MarkType)) {
            points.Amount1 = ordinary > 0 ? ordinary : 0;
            points.Amount2 = promotion > 0 ? promotion : 0;
        }
    }
    points.Amount1 = XRound(points.Amount1, point);
    points.Amount2 = XRound(points.Amount2, point);
    return points;
}

std::vector<CReturnPointLine> PointLinesOf(const CGoodsReturnNote& note)
{
    std::vector<CReturnPointLine> lines;
    lines.reserve(note.Lines.size());
    // The braces fill CReturnPointLine by position, so reordering its fields changes what is
    // stored here and in StoredPointLines.
    for (const CGoodsReturnLine& line : note.Lines)
        lines.push_back({line.Amount, line.pricestatus.trimmed() == QLatin1String(kPromotionPrice), line.RefLineNumber,
                         line.Qty});
    return lines;
}

bool StoredPointLines(CZDataSource& db, const QString& docNo, std::vector<CReturnPointLine>& lines)
{
    lines.clear();
    CZRowset rows(&db);
    // The LEFT JOIN keeps a note line whose sale line is not found; an inner join would lose its
    // amount and quantity.
    if (!rows.Open(
            QStringLiteral("SELECT c.Amount, s.PriceStatus, c.RefLineNumber, c.DiscQty FROM KXCreditNoteSub c"
                           " LEFT JOIN KXARInvoiceSub s ON s.DocNo = c.InvoiceNo AND s.LineNumber = c.RefLineNumber"
                           " WHERE c.DocNo = ? AND c.IsPos = 1 AND c.TransState = 0 ORDER BY c.LineNumber"),
            {docNo}))
        return false;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
        lines.push_back({rows.GetFieldValueDouble(1, 5), rows.GetFieldValue(2).trimmed() == QLatin1String(kPromotionPrice),
                         rows.GetFieldValueInt(3), rows.GetFieldValueDouble(4, 5)});
    return true;
}

bool NotePoints(CZDataSource& db, const QString& saleDocNo, const QString& noteDocNo,
                const std::vector<CReturnPointLine>& lines, const CGoodsReturnSettings& settings,
                CReturnPoints* points)
{
    *points = ReturnPointsOf(lines, settings);
    bool wholly = false;
    // Without a sale there is nothing to cap by, so the lines' own figures stand.
    if (settings.MemberMode != 1 || saleDocNo.isEmpty())
        return true;
    CReturnPoints earned, others;
    bool allStored = false;
    if (!whollyReturned(db, saleDocNo, noteDocNo, lines, &wholly) || !readEarned(db, saleDocNo, &earned) ||
        !othersTaken(db, saleDocNo, noteDocNo, settings, &others, &allStored))
        return false;
    // Suppose the bill earned 10 and the other notes took 4, so 6 are left. A partial return whose
    // lines come to 7 takes 6, and one whose lines come to 5 takes 5.
    const CReturnPoints rest = restOf(earned, others, settings.AmountPoint);
    // The note that completes the return takes the whole rest even when its lines come to less,
    // which picks up the fractions cut from earlier notes: with 6 left and lines worth 5, it takes
    // 6.
    if (wholly) {
        *points = rest;
        return true;
    }
    // Settings changed since the sale may count more than it earned, or of a counter it
    // never added to: a part takes no more than the sale still holds.
    *points = {std::min(points->Mark1, rest.Mark1), std::min(points->Mark2, rest.Mark2),
               std::min(points->Amount1, rest.Amount1), std::min(points->Amount2, rest.Amount2)};
    return true;
}

bool StoredNotePoints(CZDataSource& db, const QString& docNo, const CGoodsReturnSettings& settings,
                      CReturnPoints* taken, bool* stored)
{
    CZRowset row(&db);
    if (!row.Open(QStringLiteral("SELECT SumMarkCount1, SumMarkCount2, SumMarkValue1, SumMarkValue2 FROM KXCreditNote"
                                 " WHERE DocNo = ?"),
                  {docNo}))
        return false;
    *stored = !row.IsEOF() && !row.value(0).isNull();
    if (*stored) {
        *taken = {row.GetFieldValueInt(1), row.GetFieldValueInt(2), row.GetFieldValueDouble(3, 5),
                  row.GetFieldValueDouble(4, 5)};
        return true;
    }
    row.Close();
    std::vector<CReturnPointLine> lines;
    if (!StoredPointLines(db, docNo, lines))
        return false;
    *taken = ReturnPointsOf(lines, settings);
    // ReturnPointsOf and not NotePoints: NotePoints asks this function about the sale's other
    // notes, so two notes without figures would call each other without end.
    return true;
}

bool SaleReturnedPoints(CZDataSource& db, const QString& saleDocNo, const CGoodsReturnSettings& settings,
                        CReturnPoints* taken)
{
    *taken = {};
    bool wholly = false;
    bool allStored = false;
    if (settings.MemberMode != 1)
        return true;
    // With no note excepted and no lines passed, the stored live notes alone decide both the sum
    // and whether the sale is wholly returned.
    if (!whollyReturned(db, saleDocNo, {}, {}, &wholly) || !othersTaken(db, saleDocNo, {}, settings, taken, &allStored))
        return false;
    // Notes stored before their figures were kept took, together, all a sale returned whole
    // earned.
    if (wholly && !allStored)
        return readEarned(db, saleDocNo, taken);
    return true;
}

bool TakeNotePoints(CZDataSource& db, const CReturnPointNote& note, const std::vector<CReturnPointLine>& lines,
                    const CGoodsReturnSettings& settings)
{
    // Stays all zero when MemberMode is not 1 or nobody holds the points. The zeros are still
    // written to the note, so StoredNotePoints later reads them as kept figures and does not price
    // the lines again.
    CReturnPoints points;
    QString holder;
    if (settings.MemberMode == 1 &&
        (!pointHolder(db, note, &holder) ||
         (!holder.isEmpty() && !NotePoints(db, note.SaleDocNo, note.DocNo, lines, settings, &points))))
        return false;
    // The note, then its holder's counters: in the order every writer of a sale takes them.
    return db.Execute(QStringLiteral("UPDATE KXCreditNote SET SumMarkCount1 = ?, SumMarkCount2 = ?, SumMarkValue1 = ?,"
                                     " SumMarkValue2 = ? WHERE DocNo = ?"),
                      {points.Mark1, points.Mark2, points.Amount1, points.Amount2, note.DocNo}) >= 0 &&
           (holder.isEmpty() ||
            TakeMemberCounters(db, holder, {points.Mark1, points.Mark2, points.Amount1, points.Amount2}, 1));
}

bool GiveBackNotePoints(CZDataSource& db, const CReturnPointNote& note, const CGoodsReturnSettings& settings)
{
    if (settings.MemberMode != 1)
        return true;
    CReturnPoints taken;
    bool stored = false;
    // The kept figures are read but not cleared, so a second call for the same note would give
    // them back again.
    if (!StoredNotePoints(db, note.DocNo, settings, &taken, &stored))
        return false;
    // A note stored before its figures were kept gives back what its lines take now.
    if (!stored) {
        // NotePoints leaves this note out of the others by its number and counts it through these
        // lines instead.
        std::vector<CReturnPointLine> lines;
        if (!StoredPointLines(db, note.DocNo, lines) ||
            !NotePoints(db, note.SaleDocNo, note.DocNo, lines, settings, &taken))
            return false;
    }
    // The holder is looked up afresh, so the points go to whoever holds them now, even if that is
    // not the member they were taken from. The final -1 reverses the 1 used in TakeNotePoints.
    QString holder;
    return pointHolder(db, note, &holder) &&
           (holder.isEmpty() ||
            TakeMemberCounters(db, holder, {taken.Mark1, taken.Mark2, taken.Amount1, taken.Amount2}, -1));
}
