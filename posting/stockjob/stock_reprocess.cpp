// The full item reprocess: an item's figures from StartPeriod on are cleared, set to the
// balance at the end of the period before, and rebuilt by replaying its stored lines in
// date order. Each item is one transaction: a stop or a failure leaves it as it was.

#include "framework/core/app_context.h"
#include "platform/core/xhelpers.h"
#include "platform/db/zoledb.h"
#include "posting/stockjob/movement_kinds.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_posted_moves.h"
#include "posting/stockjob/stock_replay_mark.h"
#include "posting/stockjob/stock_sql.h"

namespace {

// One part of the movement query per line table, each giving the same columns; only
// the lines as they stand now and not cancelled. LineCost is the cost a line valued at
// cost holds now (NULL for the other tables): a posting writes it only when it changes.
const char* const kMovementParts[] = {
    "SELECT MyType,DocNo,'' AS TaxNo,ItemCode,DocDate,WHCode,ShelfCode,Qty AS MyQty,UnitCode,Amount AS MyAmount,"
    "RowOrder,'' AS InvoiceNo,LineNumber,-1 AS RefLineNumber,CAST(NULL AS NUMERIC) AS LineCost "
    "FROM KXStkBalanceSub WHERE TransState=0 AND IsCancel=0",
    "SELECT MyType,DocNo,'' AS TaxNo,ItemCode,DocDate,WHCode,ShelfCode,Qty AS MyQty,UnitCode,Amount AS MyAmount,"
    "RowOrder,'' AS InvoiceNo,LineNumber,-1 AS RefLineNumber,CAST(NULL AS NUMERIC) AS LineCost "
    "FROM KXFinishGoodsSub WHERE TransState=0 AND IsCancel=0",
    "SELECT MyType,DocNo,TaxNo,ItemCode,DocDate,WHCode,ShelfCode,Qty AS MyQty,UnitCode,%EXPCOST% AS MyAmount,"
    "RowOrder,'' AS InvoiceNo,LineNumber,-1 AS RefLineNumber,CAST(NULL AS NUMERIC) AS LineCost "
    "FROM KXAPINVOICESUB WHERE TransState=0 AND IsCancel=0",
    "SELECT MyType,DocNo,TaxNo,ItemCode,DocDate,WHCode,ShelfCode,DiscQty AS MyQty,UnitCode,HomeAmount AS MyAmount,"
    "RowOrder,InvoiceNo,LineNumber,-1 AS RefLineNumber,CAST(NULL AS NUMERIC) AS LineCost "
    "FROM KXDebitNoteSub2 WHERE TransState=0 AND IsCancel=0 AND StockProcess<2",
    "SELECT MyType,DocNo,TaxNo,ItemCode,DocDate,WHCode,ShelfCode,Qty AS MyQty,UnitCode,0 AS MyAmount,"
    "RowOrder,'' AS InvoiceNo,LineNumber,-1 AS RefLineNumber,SumOfCost AS LineCost "
    "FROM KXARINVOICESUB WHERE TransState=0 AND IsCancel=0",
    "SELECT MyType,DocNo,TaxNo,ItemCode,DocDate,WHCode,ShelfCode,DiscQty AS MyQty,UnitCode,0 AS MyAmount,"
    "RowOrder,InvoiceNo,LineNumber,COALESCE(RefLineNumber,-1) AS RefLineNumber,SumOfCost AS LineCost "
    "FROM KXCreditNoteSub WHERE TransState=0 AND IsCancel=0 AND StockProcess=0 "
    "AND DiscQty>0.0",
    "SELECT MyType,DocNo,TaxNo,ItemCode,DocDate,WHCode,ShelfCode,DiscQty AS MyQty,UnitCode,HomeAmount AS MyAmount,"
    "RowOrder,InvoiceNo,LineNumber,-1 AS RefLineNumber,SumOfCost AS LineCost "
    "FROM KXDebitNoteSub1 WHERE TransState=0 AND IsCancel=0 AND StockProcess=0 "
    "AND DiscQty>0.0",
    "SELECT MyType,DocNo,TaxNo,ItemCode,DocDate,WHCode,ShelfCode,DiscQty AS MyQty,UnitCode,HomeAmount AS MyAmount,"
    "RowOrder,InvoiceNo,LineNumber,-1 AS RefLineNumber,CAST(NULL AS NUMERIC) AS LineCost "
    "FROM KXStkRefundSub WHERE TransState=0 AND IsCancel=0 AND StockProcess<2",
    "SELECT MyType,DocNo,'' AS TaxNo,ItemCode,DocDate,WHCode,ShelfCode,Qty AS MyQty,UnitCode,0 AS MyAmount,"
    "RowOrder,'' AS InvoiceNo,LineNumber,-1 AS RefLineNumber,SumOfCost AS LineCost "
    "FROM KXStkIssueSub WHERE TransState=0 AND IsCancel=0",
    "SELECT MyType,DocNo,'' AS TaxNo,ItemCode,DocDate,WHCode,ShelfCode,Qty AS MyQty,UnitCode,0 AS MyAmount,"
    "RowOrder,'' AS InvoiceNo,LineNumber,-1 AS RefLineNumber,SumOfCost AS LineCost "
    "FROM KXStkIssRetSub WHERE TransState=0 AND IsCancel=0",
    "SELECT MyType,DocNo,'' AS TaxNo,ItemCode,DocDate,WHCode,ShelfCode,Qty AS MyQty,UnitCode,Amount AS MyAmount,"
    "RowOrder,'' AS InvoiceNo,LineNumber,-1 AS RefLineNumber,CAST(NULL AS NUMERIC) AS LineCost "
    "FROM KXSTKAdjustSub WHERE TransState=0 AND IsCancel=0",
    "SELECT MyType,DocNo,'' AS TaxNo,ItemCode,DocDate,WHCode,ShelfCode,Qty AS MyQty,UnitCode,0 AS MyAmount,"
    "RowOrder,'' AS InvoiceNo,LineNumber,-1 AS RefLineNumber,SumOfCost AS LineCost "
    "FROM KXStkTransfSub3 WHERE 1=1",
};

// Period 3 gives "BalQtyPeriod3".
QString periodColumn(int period) { return QStringLiteral("BalQtyPeriod%1").arg(period); }

}  // namespace

