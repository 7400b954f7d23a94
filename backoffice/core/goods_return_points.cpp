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
    QHash<int, CSaleLineReturns> sold;
    if (!ReadSaleReturns(db, saleDocNo, exceptNote, &sold))
        return false;
    for (const CReturnPointLine& line : lines)
        if (const auto it = sold.find(line.RefLineNumber); it != sold.end())
            it->Returned += line.Qty;
    *wholly = !sold.isEmpty();
    for (const CSaleLineReturns& line : std::as_const(sold))
        if (line.Returnable() > kReturnPointTolerance)
            *wholly = false;
    return true;
}

// The sum of what the sale's live notes other than exceptNote take on their own.
bool othersOwnPoints(CZDataSource& db, const QString& saleDocNo, const QString& exceptNote,
                     const CGoodsReturnSettings& settings, CReturnPoints* sum)
{
    CZRowset notes(&db);
    if (!notes.Open(QStringLiteral("SELECT DISTINCT c.DocNo FROM KXCreditNoteSub c WHERE c.InvoiceNo = ?"
                                   " AND COALESCE(c.IsCancel, 0) = 0 AND COALESCE(c.TransState, 0) = 0 AND %1"
                                   " AND c.DocNo <> COALESCE(?, '') ORDER BY c.DocNo")
                        .arg(ReturnLineNoteStands(QStringLiteral("c"))),
                    {saleDocNo, exceptNote}))
        return false;
    QStringList docNos;
    for (bool more = !notes.IsEOF(); more; more = notes.FetchRow())
        docNos << notes.GetFieldValue(1);
    *sum = {};
    for (const QString& docNo : std::as_const(docNos)) {
        std::vector<CReturnPointLine> lines;
        if (!StoredPointLines(db, docNo, lines))
            return false;
        const CReturnPoints own = ReturnPointsOf(lines, settings);
        sum->Mark1 += own.Mark1;
        sum->Mark2 += own.Mark2;
        sum->Amount1 += own.Amount1;
        sum->Amount2 += own.Amount2;
    }
    return true;
}

bool returnCountsPoints(int markType) { return markType == 0 || markType == 2; }
bool returnCountsAmounts(int markType) { return markType == 1 || markType == 2; }

}  // namespace

int PointsOf(double amount, double valuePerMark, int amountPoint)
{
    if (XRound(valuePerMark, amountPoint) <= 0)
        return 0;
    return int(std::trunc(amount / valuePerMark + (amount >= 0 ? kReturnPointTolerance : -kReturnPointTolerance)));
}

CReturnPoints ReturnPointsOf(const std::vector<CReturnPointLine>& lines, const CGoodsReturnSettings& settings)
{
    CReturnPoints points;
    if (settings.MemberMode != 1)
        return points;
    const int point = settings.AmountPoint;
    if (settings.MARKCON == 0) {
        for (const CReturnPointLine& line : lines) {
            if (returnCountsPoints(settings.MarkType)) {
                if (line.Promotion)
                    points.Mark2 += PointsOf(line.Amount, settings.ValuePerMark2, point);
                else
                    points.Mark1 += PointsOf(line.Amount, settings.ValuePerMark1, point);
            }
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
    for (const CGoodsReturnLine& line : note.Lines)
        lines.push_back({line.Amount, line.pricestatus.trimmed() == QLatin1String(kPromotionPrice), line.RefLineNumber,
                         line.Qty});
    return lines;
}

bool StoredPointLines(CZDataSource& db, const QString& docNo, std::vector<CReturnPointLine>& lines)
{
    lines.clear();
    CZRowset rows(&db);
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
    if (settings.MemberMode != 1 || saleDocNo.isEmpty())
        return true;
    if (!whollyReturned(db, saleDocNo, noteDocNo, lines, &wholly))
        return false;
    if (!wholly)
        return true;
    CReturnPoints earned, others;
    if (!readEarned(db, saleDocNo, &earned) || !othersOwnPoints(db, saleDocNo, noteDocNo, settings, &others))
        return false;
    const int point = settings.AmountPoint;
    *points = {std::max(0, earned.Mark1 - others.Mark1), std::max(0, earned.Mark2 - others.Mark2),
               std::max(0.0, XRound(earned.Amount1 - others.Amount1, point)),
               std::max(0.0, XRound(earned.Amount2 - others.Amount2, point))};
    return true;
}

bool SaleReturnedPoints(CZDataSource& db, const QString& saleDocNo, const CGoodsReturnSettings& settings,
                        CReturnPoints* taken)
{
    *taken = {};
    bool wholly = false;
    if (settings.MemberMode != 1)
        return true;
    if (!whollyReturned(db, saleDocNo, {}, {}, &wholly))
        return false;
    if (wholly)
        return readEarned(db, saleDocNo, taken);
    return othersOwnPoints(db, saleDocNo, {}, settings, taken);
}

bool ApplyNotePoints(CZDataSource& db, const CReturnPointNote& note, const std::vector<CReturnPointLine>& lines,
                     const CGoodsReturnSettings& settings, int sign)
{
    if (settings.MemberMode != 1)
        return true;
    QString holder;
    if (note.SaleDocNo.isEmpty())
        holder = IsValidMember(db, note.CustomerCode, note.DocDate) ? note.CustomerCode : QString();
    else if (!ReadBillPointHolder(db, note.SaleDocNo, &holder))
        return false;
    if (holder.isEmpty())
        return true;
    CReturnPoints points;
    return NotePoints(db, note.SaleDocNo, note.DocNo, lines, settings, &points) &&
           TakeMemberCounters(db, holder, {points.Mark1, points.Mark2, points.Amount1, points.Amount2}, sign);
}
