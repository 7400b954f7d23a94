/*
 * Lists the hash columns as lower-case table and column pairs.
 */
#include "password_columns.h"

QList<ProtectedColumn> SalePasswordColumns()
{
    return {{QStringLiteral("kxsale"), QStringLiteral("pword")}, {QStringLiteral("kxsale"), QStringLiteral("cpword")}};
}
