// Stock issues, their returns, finished goods and stock adjustments: one procedure. A
// format line posts the document's cost (or an adjustment total) on its own account, or
// the lines by accounting group on each group's item or cost account. The rows carry the
// format line's department, project and allocation codes; the header takes the
// document's own description and no currency.

#include "platform/db/zoledb.h"
#include "posting/gl/gl_frame.h"
#include "posting/gl/gl_posting.h"

namespace {

// Writes the group rows of one member here and counts their debit side into the header.
template <typename Post>
void stockGroupRows(CGLPosting& engine, CGLConditionLine& line, Post post)
{
    double sum = 0.0;
    if (!post(sum))
        line.Fail(engine.db().lastError());
    line.AddGroupSums(sum, sum);
}

void stockDocCondition(CGLPosting& engine, const QString& lineTable, CGLConditionLine& line)
{
    switch (line.condition) {
    case 1:
        line.amount = engine.SumLineCost(line.docNo, lineTable);
        return;
    case 2:
    case 3: {
        const int accountKind = line.condition == 2 ? 1 : 0;  // 1 cost, 0 item account
        stockGroupRows(engine, line, [&](double& sum) {
            return engine.PostStockDocLines(line.docNo, line.docDate, line.bookCode, line.lineCounter(), sum,
                                            accountKind, line.isDebit, lineTable);
        });
        return;
    }
    default:
        return;
    }
}

void stockAdjustCondition(CGLPosting& engine, CGLConditionLine& line)
{
    switch (line.condition) {
    case 1:
        line.amount = line.Amount("SumAmount2");
        return;
    case 2:
        line.amount = line.Amount("SumAmount");
        return;
    case 3:
    case 4:
    case 5:
    case 6: {
        // 3 and 4 take the lines marked 1, 5 and 6 those marked 0; odd Conditions post on
        // the cost accounts, even ones on the item accounts.
        const int adjMark = line.condition <= 4 ? 1 : 0;
        const int accountKind = line.condition % 2 == 1 ? 1 : 0;
        stockGroupRows(engine, line, [&](double& sum) {
            return engine.PostStockAdjustLines(line.docNo, line.docDate, line.bookCode, line.lineCounter(), sum,
                                               accountKind, line.isDebit, adjMark);
        });
        return;
    }
    default:
        return;
    }
}

CGLPostResult postStockDocuments(CGLPosting& engine, const char* table,
                                 std::function<void(CGLConditionLine&)> condition)
{
    CGLRoutine routine;
    routine.selection.table = QLatin1String(table);
    routine.currency = false;
    routine.expandDescription = false;
    routine.codes = GLLineCodes::FormatLine;
    routine.condition = std::move(condition);
    return engine.RunRoutine(routine);
}

CGLPostResult postStockDocument(CGLPosting& engine, const char* table, const char* lineTable)
{
    const QString lines = QLatin1String(lineTable);
    return postStockDocuments(engine, table,
                              [&engine, lines](CGLConditionLine& line) { stockDocCondition(engine, lines, line); });
}

}  // namespace

CGLPostResult CGLPosting::PostStockIssue() { return postStockDocument(*this, "KXStkIssue", "KXStkIssueSub"); }

CGLPostResult CGLPosting::PostStockIssueReturn() { return postStockDocument(*this, "KXStkIssueRet", "KXSTKISSRETSUB"); }

CGLPostResult CGLPosting::PostFinishGoods() { return postStockDocument(*this, "KXFinishGoods", "KXFINISHGOODSSUB"); }

CGLPostResult CGLPosting::PostStockAdjust()
{
    return postStockDocuments(*this, "KXSTKAdjust",
                              [this](CGLConditionLine& line) { stockAdjustCondition(*this, line); });
}
