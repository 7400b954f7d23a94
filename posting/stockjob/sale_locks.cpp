#include "posting/stockjob/sale_locks.h"

#include "platform/db/zoledb.h"

namespace {

bool lockInOrder(CZDataSource& db, const char* table, const QString& condition, const QVariantList& values,
                 QSet<QString>* locked = nullptr)
{
    if (db.engine() != DbEngine::PostgreSQL)
        return true;
    CZRowset rows(&db);
    if (!rows.Open(
            QStringLiteral("SELECT DocNo FROM %1 WHERE %2 ORDER BY DocNo FOR UPDATE").arg(QLatin1String(table), condition),
            values))
        return false;
    for (; locked && !rows.IsEOF(); rows.FetchRow())
        locked->insert(rows.GetFieldValue(QStringLiteral("DocNo")).toUpper());
    return true;
}

}  // namespace

bool LockSalesWhere(CZDataSource& db, const QString& condition, const QVariantList& values, QSet<QString>* locked)
{
    return lockInOrder(db, "KXArInvoice", condition, values, locked);
}

bool LockReturnsWhere(CZDataSource& db, const QString& condition, const QVariantList& values)
{
    return lockInOrder(db, "KXCreditNote", condition, values);
}

bool LockReturnAndItsSale(CZDataSource& db, const QString& noteDocNo)
{
    return LockSalesWhere(db,
                          QStringLiteral("DocNo IN (SELECT InvoiceNo FROM KXInvCreditNote WHERE CreditNoteNo = ?)"
                                         " OR DocNo IN (SELECT InvoiceNo FROM KXCreditNoteSub WHERE DocNo = ?)"),
                          {noteDocNo, noteDocNo}) &&
           LockReturnsWhere(db, QStringLiteral("DocNo = ?"), {noteDocNo});
}
