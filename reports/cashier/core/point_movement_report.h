#pragma once
// How each member's four accumulations moved: points and value, at normal and at special
// price. A member's bills credit them (the counters the sale stored on each bill), the
// premium redemption lines debit them (a line's quantity from the accumulation its reward
// and promotion types choose). Member by member and in date order, every movement shows
// what it added, what it took and the four running balances, which start from what the
// member had before the from date (brought forward) when a from date is given.
//
// Every movement counts, two equal redemption lines included (UNION ALL). What was
// brought forward is read by one statement for the whole run, grouped by member, before
// the movements are walked.

#include <QHash>
#include <array>
#include <memory>

#include "reports/core/report_frame.h"
#include "reports/core/report_ranges.h"

class CZDataSource;

// The four accumulations, in the order of the report's columns.
enum PointAccumulation { kPointsNormal = 0, kPointsSpecial, kValueNormal, kValueSpecial, kAccumulationCount };

// Balances in whole units of kPointMovementDecimals.
inline constexpr int kPointMovementDecimals = 4;
using PointBalances = std::array<qint64, kAccumulationCount>;

// The accumulation a redemption line takes from: reward type 1 points, any other value;
// promotion type 1 the special price, any other the normal one.
PointAccumulation RedemptionAccumulation(int rewardType, int promoType);

// The report's ranges, in the order the statement takes them.
enum PointMovementRange { kPointMoveRangeMember = 0, kPointMoveRangeDate };

// Row levels (band 1 holds the accumulations' captions only) and the movement columns.
enum PointMovementLevel { kPointMoveMemberLevel = 0, kPointMoveLineLevel = 2 };
enum PointMovementColumn {
    kPointMoveColDate = 0,
    kPointMoveColDocNo = 1,
    kPointMoveColKind = 2,
    kPointMoveColFirstAccumulation = 3,  // received, used, balance of each accumulation
};
// The column of an accumulation's received (0), used (1) or balance (2) cell.
inline int PointMoveColumn(int accumulation, int cell)
{
    return kPointMoveColFirstAccumulation + 3 * accumulation + cell;
}

// The example picture of the parameter dialog, in the report folder.
inline constexpr char kPointMovementPictureFile[] = "POSRepTRMCashierShift_Open.jpg";

// What a run brings forward: the statement of the dialog's last OK (empty without a from
// date) and the balances it read, by member code folded as the code columns compare.
struct CPointBroughtForward {
    CReportStatement statement;
    QHash<QString, PointBalances> balances;
};

struct BuiltPointMovement {
    CReportStatement statement;       // the movements
    CReportStatement broughtForward;  // empty without a from date
    QStringList lines;
};

// The statements of the typed ranges (in the order of PointMovementRange): the movements
// of the member and date ranges, and what the members of the member range had before the
// from date.
BuiltPointMovement BuildPointMovement(const QList<RangeTexts>& texts, const RangeContext& context);

// Runs the brought-forward statement: each member's four balances, rounded to whole
// units. Empty when the statement fails (the report then starts every member at zero).
QHash<QString, PointBalances> LoadPointBroughtForward(CZDataSource& db, const CReportStatement& statement);

// The report's ranges as the dialog shows them (the movements' statement is built by
// BuildPointMovement, not by these ranges alone).
ReportRangeQuery PointMovementRangeQuery();
// The report's page, bands and walk; its brought-forward balances are read from the given
// record, which the view fills before each run.
ReportViewFrame PointMovementViewFrame(std::shared_ptr<const CPointBroughtForward> broughtForward);
ReportDialogFrame PointMovementDialogFrame();
