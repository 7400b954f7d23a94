// Statements of the SQL query view that would read passwords, however they are spelled,
// beside statements on the same table that name only what they read.

#include <gtest/gtest.h>

#include "masters/core/password_statement.h"

namespace {

TEST(PasswordStatement, RefusesEveryWayToReadAPasswordAndPassesNamedColumns)
{
    const struct {
        const char* statement;
        const char* found;  // "" when the statement may run
    } cases[] = {
        {"SELECT Code, Name, userid FROM KXSale ORDER BY Code", ""},
        {"SELECT COUNT(*) FROM KXSale", ""},
        {"select s.code, s.name from public.kxsale as s where s.code = 'K01'", ""},
        {"SELECT Code FROM (SELECT Code FROM KXSale) t", ""},
        {"SELECT Code,\n userid\n FROM KXSale\n -- the first sale first\n ORDER BY Code", ""},
        {"SELECT * FROM KXArInvoice", ""},  // no password there
        {"SELECT PWord FROM KXSale", "pword"},
        {"SELECT \"cpword\" AS x FROM \"KXSale\"", "cpword"},
        {"SELECT [PWORD] FROM kxsale", "pword"},
        {"SELECT Code FROM KXSale WHERE PWord LIKE 'p%'", "pword"},
        {"SELECT 1 --\r, PWord FROM KXSale", "pword"},  // a comment the server ends elsewhere
        {"SELECT * FROM KXSale", "*"},
        {"SELECT k.* FROM KXSale k", "*"},
        {"SELECT x.code FROM (SELECT * FROM KXSale) x", "*"},
        {"SELECT row_to_json(k) FROM KXSale k", "k"},
        {"SELECT s::text FROM KXSale AS s", "s"},
        {"SELECT KXSale FROM KXSale", "kxsale"},
        {"WITH s AS (TABLE KXSale) SELECT 1", "kxsale"},
        {"SELECT c FROM KXSale t(a, b, c)", "t("},
        {"SELECT rolpassword FROM pg_authid", "rolpassword"},
        {"SELECT * FROM pg_shadow", "pg_shadow"},
        {"SELECT query_to_xml('select * from kx' || 'sale', true, false, '')", "query_to_xml"},
        {"SELECT database_to_xml(true, false, '')", "database_to_xml"},
        {"SELECT U&\"\\0070word\" FROM KXSale", "U&\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasswordHolderNamedIn(QString::fromUtf8(c.statement)), QString::fromUtf8(c.found)) << c.statement;
}

}  // namespace
