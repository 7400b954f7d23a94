// The masters' one grid save on the sample company: one item's rows or a whole table
// replaced by the lines in grid order, columns the form does not own kept from the stored
// line of the same key, the user-log row beside them, and a failure at any write leaving
// every table as it was with the database's error.

#include <gtest/gtest.h>

#include "framework/core/app_context.h"
#include "masters/core/grid_save.h"
#include "platform/db/make_sql_script.h"
#include "support/sample_company_fixture.h"

namespace {

class GridSaveTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        app.UserCode = QStringLiteral("SA");
        app.companyConfig.LogBookUse = 1;
    }

    // The rows of the query, their columns joined by "|", in the query's order.
    QStringList rows(const QString& sql, const QVariantList& values = {})
    {
        return testdb::queryRows(app.MainDataSource, sql, values);
    }

    QStringList priceRows(const char* item)
    {
        return rows(
            "SELECT BarCode, UnitCode, FromQty, ToQty, SalePrice1, LineNumber, Remark FROM TRMPriceList"
            " WHERE ItemCode = ? ORDER BY RowOrder",
            {item});
    }

    int logRows() { return rows("SELECT RowOrder FROM KXUserLogBook WHERE MenuID = 10118").size(); }

    // P01001's price list, its lines given in an order of the test's choosing.
    static CGridRows itemPrices(const QList<QStringList>& lines)
    {
        CGridRows grid;
        grid.Table = QStringLiteral("TRMPriceList");
        grid.ScopeColumn = QStringLiteral("ItemCode");
        grid.ScopeValue = QStringLiteral("p01001");
        grid.Fields = {{"BarCode", kFieldText},
                       {"UnitCode", kFieldText},
                       {"FromQty", kFieldNumber},
                       {"ToQty", kFieldNumber},
                       {"SalePrice1", kFieldNumber}};
        grid.Lines = lines;
        grid.KeyColumns = {"BarCode", "UnitCode", "FromQty", "ToQty"};
        grid.CarriedColumns = {"LineNumber", "Remark"};
        return grid;
    }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
};

TEST_P(GridSaveTest, ItemRowsReplacedInGridOrderKeepingWhatTheFormDoesNotOwn)
{
    ASSERT_EQ(app.MainDataSource.Execute("UPDATE TRMPriceList SET Remark = 'kept' WHERE ItemCode = 'P01001'"
                                         " AND FromQty = 12"),
              1);
    const QStringList otherItem = priceRows("P01002");
    ASSERT_FALSE(otherItem.isEmpty());
    const int logsBefore = logRows();

    // The stored second range comes first now, typed "12" where "12.00" is stored and its
    // barcode in small letters; a new line takes the table's defaults.
    QString error;
    ASSERT_TRUE(SaveMasterGrids(app.MainDataSource,
                                {itemPrices({{"8851037000011", "btl", "12", "99,999", "6.4"},
                                             {"8851037000011", "BTL", "0.00", "11", "7.1"},
                                             {"", "PAK", "1", "5", "80"}})},
                                {}, {"Prices", 10118}, &error))
        << error.toStdString();
    EXPECT_EQ(priceRows("P01001"), (QStringList{"8851037000011|btl|12.00|99999.00|6.40|1|kept",
                                                "8851037000011|BTL||11.00|7.10|0|", "|PAK|1.00|5.00|80.00|0|"}));
    EXPECT_EQ(priceRows("P01002"), otherItem);
    EXPECT_EQ(logRows(), logsBefore + 1);
}

TEST_P(GridSaveTest, WholeTableReplacedAndNamesOutsideTheSchemaRefused)
{
    CGridRows groups;
    groups.Table = QStringLiteral("TRMPromoGroup");
    groups.Fields = {{"Code", kFieldText}, {"StartItemGroup", kFieldText}, {"FromQty", kFieldNumber}};
    groups.Lines = {{"G2", "01", "3"}, {"G1", "02", "0"}};
    QString error;
    ASSERT_TRUE(SaveMasterGrids(app.MainDataSource, {groups}, {}, {"Groups", 10009}, &error)) << error.toStdString();
    EXPECT_EQ(rows("SELECT Code, StartItemGroup FROM TRMPromoGroup ORDER BY RowOrder"),
              (QStringList{"G2|01", "G1|02"}));

    groups.Fields[1].Column = QStringLiteral("StartItemGroup = 1; DROP TABLE KXItem --");
    EXPECT_FALSE(SaveMasterGrids(app.MainDataSource, {groups}, {}, {"Groups", 10009}, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(rows("SELECT Code FROM TRMPromoGroup ORDER BY RowOrder"), (QStringList{"G2", "G1"}));
}

TEST_P(GridSaveTest, FailureAtAnyWriteLeavesEveryTableAsItWas)
{
    const QStringList prices = priceRows("P01001");
    const QStringList item = rows("SELECT PromoMember FROM KXItem WHERE Code = 'P01001'");
    const int logs = logRows();
    const GridSaveWrites flag = [](CZDataSource& source, QString*) {
        return source.Execute("UPDATE KXItem SET PromoMember = 1 WHERE Code = 'P01001'") == 1;
    };
    const CGridRows grid = itemPrices({{"", "BTL", "1", "2", "3"}, {"", "PAK", "1", "2", "30"}});
    int writes = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        app.MainDataSource.FailNthChange(n);
        QString error;
        const bool saved = SaveMasterGrids(app.MainDataSource, {grid}, flag, {"Prices", 10118}, &error);
        if (!app.MainDataSource.ChangeFailureMet()) {
            EXPECT_TRUE(saved) << error.toStdString();
            app.MainDataSource.FailNthChange(0);
            break;
        }
        ++writes;
        EXPECT_FALSE(saved);
        EXPECT_TRUE(error.contains("injected")) << error.toStdString();
        EXPECT_EQ(priceRows("P01001"), prices);
        EXPECT_EQ(rows("SELECT PromoMember FROM KXItem WHERE Code = 'P01001'"), item);
        EXPECT_EQ(logRows(), logs);
    }
    EXPECT_EQ(writes, 5);  // delete, two inserts, the flag, the log row
    EXPECT_EQ(logRows(), logs + 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, GridSaveTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
