// A replay from a day keeps the day's leading movements that stand as they were posted
// (stock_rewind.cpp), comparing them one by one with the rows posted for them. Beside a
// till left on an earlier day that day grows batch by batch, and reading and comparing it
// whole again made each batch cost what the day holds, not what the batch adds.
//
// A sold line is looked at again when it changes, as a new one is (IsProcess 0), and a
// cancelled line leaves the movements. So the movements of the day before its first sold
// line not yet looked at stand as posted when they are all sold lines already looked at,
// as many as the rows posted up to the row of the last of them, that row posting the very
// movement (its digest): no line went from among them, since the one at the same place
// would then not be the last. Those are neither read nor compared: the replay reads the
// item's movements from the one after them, compares those with the rows posted after
// that row as before, and starts from the figures that row left (or those of the last
// row still kept after it). The mark the item leaves digests its last day's movements: when
// that is the day itself, the movements skipped are read for it after all.
//
// Only items whose day holds many rows posted are looked at so: for a few, the statements
// that find where to start cost more than reading the day. An item costed by lots keeps no
// rows (its lots' record is by day), nor does a day with movements other than sold lines
// before its first new one, or with a movement whose kind or line number is not known (it
// would fall out of both halves of the day).

#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_job.h"
#include "posting/stockjob/stock_replay_mark.h"
#include "posting/stockjob/stock_sql.h"

namespace {

// The rows an item must have posted on its day before its kept movements are found
// without reading them.
constexpr int kLeastRowsSkipped = 64;

// The columns of the movement query, for a query over its union.
const QString kMovementColumns = QStringLiteral(
    "MyType,DocNo,TaxNo,ItemCode,DocDate,WHCode,ShelfCode,MyQty,UnitCode,MyAmount,RowOrder,InvoiceNo,LineNumber,"
    "RefLineNumber,LineCost");

}  // namespace

