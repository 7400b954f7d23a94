/*
 * Sums a bill's stored lines by point kind and works out the points and values they earn, line by
 * line or once from the sums. The save uses the same line tests, so the lines that earn are the
 * lines it writes.
 */
#include "pos/core/sale_points.h"

#include <cmath>

#include "framework/core/amount_helpers.h"
#include "framework/core/pos_config.h"

namespace {

constexpr int kPointsPerBill = 1;
constexpr int kPointsPerLine = 0;

// What a base earns of its kind (0 or 1), added to the points.
void earn(CSalePoints& points, int kind, double base, const CPosConfig& pos, int amountDecimals)
{
    const int markType = pos.MarkType;
    const double perPoint = kind == 1 ? pos.ValuePerMark2 : pos.ValuePerMark1;
    // The tests on perPoint keep the division from a zero divisor. Fractions are dropped: 250 at
    // 100 a point adds 2.
    if ((markType == 0 || markType == 2) && perPoint > 0 && !AmountsEqual(perPoint, 0.0, amountDecimals))
        points.Count[kind] += int(std::trunc(base / perPoint));
    if ((markType == 1 || markType == 2) && base > 0)
        points.Value[kind] += base;
}

}  // namespace

bool IsStoredSaleLine(const CPosBillLine& line) { return !line.ItemCode.isEmpty() && !line.IsVoided(); }

double StoredLineAmount(const CPosBillLine& line, int amountDecimals)
{
    return AmountFromText(line.Total, amountDecimals, false);
}

int LinePointKind(const CPosBillLine& line) { return line.P.trimmed() == QLatin1String("1") ? 2 : 1; }

CSalePoints SalePointsOf(const CPosBill& bill, const CPosConfig& pos, int amountDecimals, bool countsPoints)
{
    CSalePoints points;
    for (const CPosBillLine& line : bill.lines()) {
        if (!IsStoredSaleLine(line))
            continue;
        const int kind = LinePointKind(line) - 1;
        const double amount = StoredLineAmount(line, amountDecimals);
        points.Base[kind] += amount;
        // Dropping fractions per line can earn less than the sum would: two lines of 150 at 100 a
        // point give 1 + 1 here, but 3 from 300.
        if (countsPoints && pos.MARKCON == kPointsPerLine)
            earn(points, kind, amount, pos, amountDecimals);
    }
    if (countsPoints && pos.MARKCON == kPointsPerBill)
        for (int kind = 0; kind < 2; ++kind)
            earn(points, kind, points.Base[kind], pos, amountDecimals);
    return points;
}
