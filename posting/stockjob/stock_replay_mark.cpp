/*
 * Digests stock movements and keeps one mark per item in KXStkReplayMark, which tells how far the
 * item has been posted. Movements go through CReplayDigest in posting order; its day, count and
 * hash become the mark given to CReplayMarks::Leave. Read loads the stored marks of a set of
 * items, and Write replaces those of the items given to Leave, so Leave must come before Write.
 * ClearReplayMark drops an item's mark together with its posted moves.
 */
#include "posting/stockjob/stock_replay_mark.h"

#include "platform/db/zoledb.h"
#include "posting/stockjob/stock_posted_moves.h"

namespace stockjob {

namespace {

// Every column of the movement query that decides what posting the row writes.
const char* const kSignatureColumns[] = {"MyType",   "DocNo",     "TaxNo",      "ItemCode",     "DocDate",
                                         "WHCode",   "ShelfCode", "MyQty",      "UnitCode",     "MyAmount",
                                         "RowOrder", "InvoiceNo", "LineNumber", "RefLineNumber"};

// The separators keep neighbouring values apart: "1","23" and "12","3" would otherwise hash alike.
// LineCost is not among the columns, since posting itself may change it and an untouched movement
// would then look changed.
void addSignature(QCryptographicHash& hash, const CZRowset& movement)
{
    for (const char* column : kSignatureColumns) {
        hash.addData(movement.value(QLatin1String(column)).toString().toUtf8());
        hash.addData(QByteArrayView("\x1f", 1));
    }
    hash.addData(QByteArrayView("\x1e", 1));
}

}  // namespace

void CReplayDigest::Add(const CZRowset& movement)
{
    const QDate day = movement.dateValue(QStringLiteral("DocDate"));
    // Relies on rows arriving in date order. Three rows of one day followed by two of the next
    // leave a count of 2 and the hash of those two.
    if (m_count == 0 || day != m_day) {
        m_day = day;
        m_count = 0;
        m_hash.reset();
    }
    addSignature(m_hash, movement);
    ++m_count;
}

QByteArray MovementDigest(const CZRowset& movement)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    addSignature(hash, movement);
    return hash.result().toHex();
}

QByteArray CReplayDigest::Digest() const { return m_hash.result().toHex(); }

bool ClearReplayMark(CZDataSource& db, const QString& itemCode)
{
    // Zero deleted rows is success, as the item may have had no mark; only a negative result is a
    // failure.
    return db.Execute(QStringLiteral("DELETE FROM KXStkReplayMark WHERE ItemCode=?"), {itemCode}) >= 0 &&
           ForgetPostedMoves(db, itemCode);
}

namespace {

// Joins `count` copies of `one` with commas: 3 and "?" give "?,?,?".
QString marks(qsizetype count, const QString& one)
{
    QStringList all;
    for (qsizetype i = 0; i < count; ++i)
        all << one;
    return all.join(QLatin1Char(','));
}

}  // namespace

bool CReplayMarks::Read(CZDataSource& db, const QStringList& itemCodes)
{
    m_read.clear();
    m_left.clear();
    if (itemCodes.isEmpty())
        return true;
    QVariantList values;
    for (const QString& item : itemCodes)
        values << item;
    CZRowset rows(&db);
    if (!rows.Open(QStringLiteral("SELECT ItemCode,AnchorPeriod,LastDate,LineCount,Digest,KeepsLots FROM KXStkReplayMark "
                                  "WHERE ItemCode IN (%1)")
                       .arg(marks(itemCodes.size(), QStringLiteral("?"))),
                   values))
        return false;
    for (; !rows.IsEOF(); rows.FetchRow()) {
        CReplayMark mark;
        mark.anchorPeriod = rows.GetFieldValueInt(QStringLiteral("AnchorPeriod"));
        mark.lastDate = rows.dateValue(QStringLiteral("LastDate"));
        mark.lineCount = rows.GetFieldValueInt(QStringLiteral("LineCount"));
        mark.digest = rows.GetFieldValue(QStringLiteral("Digest")).toLatin1();
        mark.keepsLots = rows.GetFieldValueInt(QStringLiteral("KeepsLots")) == 1;
        // Stored in upper case because Of looks the code up that way, whatever case the caller
        // uses.
        m_read.insert(rows.GetFieldValue(QStringLiteral("ItemCode")).toUpper(), mark);
    }
    return true;
}

void CReplayMarks::Leave(const QString& itemCode, int anchorPeriod, const QDate& anchorStart,
                         const CReplayDigest& digest, bool keepsLots)
{
    CReplayMark mark;
    if (digest.Count() > 0)
        mark = {anchorPeriod, digest.Day(), digest.Count(), digest.Digest(), keepsLots};
    else if (anchorStart.isValid())
        mark = {anchorPeriod, anchorStart, 0, digest.Digest(), keepsLots};
    // An unset mark is kept as well: Write then deletes the item's old mark and puts none in its
    // place.
    m_left.insert(itemCode, mark);
}

bool CReplayMarks::Write(CZDataSource& db) const
{
    if (m_left.isEmpty())
        return true;
    QVariantList items;
    QVariantList values;
    qsizetype rows = 0;
    for (auto it = m_left.cbegin(); it != m_left.cend(); ++it) {
        items << it.key();
        if (!it.value().IsSet())
            continue;
        // The values follow the column order of the INSERT below, where ItemCode comes fifth.
        values << it.value().anchorPeriod << it.value().lastDate << it.value().lineCount
               << QString::fromLatin1(it.value().digest) << it.key() << (it.value().keepsLots ? 1 : 0);
        ++rows;
    }
    if (db.Execute(QStringLiteral("DELETE FROM KXStkReplayMark WHERE ItemCode IN (%1)")
                       .arg(marks(items.size(), QStringLiteral("?"))),
                   items) < 0)
        return false;
    // A count other than the number of marks to write is a failure.
    return rows == 0 ||
           db.Execute(QStringLiteral("INSERT INTO KXStkReplayMark (AnchorPeriod,LastDate,LineCount,Digest,ItemCode,"
                                     "KeepsLots) VALUES %1")
                          .arg(marks(rows, QStringLiteral("(?,?,?,?,?,?)"))),
                      values) == rows;
}

}  // namespace stockjob