namespace {

// The union of the movement parts, each with `condition` and its values, in the order a
// rebuild posts them.
QString movementUnion(bool useExpCost, const QString& condition, const QVariantList& partValues, QVariantList& values)
{
    // Sorts the union as a whole, not part by part. CReplayDigest depends on this order twice: it
    // expects days to ascend, and its hash changes when the rows of a day change places.
    return stockjob::MovementUnion(useExpCost, condition, partValues, values) +
           QStringLiteral(" ORDER BY ItemCode,DocDate,MyType,DocNo,LineNumber,RowOrder");
}

}  // namespace

// Puts `condition` behind every part, so it must begin with " AND": each part ends in a WHERE
// clause, the last one in "1=1" for just this purpose. The placeholders repeat with the parts, so
// their values do too: two values in `partValues` add 24 to `values` for the twelve parts.
QString stockjob::MovementUnion(bool useExpCost, const QString& condition, const QVariantList& partValues,
                                QVariantList& values)
{
    QStringList parts;
    for (const char* part : kMovementParts) {
        // The marker stands in the KXAPINVOICESUB part alone. COALESCE keeps a line without
        // expense cost from getting a NULL amount.
        parts << QString::fromLatin1(part).replace(QLatin1String("%EXPCOST%"),
                                                   useExpCost ? QLatin1String("(HomeAmount+COALESCE(SumOfExpCost,0))")
                                                              : QLatin1String("HomeAmount")) +
                     condition;
        values += partValues;
    }
    // UNION ALL, because a plain UNION would merge rows that are alike in every column into one.
    return parts.join(QStringLiteral(" UNION ALL "));
}

