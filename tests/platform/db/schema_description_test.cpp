// Reading the schema description: the shipped company schema, and the faults a hand
// edit of the file can bring in.

#include <gtest/gtest.h>

#include "platform/db/schema_description.h"

namespace {

TEST(SchemaDescription, ReadsEveryPartOfALine)
{
    const QString text =
        "VERSION 3\n"
        "# a comment\n"
        "TABLE Shop  # trailing comment\n"
        "COL RowOrder AUTO\n"
        "COL Code TEXT(20) NOTNULL NOCASE\n"
        "COL Title TEXT DEFAULT 'it''s # not a comment'\n"
        "COL Rate DOUBLE NOTNULL DEFAULT -1.5\n"
        "COL Opened DATE\n"
        "UNIQUE code\n"
        "INDEX Code,Rate\n"
        "INDEX Code WHERE Rate > 0 OR Rate IS NULL  # the rows still to be looked at\n"
        "SINGLEROW\n";
    SchemaDescription d;
    QString error;
    ASSERT_TRUE(ParseSchemaDescription(text, d, &error)) << error.toStdString();
    EXPECT_EQ(d.version, 3);
    const SchemaTable* shop = d.table("SHOP");
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->singleRow);
    ASSERT_EQ(shop->columns.size(), 5u);
    EXPECT_EQ(shop->autoColumn(), &shop->columns[0]);

    const SchemaColumn* code = shop->column("code");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->kind, SchemaColumnKind::Text);
    EXPECT_EQ(code->length, 20);
    EXPECT_TRUE(code->notNull && code->noCase);
    EXPECT_EQ(shop->column("Title")->defaultValue, "'it''s # not a comment'");
    EXPECT_EQ(shop->column("Rate")->defaultValue, "-1.5");
    EXPECT_EQ(shop->column("Opened")->kind, SchemaColumnKind::Date);

    ASSERT_EQ(shop->indexes.size(), 3u);
    EXPECT_TRUE(shop->indexes[0].unique);
    EXPECT_EQ(shop->indexes[0].columns, QStringList{"Code"});  // spelled as the column
    EXPECT_EQ(shop->indexes[1].columns, (QStringList{"Code", "Rate"}));
    EXPECT_EQ(SchemaIndexName(*shop, shop->indexes[1]), "ix_shop_code_rate");
    EXPECT_TRUE(shop->indexes[1].where.isEmpty());

    // A partial index: its condition kept, its name telling it from the whole one, and a
    // changed condition giving a new name.
    SchemaIndex partial = shop->indexes[2];
    EXPECT_EQ(partial.where, "Rate > 0 OR Rate IS NULL");
    const QString name = SchemaIndexName(*shop, partial);
    EXPECT_TRUE(name.startsWith("ix_shop_code_w")) << name.toStdString();
    partial.where = "Rate > 1";
    EXPECT_NE(SchemaIndexName(*shop, partial), name);
}

TEST(SchemaDescription, RefusesFaultsWithTheirLine)
{
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"TABLE T\nCOL A TEXT\n", 3},                                  // no VERSION
        {"VERSION 1\nCOL A TEXT\n", 2},                                // column outside a table
        {"VERSION 1\nTABLE T\nCOL A BLOB\n", 3},                       // unknown type
        {"VERSION 1\nTABLE T\nCOL A TEXT\nCOL a INTEGER\n", 4},        // duplicate column
        {"VERSION 1\nTABLE T\nCOL A TEXT\nTABLE t\nCOL B TEXT\n", 4},  // duplicate table
        {"VERSION 1\nTABLE T\nTABLE U\nCOL A TEXT\n", 3},              // table without columns
        {"VERSION 1\nTABLE T\nCOL A TEXT\nINDEX A,B\n", 4},            // key on unknown column
        {"VERSION 1\nTABLE T\nCOL A INTEGER NOCASE\n", 3},             // NOCASE on a number
        {"VERSION 1\nTABLE T\nCOL A INTEGER DEFAULT 1;DROP\n", 3},     // default not a literal
        {"VERSION 1\nTABLE T\nCOL A TEXT DEFAULT 'open\n", 3},         // quote left open
        {"VERSION 1\nTABLE T\nCOL A AUTO\nCOL B AUTO\n", 4},           // two row numbers
        {"VERSION 1\nTABLE T-1\nCOL A TEXT\n", 2},                     // name needing quotes
        {"VERSION 1\nTABLE T\nCOL A TEXT\nUNIQUE A, B\n", 4},          // blank inside a key
        {"VERSION 1\nTABLE T\nCOL A TEXT\nINDEX A WHERE\n", 4},        // a condition left out
    };
    for (const Case& c : cases) {
        SchemaDescription d;
        QString error;
        EXPECT_FALSE(ParseSchemaDescription(c.text, d, &error)) << c.text;
        EXPECT_TRUE(error.startsWith(QString("line %1:").arg(c.line))) << c.text << " -> " << error.toStdString();
        EXPECT_TRUE(d.tables.empty());
    }
}

TEST(SchemaDescription, CompanySchemaIsShippedWhole)
{
    const SchemaDescription& company = CompanySchema();
    ASSERT_GT(company.version, 0) << "the resource :/schema/company.schema did not load";
    // Every table the programs name, and every column they read or write, plus the row
    // numbers of the tables read back in saved order.
    EXPECT_EQ(company.tables.size(), 147u);
    size_t columns = 0;
    for (const SchemaTable& t : company.tables)
        columns += t.columns.size();
    EXPECT_EQ(columns, 1784u);

    // Names the other programs spell oddly are kept as they are.
    EXPECT_NE(company.table("KXArInvoice")->column("CofirmNo"), nullptr);
    EXPECT_NE(company.table("KXArInvoice")->column("CoupongAmount"), nullptr);
    EXPECT_NE(company.table("TRMCashierShift")->column("CEDITINTILL"), nullptr);
    EXPECT_NE(company.table("KXSysTRDocG")->column("GoupCode"), nullptr);
    EXPECT_TRUE(company.table("KXConfigurations")->singleRow);
    EXPECT_TRUE(company.table("TRmConfig")->singleRow);
}

}  // namespace
