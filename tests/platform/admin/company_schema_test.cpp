// The company schema as the engines hold it: every described table, column and key read
// back from the catalog, and the rules the programs rely on (case, defaults, keys).

#include <gtest/gtest.h>

#include "catalog_probe.h"
#include "platform/admin/company_schema.h"
#include "platform/db/schema_description.h"
#include "support/company_fixture.h"

namespace {

class CompanySchemaTest : public ::testing::TestWithParam<DbEngine> {
protected:
    // Gives the first column of the first row as an integer, so it serves for COUNT(*) and for a
    // single stored number alike. A query that fails is reported with the engine's message, but
    // the test goes on.
    int count(CZDataSource& db, const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&db);
        EXPECT_TRUE(rows.Open(sql, values)) << db.lastError().toStdString();
        return rows.GetFieldValueInt(1);
    }
};

// The type each kind of column must have in the catalog.
QString expectedType(SchemaColumnKind kind, bool noCase, DbEngine engine)
{
    // The expected names are those the probe returns, in lower case. On SQLite a column that
    // ignores case is still "text", as its collation is not part of the type; on PostgreSQL the
    // type itself is another one, citext.
    const bool pg = engine == DbEngine::PostgreSQL;
    switch (kind) {
    case SchemaColumnKind::Auto:
    case SchemaColumnKind::Integer:
    case SchemaColumnKind::Flag:
        return "integer";
    case SchemaColumnKind::Text:
        return pg && noCase ? "citext" : "text";
    case SchemaColumnKind::Double:
        return pg ? "double precision" : "real";
    // The fixed precision exists on PostgreSQL alone; on SQLite an amount has the same type as a
    // double.
    case SchemaColumnKind::Amount:
        return pg ? "numeric(18,4)" : "real";
    case SchemaColumnKind::Date:
        return "date";
    case SchemaColumnKind::Timestamp:
        return pg ? "timestamp without time zone" : "timestamp";
    }
    return {};
}

// Compares the description with the catalog in both directions. The loops prove that each
// described column and index is there as described, and the equal counts prove that the engine
// holds none beyond them.
TEST_P(CompanySchemaTest, CatalogHoldsEveryDescribedTableColumnAndKey)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    const SchemaDescription& schema = CompanySchema();
    EXPECT_EQ(StoredSchemaVersion(db), schema.version);

    for (const SchemaTable& table : schema.tables) {
        SCOPED_TRACE(table.name.toStdString());
        const auto columns = ProbeColumns(db, table.name);
        EXPECT_EQ(columns.size(), qsizetype(table.columns.size()));
        for (const SchemaColumn& column : table.columns) {
            SCOPED_TRACE(column.name.toStdString());
            const auto found = columns.find(column.name.toLower());
            // Must stop the test, since the iterator is read on the next lines and the end of the
            // map has no value.
            ASSERT_NE(found, columns.end());
            EXPECT_EQ(found->type, expectedType(column.kind, column.noCase, GetParam()));
            EXPECT_EQ(found->noCase, column.noCase);
            EXPECT_EQ(found->rowKey, column.kind == SchemaColumnKind::Auto);
            // The row key is left out here because the engines report it differently: an identity
            // column is NOT NULL in PostgreSQL, while SQLite shows the flag only where it was
            // written out.
            if (column.kind != SchemaColumnKind::Auto) {
                EXPECT_EQ(found->notNull, column.notNull);
                EXPECT_EQ(found->hasDefault, !column.defaultValue.isEmpty());
            }
        }
        const auto indexes = ProbeIndexes(db, table.name);
        // A table limited to one row carries one more index than its description lists, the one
        // that enforces the limit.
        EXPECT_EQ(indexes.size(), qsizetype(table.indexes.size()) + (table.singleRow ? 1 : 0));
        for (const SchemaIndex& index : table.indexes) {
            // The probe's keys are in lower case, so the name made from the description must be
            // too.
            const auto found = indexes.find(SchemaIndexName(table, index));
            ASSERT_NE(found, indexes.end()) << index.columns.join(",").toStdString();
            EXPECT_EQ(found->unique, index.unique);
            // Joined into one text so that the order of the key columns is compared as well:
            // "docno,docdate" is not "docdate,docno".
            EXPECT_EQ(found->columns.join(","), index.columns.join(",").toLower());
            EXPECT_EQ(found->partial, !index.where.isEmpty()) << SchemaIndexName(table, index).toStdString();
        }
    }
}

// The same statements must give the same answers on both engines, through a NOCASE collation on
// one and citext on the other. Equality, LIKE, a literal in the statement and the unique key are
// each tried.
TEST_P(CompanySchemaTest, CodesCompareWithoutRegardToCase)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    ASSERT_TRUE(testdb::insertRows(db, "KXItem", {{{"Code", "ABC"}, {"Name1", "Rice"}}}));
    ASSERT_TRUE(testdb::insertRows(db, "KXSysTRFormat", {{{"TransKey", "ItemTransConfig"}}}));

    // Table and column are written in small letters too, as neither engine minds the case of an
    // unquoted name.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM kxitem WHERE code = ?", {"abc"}), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM KXItem WHERE Code LIKE ?", {"ab%"}), 1);
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM KXSysTRFormat WHERE TransKey = 'ITEMTRANSCONFIG'"), 1);
    // A name column keeps its case: only code and key columns ignore it.
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM KXItem WHERE Name1 = ?", {"RICE"}), 0);
    // The unique key ignores case too: "abc" is the same item code.
    EXPECT_FALSE(testdb::insertRows(db, "KXItem", {{{"Code", "abc"}}}));
}