// The movements of the given items between two dates, both included; an invalid date leaves that
// end open. Needs at least one item code, since an empty list would give "IN ()".
QString stockjob::MovementQuery(bool useExpCost, const QStringList& itemCodes, const QDate& from, const QDate& to,
                                QVariantList& values)
{
    QStringList marks;
    QVariantList partValues;
    for (const QString& code : itemCodes) {
        marks << QStringLiteral("?");
        partValues << code;
    }
    QString condition = marks.size() == 1 ? QStringLiteral(" AND ItemCode=?")
                                          : QStringLiteral(" AND ItemCode IN (%1)").arg(marks.join(QLatin1Char(',')));
    // The dates are added to the text and to the values in the same order, after the item codes,
    // as the placeholders are matched by position.
    if (from.isValid()) {
        condition += QStringLiteral(" AND DocDate>=?");
        partValues << from;
    }
    if (to.isValid()) {
        condition += QStringLiteral(" AND DocDate<=?");
        partValues << to;
    }
    return movementUnion(useExpCost, condition, partValues, values);
}

// The movements of several items, each from its own day on. An item with a key in `after` resumes
// behind that movement: later days in full, and of its own day only what sorts after the key.
// `after` is looked up by the code in upper case. Needs at least one item.
QString stockjob::MovementQueryFrom(bool useExpCost, const QList<CItemDay>& items, QVariantList& values,
                                    const QHash<QString, CMovementKey>& after)
{
    // The items' codes first, so that the engines find the lines by the item's index.
    QStringList marks;
    QStringList conditions;
    QVariantList partValues;
    for (const CItemDay& item : items) {
        marks << QStringLiteral("?");
        partValues << item.first;
    }
    for (const CItemDay& item : items) {
        const auto key = after.constFind(item.first.toUpper());
        // The code and day open both forms of the condition, so they are bound before it is known
        // which form the item takes.
        partValues << item.first << item.second;
        if (key == after.cend()) {
            conditions << QStringLiteral("(ItemCode=? AND DocDate>=?)");
            continue;
        }
        // The day is bound a second time, and before MovementKeyCondition gets the list, because
        // "DocDate=?" stands ahead of that condition in the text.
        partValues << item.second;
        conditions << QStringLiteral("(ItemCode=? AND (DocDate>? OR (DocDate=? AND %1)))")
                          .arg(MovementKeyCondition(*key, ">", partValues));
    }
    // The outer brackets hold the ORs together; without them the AND of each part's WHERE would
    // bind to the first item alone, and cancelled lines of the others would come in.
    const QString condition = QStringLiteral(" AND (ItemCode IN (%1) AND (%2))")
                                  .arg(marks.join(QLatin1Char(',')), conditions.join(QStringLiteral(" OR ")));
    return movementUnion(useExpCost, condition, partValues, values);
}

// Rebuilds the chosen items one after another and returns how many were committed. An item that
// fails is rolled back and counted out, and the run goes on with the next.
int CStockJob::ReprocessItems()
{
    ClearProgressList();
    QString sql = QStringLiteral("SELECT Code,Name1 FROM KXITEM");
    QVariantList values;
    // ItemFrom alone means that one item, both mean the range with its ends included. Without
    // ItemFrom every item is taken, whatever ItemTo holds.
    if (!ItemFrom.isEmpty() && ItemTo.isEmpty()) {
        sql += QStringLiteral(" WHERE Code=?");
        values << ItemFrom;
    } else if (!ItemFrom.isEmpty()) {
        sql += QStringLiteral(" WHERE Code BETWEEN ? AND ?");
        values << ItemFrom << ItemTo;
    }
    sql += QStringLiteral(" ORDER BY Code");
    QList<QPair<QString, QString>> items;
    {
        // The block closes the item query before the first item's transaction starts; the loop
        // works from the list in memory.
        CZRowset rows(&m_db);
        if (rows.Open(sql, values))
            for (; !rows.IsEOF(); rows.FetchRow())
                items.append({rows.GetFieldValue(QStringLiteral("Code")), rows.GetFieldValue(QStringLiteral("Name1"))});
    }
    if (items.isEmpty())
        return 0;
    emit WM_STOCKJOB_PROGRESS(0, int(items.size()));
    int done = 0;
    for (const auto& item : items) {
        // A stop between items ends the run and keeps the items already committed.
        if (StopFlag() != 0)
            break;
        stockjob::CUnitTransaction unit(m_db);
        if (!unit.Started())
            break;
        // Commit is reached only when the rebuild succeeded; a failed rebuild and a failed commit
        // both end in Abort.
        if (ReprocessItem(item.first, item.second) && unit.Commit())
            ++done;
        else
            unit.Abort();
        // Sent for failed items as well, so that the progress reaches the total announced above.
        emit WM_STOCKJOB_PROGRESS(1, 0);
    }
    return done;
}

