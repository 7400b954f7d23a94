#include "backoffice/core/goods_return_points.h"

#include <cmath>

#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "posting/core/member_counters.h"

namespace {

// Kept from being cut one point short by the binary form of the amounts (0.3 / 0.1).
constexpr double kReturnPointTolerance = 1e-9;
const char* const kPromotionPrice = "1";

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
        lines.push_back({line.Amount, line.pricestatus.trimmed() == QLatin1String(kPromotionPrice)});
    return lines;
}

bool StoredPointLines(CZDataSource& db, const QString& docNo, std::vector<CReturnPointLine>& lines)
{
    lines.clear();
    CZRowset rows(&db);
    if (!rows.Open(
            QStringLiteral("SELECT c.Amount, s.PriceStatus FROM KXCreditNoteSub c"
                           " LEFT JOIN KXARInvoiceSub s ON s.DocNo = c.InvoiceNo AND s.LineNumber = c.RefLineNumber"
                           " WHERE c.DocNo = ? AND c.IsPos = 1 AND c.TransState = 0 ORDER BY c.LineNumber"),
            {docNo}))
        return false;
    for (bool more = !rows.IsEOF(); more; more = rows.FetchRow())
        lines.push_back(
            {rows.GetFieldValueDouble(1, 5), rows.GetFieldValue(2).trimmed() == QLatin1String(kPromotionPrice)});
    return true;
}

bool ApplyReturnPoints(CZDataSource& db, const QString& customerCode, const CReturnPoints& points, int sign)
{
    return TakeMemberCounters(db, customerCode, {points.Mark1, points.Mark2, points.Amount1, points.Amount2}, sign);
}