bool CStockJob::skipKeptPrefixes(QHash<QString, Rewind>& rewinds)
{
    // The items, but those costed by lots, with many rows posted on their days.
    QList<stockjob::CItemDay> days;
    for (const Rewind& rewind : std::as_const(rewinds))
        if (!keepsLots(m_unitItems[rewind.code.toUpper()]))
            days.append({rewind.code, rewind.day});
    if (days.isEmpty())
        return true;
    QVariantList values;
    CZRowset rows(&m_db);
    if (!rows.Open(QStringLiteral("SELECT ItemCode,COUNT(*) AS N FROM KXStkPostedMove WHERE %1 GROUP BY ItemCode")
                       .arg(stockjob::ItemDayConditions(days, "=", values)),
                   values))
        return false;
    QList<stockjob::CItemDay> large;
    QStringList codes;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const auto at = rewinds.constFind(rows.GetFieldValue(QStringLiteral("ItemCode")).toUpper());
        if (at == rewinds.cend() || rows.GetFieldValueInt(QStringLiteral("N")) < kLeastRowsSkipped)
            continue;
        large.append({at->code, at->day});
        codes << at->code;
    }
    rows.Close();
    if (large.isEmpty())
        return true;

    // Each one's first sold line of its day not yet looked at.
    values.clear();
    const QString unseen = stockjob::UnseenSaleLines(codes, values);
    if (!rows.Open(
            QStringLiteral("SELECT ItemCode,MyType,DocNo,LineNumber,RowOrder FROM KXARInvoiceSub WHERE %1 AND "
                           "%2 AND TransState=0 AND IsCancel=0 ORDER BY ItemCode,MyType,DocNo,LineNumber,RowOrder")
                .arg(unseen, stockjob::ItemDayConditions(large, "=", values)),
            values))
        return false;
    QHash<QString, stockjob::CMovementKey> firstNew;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        const QString code = rows.GetFieldValue(QStringLiteral("ItemCode")).toUpper();
        if (!firstNew.contains(code))
            firstNew.insert(
                code, {rows.GetFieldValueInt(QStringLiteral("MyType")), rows.GetFieldValue(QStringLiteral("DocNo")),
                       rows.GetFieldValueInt(QStringLiteral("LineNumber")),
                       rows.value(QStringLiteral("RowOrder")).toLongLong()});
    }
    rows.Close();

    const bool useExpCost = Settings().UseExpCost == 1;
    for (const stockjob::CItemDay& item : std::as_const(large)) {
        const auto first = firstNew.constFind(item.first.toUpper());
        if (first == firstNew.cend())
            continue;
        Rewind& rewind = rewinds[item.first.toUpper()];
        // The day's movements before it: how many, how many are no sold lines, and how many
        // of the day's have no key.
        QVariantList dayValues;
        const QString dayMovements = stockjob::MovementUnion(
            useExpCost, QStringLiteral(" AND ItemCode=? AND DocDate=?"), {item.first, item.second}, dayValues);
        QVariantList keyValues;
        const QString before = stockjob::MovementKeyCondition(*first, "<", keyValues);
        if (!rows.Open(QStringLiteral("SELECT SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS N,SUM(CASE WHEN MyType<>? AND %1 "
                                      "THEN 1 ELSE 0 END) AS Others,SUM(CASE WHEN MyType IS NULL OR LineNumber IS NULL "
                                      "THEN 1 ELSE 0 END) AS Unkeyed FROM (%2) t")
                           .arg(before, dayMovements),
                       keyValues + QVariantList{int(MyTypeSale)} + keyValues + dayValues))
            return false;
        const int count = rows.GetFieldValueInt(QStringLiteral("N"));
        const bool onlySold = rows.GetFieldValueInt(QStringLiteral("Others")) == 0 &&
                              rows.GetFieldValueInt(QStringLiteral("Unkeyed")) == 0;
        rows.Close();
        if (count == 0 || !onlySold)
            continue;
        // The last of them, and the row posted for it with how many rows of the day lie up to it.
        if (!rows.Open(QStringLiteral("SELECT %1 FROM (%2) t WHERE %3 ORDER BY MyType DESC,DocNo DESC,LineNumber "
                                      "DESC,RowOrder DESC LIMIT 1")
                           .arg(kMovementColumns, dayMovements, before),
                       dayValues + keyValues) ||
            rows.IsEOF())
            return false;
        const QByteArray digest = stockjob::MovementDigest(rows);
        const stockjob::CMovementKey last{
            rows.GetFieldValueInt(QStringLiteral("MyType")), rows.GetFieldValue(QStringLiteral("DocNo")),
            rows.GetFieldValueInt(QStringLiteral("LineNumber")), rows.value(QStringLiteral("RowOrder")).toLongLong()};
        rows.Close();
        if (!rows.Open(QStringLiteral("SELECT p.RowOrder,p.PeriodNo,p.ItemQty,p.ItemCost,p.ItemAmount,(SELECT COUNT(*) "
                                      "FROM KXStkPostedMove q WHERE q.ItemCode=p.ItemCode AND q.DocDate=p.DocDate AND "
                                      "q.RowOrder<=p.RowOrder) AS UpTo FROM KXStkPostedMove p WHERE p.ItemCode=? AND "
                                      "p.DocDate=? AND p.LineDigest=?"),
                       {item.first, item.second, QString::fromLatin1(digest)}))
            return false;
        if (rows.IsEOF() || rows.GetFieldValueInt(QStringLiteral("UpTo")) != count ||
            rows.GetFieldValueInt(QStringLiteral("PeriodNo")) != rewind.period)
            continue;
        const qint64 rowOrder = rows.value(QStringLiteral("RowOrder")).toLongLong();
        const stockjob::CItemFigures figures{rows.value(QStringLiteral("ItemQty")).toDouble(),
                                             rows.value(QStringLiteral("ItemCost")).toDouble(),
                                             rows.value(QStringLiteral("ItemAmount")).toDouble()};
        // A digest recorded twice on the day tells no place.
        rows.FetchRow();
        if (!rows.IsEOF())
            continue;
        rewind.skippedRows = count;
        rewind.readAfter = last;
        rewind.fromRow = rowOrder + 1;
        rewind.start.figures = figures;
    }
    return true;
}

bool CStockJob::digestSkippedRows(const Rewind& rewind, stockjob::CReplayDigest& posted)
{
    QVariantList values;
    CZRowset rows(&m_db);
    if (!rows.Open(stockjob::MovementQuery(Settings().UseExpCost == 1, {rewind.code}, rewind.day, rewind.day, values) +
                       QStringLiteral(" LIMIT %1").arg(rewind.skippedRows),
                   values))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow())
        posted.Add(rows);
    return true;
}