// Rebuilds one item in the caller's transaction; on false the caller must abort it, as the old
// figures are already cleared by then. The order matters: take the start figures, lock the item,
// clear, carry balances forward, replay the movements, then settle the periods. `posted`, when
// given, collects the digest of the replayed movements.
bool CStockJob::ReprocessItem(const QString& itemCode, const QString& itemName, stockjob::CReplayDigest* posted)
{
    const CCompanyConfig& settings = Settings();
    // A StartPeriod of 0 or less counts as 1.
    const int start = qMax(StartPeriod, 1);
    // From period 1 the whole history is replayed, the opening balance included.
    const int first = start > 1 ? start : stockjob::kOpeningPeriod;
    const QVariantList item = {itemCode};

    HeaderRow = 1;
    if (ProgressList)
        AddProgressRow({}, {}, AppText("STOCKJOB_ITEM_START").arg(itemCode, itemName), 0, 0, -99);
    HeaderRow = 0;

    // From a later period the replay starts where the period before it ended.
    QDate from = DateFrom;
    const QDate to = DateTo;
    // A DateFrom set by the caller is kept; the first day of the start period fills in when there
    // is none.
    if (start > 1 && !from.isValid())
        from = PeriodStart(start);
    // Looked up by the code in upper case, as rebuildStartFigures stores it. With a start of 1
    // these are zero figures, as there is nothing to carry in.
    const stockjob::CItemFigures startFigures = rebuildStartFigures({{itemCode, start}}).value(itemCode.toUpper());
    const double startQty = startFigures.stockQty;
    const double startCost = startFigures.averageCost;
    const double startAmount = startFigures.amount;

    // Lock the item first: every other writer of its figures waits for this rebuild. Its
    // figures are then kept here while its movements are posted and written once at the
    // end: the item is locked, and nothing posted reads them back from its row.
    UnitItem rebuilt;
    {
        CZRowset locked(&m_db);
        if (!locked.Open(QStringLiteral("SELECT Code,UnitType,DefStkUnitCode,CostType,StockType FROM KXITEM "
                                        "WHERE Code=?") +
                             stockjob::ForUpdate(m_db),
                         item))
            return false;
        if (!locked.IsEOF())
            rebuilt = unitItemOf(locked);
    }
    // Overwrites what was just read from the row: those are today's figures, and the replay has to
    // begin from the ones at its starting point.
    rebuilt.stockQty = startQty;
    rebuilt.averageCost = startCost;
    rebuilt.amount = startAmount;
    // Whoever asked for this rebuild, the drain's next run starts again from a rebuild.
    if (!stockjob::ClearReplayMark(m_db, itemCode))
        return false;
    // Also the final word for an item whose replay changes nothing, since the write at the end is
    // then skipped.
    stockjob::WriteItemFigures(m_db, itemCode, startQty, startCost, startAmount);
    if (ProgressList)
        AddProgressRow({}, {}, AppText("STOCKJOB_START_VALUES"), startQty, startAmount, -99);

    // The movement columns are set to zero but the rows stay. Begin and end balances are worked
    // out anew by SettlePeriods once the movements are posted.
    m_db.Execute(QStringLiteral("UPDATE KXStkPeriodBal SET InQty=0.0,InAmount=0.0,FGQty=0.0,FGAmount=0.0,"
                                "BuyQty=0.0,BuyAmount=0.0,Db2Qty=0.0,Db2Amount=0.0,SaleQty=0.0,SaleAmount=0.0,"
                                "CNQty=0.0,CNAmount=0.0,Db1Qty=0.0,Db1Amount=0.0,StkRetQty=0.0,StkRetAmount=0.0,"
                                "IssueQty=0.0,IssueAmount=0.0,IssueRetQty=0.0,IssueRetAmount=0.0,OutQty=0.0,"
                                "OutAmount=0.0,EndQty=0.0,EndAmount=0.0 WHERE ItemCode=? AND PeriodNo>=?"),
                 {itemCode, first});
    m_db.Execute(QStringLiteral("UPDATE KXStkPeriodBal SET BeginQty=0.0,BeginAmount=0.0 WHERE ItemCode=? AND "
                                "PeriodNo>?"),
                 {itemCode, first});
    // The warehouse rows of the rebuilt periods are deleted, not zeroed; the earlier ones stay and
    // are the source of the current balances below.
    m_db.Execute(QStringLiteral("DELETE FROM KXStkWHPeriodBal WHERE ItemCode=? AND PeriodNo>=?"), {itemCode, first});
    // The current warehouse balances start from each place's balance at the end of its
    // latest period before the rebuilt ones: what it carried in plus what moved.
    m_db.Execute(QStringLiteral("DELETE FROM KXStkWarehouse WHERE ItemCode=?"), item);
    // A place is warehouse, shelf and unit together. COALESCE lets a place without a shelf match
    // itself, since NULL = NULL is not true in SQL and the place would be lost. With rows in
    // periods 3 and 5 and a rebuild from 7, the row of 5 is used: carried in 10 and moved 4 gives
    // 14. A place without an earlier row gets none here.
    m_db.Execute(QStringLiteral("INSERT INTO KXStkWarehouse (ItemCode,WHCode,ShelfCode,UnitCode,Qty,ReserveQty,"
                                "RemainInQty,RemainOutQty,Amount) SELECT a.ItemCode,a.WHCode,a.ShelfCode,a.UnitCode,"
                                "a.Qty+a.BeginQty,a.ReserveQty,a.RemainInQty,a.RemainOutQty,a.Amount+a.BeginAmount "
                                "FROM KXStkWHPeriodBal a WHERE a.ItemCode=? AND a.PeriodNo=(SELECT MAX(b.PeriodNo) "
                                "FROM KXStkWHPeriodBal b WHERE b.ItemCode=a.ItemCode AND "
                                "COALESCE(b.WHCode,'')=COALESCE(a.WHCode,'') AND "
                                "COALESCE(b.ShelfCode,'')=COALESCE(a.ShelfCode,'') AND "
                                "COALESCE(b.UnitCode,'')=COALESCE(a.UnitCode,'') AND b.PeriodNo<?)"),
                 {itemCode, first});

    // With the whole history replayed there is no earlier balance to keep, so lots go entirely and
    // the units' quantities start from zero.
    if (start == 1) {
        m_db.Execute(QStringLiteral("DELETE FROM KXLotMaster WHERE ItemCode=?"), item);
        m_db.Execute(QStringLiteral("DELETE FROM KXLotOut WHERE ItemCode=?"), item);
        QStringList zero = {QStringLiteral("Qty=0.0")};
        // Sets the current quantity and every numbered period column in one UPDATE.
        for (int p = 1; p <= stockjob::kLastPeriod; ++p)
            zero << periodColumn(p) + QStringLiteral("=0.0");
        m_db.Execute(QStringLiteral("UPDATE KXStkPacking SET %1 WHERE ItemCode=?").arg(zero.join(QLatin1Char(','))),
                     item);
    } else {
        // Lots that came in, and lot issues made, in the rebuilt periods go; older lots stay and
        // are set back to what they held before the start period.
        m_db.Execute(QStringLiteral("DELETE FROM KXLotMaster WHERE ItemCode=? AND TransPeriod>=?"), {itemCode, start});
        m_db.Execute(QStringLiteral("DELETE FROM KXLotOut WHERE ItemCode=? AND TransPeriod>=?"), {itemCode, start});
        // Lots and units carry their balance at the end of the period before forward.
        const QString carried = periodColumn(start - 1);
        // Starting at 4, the columns from BalQtyPeriod4 to the last are all set to BalQtyPeriod3.
        // The source column is not itself assigned, so the order of the assignments makes no
        // difference.
        QStringList later;
        for (int p = start; p <= stockjob::kLastPeriod; ++p)
            later << periodColumn(p) + QStringLiteral("=") + carried;
        // The comma belongs to the list: past the last numbered period there is no column to set,
        // and a comma left alone would break the statement.
        const QString laterList = later.isEmpty() ? QString() : QStringLiteral(",") + later.join(QLatin1Char(','));
        // The amount is worked out from the lot's own cost: 4 left at 2.50 gives 10. It uses the
        // period column and not BalQty, which would still show its old value within the same
        // statement.
        m_db.Execute(
            QStringLiteral(
                "UPDATE KXLotMaster SET BalQty=%1,BalAmount=ROUND(CAST(Cost*%1 AS NUMERIC),%2)%3 WHERE ItemCode=?")
                .arg(carried)
                .arg(settings.CostPoint)
                .arg(laterList),
            item);
        m_db.Execute(QStringLiteral("UPDATE KXStkPacking SET Qty=%1%2 WHERE ItemCode=?").arg(carried, laterList), item);
    }

    QVariantList values;
    CZRowset movements(&m_db);
    // Opened after the clearing above, which is harmless to the result: it reads the document
    // lines, and none of the statements before it touch those.
    if (!movements.Open(stockjob::MovementQuery(settings.UseExpCost == 1, {itemCode}, from, to, values), values))
        return false;
    if (movements.IsEOF()) {
        if (ProgressList)
            AddProgressRow({}, {}, AppText("STOCKJOB_NO_LINES"), 0, 0, -99);
        movements.Close();
    } else {
        m_packingRates.clear();
        {
            // The inner block limits how long the posting works on `rebuilt`: the object is gone
            // before the figures are tested and written below.
            const HeldPosting posting(*this, rebuilt, false);
            // The callback feeds the digest movement by movement. The query's sort gives the
            // rising dates CReplayDigest needs, so it ends up with the latest day's rows.
            PostLine(movements, 1, [posted](const CZRowset& movement) {
                if (posted)
                    posted->Add(movement);
            });
        }
        // An unchanged item needs no write, as its row already holds the start figures. A negative
        // result is a database error and fails the rebuild.
        if (rebuilt.changed &&
            stockjob::WriteItemFigures(m_db, itemCode, rebuilt.stockQty, rebuilt.averageCost, rebuilt.amount) < 0)
            return false;
    }

    // Settling comes last because the end balances are summed from the movement columns the replay
    // has just filled. A stop during the rebuild makes it return false even when everything was
    // settled, so that a replay cut short is not committed.
    return SettlePeriods({{itemCode, first}}) && StopFlag() == 0;
}

// Returns an entry for each item asked for, under its code in upper case. Items that start at
// period 1 or have no earlier period row keep zero figures, so a caller need not tell them apart.
QHash<QString, stockjob::CItemFigures> CStockJob::rebuildStartFigures(const QList<QPair<QString, int>>& itemStarts)
{
    // Each item's balance at the end of its latest period row before its start (a period
    // without movements has no row), in one statement.
    QHash<QString, stockjob::CItemFigures> figures;
    QStringList marks;
    QStringList conditions;
    QVariantList codes;
    QVariantList starts;
    for (const auto& [code, start] : itemStarts) {
        // Inserted before the start is looked at, so that items skipped below are in the result
        // too.
        figures.insert(code.toUpper(), {});
        if (start <= 1)
            continue;
        marks << QStringLiteral("?");
        codes << code;
        conditions << QStringLiteral("(p.ItemCode=? AND p.PeriodNo=(SELECT MAX(b.PeriodNo) FROM KXStkPeriodBal b "
                                     "WHERE b.ItemCode=p.ItemCode AND b.PeriodNo<?))");
        // Codes and starts are gathered in separate lists because the IN list stands before the
        // conditions: A from 4 and B from 7 bind as A, B, A, 4, B, 7.
        starts << code << start;
    }
    if (conditions.isEmpty())
        return figures;
    CZRowset rows(&m_db);
    if (rows.Open(QStringLiteral("SELECT p.ItemCode,p.EndQty,p.EndAmount FROM KXStkPeriodBal p WHERE "
                                 "p.ItemCode IN (%1) AND (%2)")
                      .arg(marks.join(QLatin1Char(',')), conditions.join(QStringLiteral(" OR "))),
                  codes + starts))
        for (; !rows.IsEOF(); rows.FetchRow()) {
            stockjob::CItemFigures& item = figures[rows.GetFieldValue(QStringLiteral("ItemCode")).toUpper()];
            item.stockQty = rows.value(QStringLiteral("EndQty")).toDouble();
            item.amount = rows.value(QStringLiteral("EndAmount")).toDouble();
            // An end amount of 250 for 100 pieces gives 2.50. At quantity zero the average is 0
            // and nothing is divided, while a remaining amount is still carried.
            item.averageCost = item.stockQty != 0 ? XRound(item.amount / item.stockQty, Settings().CostPoint) : 0.0;
        }
    return figures;
}