// Each row is stored with little more than its key, so the values read back can come only from the
// schema's defaults.
TEST_P(CompanySchemaTest, ColumnsLeftOutByWritersTakeTheirDefaults)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    const QDate day(2024, 3, 5);
    ASSERT_TRUE(testdb::insertRows(db, "KXArInvoice", {{{"DocNo", "T1"}, {"DocDate", day}}}));
    ASSERT_TRUE(testdb::insertRows(db, "KXARInvoiceSub", {{{"DocNo", "T1"}, {"DocDate", day}, {"ItemCode", "A"}}}));
    ASSERT_TRUE(testdb::insertRows(db, "KXCreditNoteSub", {{{"DocNo", "C1"}}}));
    ASSERT_TRUE(testdb::insertRows(db, "KXAr", {{{"Code", "M1"}}}));
    ASSERT_TRUE(testdb::insertRows(db, "TRMCashierShift", {{{"DocNo", "S1"}}}));

    // The defaults are compared as doubles, so that flags, counters and amounts fit one table. Not
    // all are zero: ExchangeRate starts at 1 and MyType differs between the two line tables, 4 and
    // 5.
    struct Case {
        const char* sql;
        double expected;
    };
    const Case cases[] = {
        {"SELECT SumMarkCount1 FROM KXArInvoice", 0},    {"SELECT SumCreditAmount FROM KXArInvoice", 0},
        {"SELECT IsCancel FROM KXArInvoice", 0},         {"SELECT PosStatus FROM KXArInvoice", 0},
        {"SELECT ExchangeRate FROM KXArInvoice", 1},     {"SELECT MyType FROM KXARInvoiceSub", 4},
        {"SELECT TransState FROM KXARInvoiceSub", 0},    {"SELECT MyType FROM KXCreditNoteSub", 5},
        {"SELECT StockProcess FROM KXCreditNoteSub", 0}, {"SELECT SumOfMark1 FROM KXAr", 0},
        {"SELECT CashInTill FROM TRMCashierShift", 0},
    };
    for (const Case& c : cases) {
        CZRowset rows(&db);
        ASSERT_TRUE(rows.Open(c.sql)) << c.sql;
        // Needed beside the comparison below, because a NULL converts to 0 and would pass for a
        // default of zero.
        EXPECT_FALSE(rows.value(0).isNull()) << c.sql;
        EXPECT_EQ(rows.value(0).toDouble(), c.expected) << c.sql;
    }
    // Counters are added to in place; a NULL would stay NULL.
    ASSERT_EQ(db.Execute("UPDATE KXAr SET SumOfMark1 = SumOfMark1 + ?, SumOfAmount1 = SumOfAmount1 + ?", {5, 12.5}), 1);
    // Starting from the default 0, adding 5 gives 5.
    EXPECT_EQ(count(db, "SELECT SumOfMark1 FROM KXAr"), 5);
}

TEST_P(CompanySchemaTest, SecondBillWithTheSameNumberIsRefused)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    const QDate day(2024, 3, 5);
    ASSERT_TRUE(testdb::insertRows(db, "KXArInvoice", {{{"DocNo", "T2670116-0043"}, {"DocDate", day}}}));
    // The first repeat is exact. The next differs only in a small "t", so it is refused only if
    // the key ignores case. The date is the same each time, so the test says nothing of one number
    // on two days.
    EXPECT_FALSE(testdb::insertRows(db, "KXArInvoice", {{{"DocNo", "T2670116-0043"}, {"DocDate", day}}}));
    EXPECT_FALSE(testdb::insertRows(db, "KXArInvoice", {{{"DocNo", "t2670116-0043"}, {"DocDate", day}}}));
    EXPECT_EQ(count(db, "SELECT COUNT(*) FROM KXArInvoice"), 1);
}

TEST_P(CompanySchemaTest, ConfigurationTablesHoldOneRow)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    // Each table comes with one of its columns, to have something to write.
    const std::pair<const char*, const char*> tables[] = {{"KXConfigurations", "BillDiscount"},
                                                          {"TRmConfig", "BillDisc"}};
    for (const auto& [table, column] : tables) {
        SCOPED_TRACE(table);
        // Names cannot be bound as values, so they are put into the statement; the value itself
        // stays bound.
        const QString insert = QString("INSERT INTO %1 (%2) VALUES (?)").arg(table, column);
        ASSERT_EQ(db.Execute(insert, {0}), 1) << db.lastError().toStdString();
        // The second row has another value than the first, 1 against 0, so the refusal is due to
        // its being a second row and not to a repeated value. Execute tells a failure by a
        // negative number, whereas 0 would mean no row was touched.
        EXPECT_LT(db.Execute(insert, {1}), 0);
        // Writers update without a condition: the one row.
        EXPECT_EQ(db.Execute(QString("UPDATE %1 SET %2 = 1").arg(table, column)), 1);
        EXPECT_EQ(count(db, QString("SELECT COUNT(*) FROM %1").arg(table)), 1);
    }
}

}  // namespace

// Runs each test once for each engine the fixture lists, with the engine's name in the test's
// name.
INSTANTIATE_TEST_SUITE_P(Engines, CompanySchemaTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });
