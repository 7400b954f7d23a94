/*
 * Locks sales, returns and customers through one ordered SELECT, so the callers differ only in
 * table, key and condition.
 */
#include "posting/stockjob/sale_locks.h"

#include "platform/db/zoledb.h"

namespace {

bool lockInOrder(CZDataSource& db, const char* table, const char* key, const QString& condition,
                 const QVariantList& values, QSet<QString>* locked = nullptr)
{
    // Other engines report success without a query and leave the set as it was, so an empty set
    // does not prove that no sale matched.
    if (db.engine() != DbEngine::PostgreSQL)
        return true;
    CZRowset rows(&db);
    // The condition goes into the text as it stands, so outside input belongs in the bound values.
    if (!rows.Open(QStringLiteral("SELECT %2 FROM %1 WHERE %3 ORDER BY %2 FOR UPDATE")
                       .arg(QLatin1String(table), QLatin1String(key), condition),
                   values))
        return false;
    // Rows are read only when a set is given. Numbers are stored upper-cased, "inv-1" as "INV-1",
    // so look-ups must be too.
    for (; locked && !rows.IsEOF(); rows.FetchRow())
        locked->insert(rows.GetFieldValue(QLatin1String(key)).toUpper());
    return true;
}

}  // namespace

bool LockSalesWhere(CZDataSource& db, const QString& condition, const QVariantList& values, QSet<QString>* locked)
{
    return lockInOrder(db, "KXArInvoice", "DocNo", condition, values, locked);
}

bool LockReturnsWhere(CZDataSource& db, const QString& condition, const QVariantList& values)
{
    return lockInOrder(db, "KXCreditNote", "DocNo", condition, values);
}

bool LockCustomersWhere(CZDataSource& db, const QString& condition, const QVariantList& values)
{
    return lockInOrder(db, "KXAr", "Code", condition, values);
}

bool LockReturnAndItsSale(CZDataSource& db, const QString& noteDocNo)
{
    // The && keeps sale before note, and a failed sale lock skips the note. The sale is found
    // through the link table or the note's lines, hence the number bound twice.
    return LockSalesWhere(db,
                          QStringLiteral("DocNo IN (SELECT InvoiceNo FROM KXInvCreditNote WHERE CreditNoteNo = ?)"
                                         " OR DocNo IN (SELECT InvoiceNo FROM KXCreditNoteSub WHERE DocNo = ?)"),
                          {noteDocNo, noteDocNo}) &&
           LockReturnsWhere(db, QStringLiteral("DocNo = ?"), {noteDocNo});
}
