#pragma once
// The rows of a till voucher as "account debit/credit", without the cost rows, for the
// posting tests that compare whole vouchers.

#include <QStringList>

#include "platform/db/zoledb.h"

inline QStringList TillVoucherRows(CZDataSource& db, const QString& docNo)
{
    QStringList list;
    CZRowset rows(&db);
    rows.Open(
        "SELECT AccountCode, Debit, Credit FROM KXTransSub WHERE DocNo = ? AND Source = -1 "
        "AND AccountCode NOT IN ('5101', '1201') ORDER BY LineNumber",
        {docNo});
    for (; !rows.IsEOF(); rows.FetchRow())
        list << QStringLiteral("%1 %2/%3")
                    .arg(rows.GetFieldValue(1), rows.GetFieldValueDoubleSTR(2, 2), rows.GetFieldValueDoubleSTR(3, 2));
    return list;
}
