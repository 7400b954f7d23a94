#include "posting/stockjob/stock_replay_mark.h"

#include "platform/db/zoledb.h"

namespace stockjob {

namespace {

// Every column of the movement query that decides what posting the row writes.
const char* const kSignatureColumns[] = {"MyType",   "DocNo",     "TaxNo",      "ItemCode",     "DocDate",
                                         "WHCode",   "ShelfCode", "MyQty",      "UnitCode",     "MyAmount",
                                         "RowOrder", "InvoiceNo", "LineNumber", "RefLineNumber"};

}  // namespace

void CReplayDigest::Add(const CZRowset& movement)
{
    const QDate day = movement.dateValue(QStringLiteral("DocDate"));
    if (m_count == 0 || day != m_day) {
        m_day = day;
        m_count = 0;
        m_hash.reset();
    }
    for (const char* column : kSignatureColumns) {
        m_hash.addData(movement.value(QLatin1String(column)).toString().toUtf8());
        m_hash.addData(QByteArrayView("\x1f", 1));
    }
    m_hash.addData(QByteArrayView("\x1e", 1));
    ++m_count;
}

QByteArray CReplayDigest::Digest() const { return m_hash.result().toHex(); }

bool ReadReplayMark(CZDataSource& db, const QString& itemCode, CReplayMark* mark)
{
    *mark = {};
    CZRowset row(&db);
    if (!row.Open(QStringLiteral("SELECT AnchorPeriod,LastDate,LineCount,Digest FROM KXStkReplayMark WHERE ItemCode=?"),
                  {itemCode}))
        return false;
    if (!row.IsEOF()) {
        mark->anchorPeriod = row.GetFieldValueInt(QStringLiteral("AnchorPeriod"));
        mark->lastDate = row.dateValue(QStringLiteral("LastDate"));
        mark->lineCount = row.GetFieldValueInt(QStringLiteral("LineCount"));
        mark->digest = row.GetFieldValue(QStringLiteral("Digest")).toLatin1();
    }
    return true;
}

bool WriteReplayMark(CZDataSource& db, const QString& itemCode, int anchorPeriod, const CReplayDigest& digest)
{
    if (digest.Count() == 0)
        return ClearReplayMark(db, itemCode);
    const QVariantList values = {anchorPeriod, digest.Day(), digest.Count(), QString::fromLatin1(digest.Digest()),
                                 itemCode};
    const int updated = db.Execute(QStringLiteral("UPDATE KXStkReplayMark SET AnchorPeriod=?,LastDate=?,LineCount=?,"
                                                  "Digest=? WHERE ItemCode=?"),
                                   values);
    if (updated != 0)
        return updated == 1;
    return db.Execute(QStringLiteral("INSERT INTO KXStkReplayMark (AnchorPeriod,LastDate,LineCount,Digest,ItemCode) "
                                     "VALUES (?,?,?,?,?)"),
                      values) == 1;
}

bool ClearReplayMark(CZDataSource& db, const QString& itemCode)
{
    return db.Execute(QStringLiteral("DELETE FROM KXStkReplayMark WHERE ItemCode=?"), {itemCode}) >= 0;
}

}  // namespace stockjob