// Works out begin and end balances for several items at once, with one UPDATE per period number.
// The map gives the first period to settle for each item; the movement columns must be complete
// before the call. False means a statement failed and the balances are settled only in part, so
// the caller must not commit.
bool CStockJob::SettlePeriods(const QMap<QString, int>& firstPeriodOfItem)
{
    if (firstPeriodOfItem.isEmpty())
        return true;
    // The earliest first period of the items decides where the loop begins.
    int from = stockjob::kLastPeriod;
    for (const int first : firstPeriodOfItem)
        from = qMin(from, first);
    int last = stockjob::kLastPeriod;
    PeriodStart(last);  // the periods are known from here on
    // Periods numbered beyond kLastPeriod are settled as well when the company has them.
    for (const PeriodRange& range : m_periods)
        last = qMax(last, range.no);
    // Every period starts where the latest one before it ended (0 without one) and ends
    // at its begin balance plus its movements; the rows of one period number are settled
    // together, the earlier ones first.
    const QString before = QStringLiteral(
        "COALESCE((SELECT b.%1 FROM KXStkPeriodBal b WHERE "
        "b.ItemCode=KXStkPeriodBal.ItemCode AND b.PeriodNo<KXStkPeriodBal.PeriodNo "
        "ORDER BY b.PeriodNo DESC LIMIT 1),0)");
    const QString beginQty = before.arg(QLatin1String("EndQty"));
    const QString beginAmount = before.arg(QLatin1String("EndAmount"));
    // The end balance repeats the subquery instead of using BeginQty, because within one UPDATE
    // that column still has its old value.
    const QString settle = QStringLiteral(
                               "UPDATE KXStkPeriodBal SET BeginQty=%1,BeginAmount=%2,EndQty=%1+%3,"
                               "EndAmount=%2+%4 WHERE PeriodNo=? AND ItemCode IN (%5)")
                               .arg(beginQty, beginAmount, QLatin1String(stockjob::PeriodQtySum()),
                                    QLatin1String(stockjob::PeriodAmountSum()));
    // Must run upwards: each pass reads end balances written by the ones before it. If period 3
    // ends at 10 and period 4 moves 5, period 4 ends at 15 and period 5 then begins with 15.
    for (int period = from; period <= last; ++period) {
        QVariantList values = {period};
        QStringList marks;
        // An item joins from its own first period on, so its earlier, closed rows are not touched
        // when another item starts sooner. The period is bound first, as PeriodNo stands ahead of
        // the item list.
        for (auto it = firstPeriodOfItem.cbegin(); it != firstPeriodOfItem.cend(); ++it)
            if (it.value() <= period) {
                values << it.key();
                marks << QStringLiteral("?");
            }
        // Zero changed rows is normal, as a period without movements has no row.
        if (m_db.Execute(settle.arg(marks.join(QLatin1Char(','))), values) < 0)
            return false;
    }
    return true;
}
