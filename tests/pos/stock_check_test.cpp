// The stock check of a sale line on the sample company: packings converted to stock
// units, the shelf rules of checkstocklevel, the rounding of a small shortfall, and codes
// that hold SQL quotes or message placeholders.

#include "pos/core/stock_check.h"

#include "sale_fixture.h"
#include "support/key_texts.h"

namespace {

class StockCheckTest : public SaleTest {
protected:
    void SetUp() override
    {
        SaleTest::SetUp();
        if (IsSkipped())
            return;
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app->texts, {"CHECK_STOCK_NOT_SET_SHELFCODE", "NOT_MATCH_WH_AND_SHELF [%s] [%s] [%s]"}));
        // P01001 (sold in packings, UnitType 1): 243 on shelf S01 of WH1, 264 in WH2.
        // P01003 (UnitType 0) keeps 5 on S01 of WH1.
        execute("UPDATE KXStklocation SET qty = 5 WHERE ItemCode = 'P01003'");
    }

    void execute(const QString& sql, const QVariantList& values = {})
    {
        ASSERT_GE(app->MainDataSource.Execute(sql, values), 0) << sql.toStdString();
    }

    struct Case {
        const char* name;
        int level;  // checkstocklevel
        const char* item;
        const char* shelf;
        const char* unit;
        double quantity;
        bool passes;
        const char* message;  // the box shown, empty for none
    };

    void expectCases(std::initializer_list<Case> cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            till().checkstocklevel = c.level;
            messages.clear();
            EXPECT_EQ(CheckStockForSale(c.item, "WH1", QString::fromUtf8(c.shelf), c.unit, c.quantity), c.passes);
            EXPECT_EQ(messages.join(" / ").toStdString(), c.message);
        }
    }
};

TEST_P(StockCheckTest, QuantitiesAgainstTheWarehouse)
{
    execute("INSERT INTO KXStklocation (ItemCode, WHCode, ShelfCode, qty) VALUES ('P01001', 'WH1', 'S02', 7)");
    execute("INSERT INTO KXItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('P01001', 'WH1', 'S02')");
    company().QtyPoint = 2;
    expectCases({
        {"WholeWarehouseCounts", 0, "P01001", "S01", "BTL", 250, true, ""},
        {"OneMoreIsShort", 0, "P01001", "S01", "BTL", 251, false, ""},
        {"LowerCaseCode", 0, "p01001", "S01", "BTL", 250, true, ""},
        {"PackOfSixInStockUnits", 0, "P01001", "S01", "PAK", 41, true, ""},  // 246
        {"PackOfSixShort", 0, "P01001", "S01", "PAK", 42, false, ""},        // 252
        {"ShelfLevelCountsTheShelfOnly", 1, "P01001", "S01", "BTL", 244, false, ""},
        {"ShelfLevelOtherShelf", 1, "P01001", "S02", "BTL", 7, true, ""},
        {"ShortfallRoundingToNothingPasses", 0, "P01003", "S01", "BTL", 5.04, true, ""},
        {"ShortfallOfAFifthFails", 0, "P01003", "S01", "BTL", 5.2, false, ""},
        {"NothingNeedsNoStock", 0, "P01002", "", "BTL", 0, true, ""},
        {"NoRowsAtAllIsNoStock", 0, "ZZ999", "", "BTL", 1, false, ""},
    });

    // A packing of rate 0 leaves the quantity as it is.
    execute("UPDATE KXStkPacking SET Rate2 = 0 WHERE ItemCode = 'P01001' AND UnitCode = 'PAK'");
    expectCases({{"RateTwoZero", 0, "P01001", "S01", "PAK", 250, true, ""}});
}

TEST_P(StockCheckTest, ShelvesMustBeKnown)
{
    expectCases({
        {"ShelfLevelWithoutShelf", 1, "P01001", "", "BTL", 1, false, "CHECK_STOCK_NOT_SET_SHELFCODE"},
        {"WarehouseLevelWithoutShelf", 0, "P01001", "", "BTL", 1, true, ""},
        {"UnregisteredShelf", 0, "P01001", "BK01", "BTL", 1, false, "NOT_MATCH_WH_AND_SHELF [P01001] [WH1] [BK01]"},
        // The codes go into the message as they stand and into the SQL as values.
        {"ShelfOfPlaceholdersAndAQuote", 0, "P01001", "S'%s%d", "BTL", 1, false,
         "NOT_MATCH_WH_AND_SHELF [P01001] [WH1] [S'%s%d]"},
    });
    // Registered, the same shelf passes and its own stock counts at the shelf level.
    execute("INSERT INTO KXItemWarehouse (ItemCode, WHCode, ShelfCode) VALUES ('P01001', 'WH1', ?)", {"S'%s%d"});
    execute("INSERT INTO KXStklocation (ItemCode, WHCode, ShelfCode, qty) VALUES ('P01001', 'WH1', ?, 2)", {"S'%s%d"});
    expectCases({
        {"RegisteredOddShelf", 1, "P01001", "S'%s%d", "BTL", 2, true, ""},
        {"RegisteredOddShelfShort", 1, "P01001", "S'%s%d", "BTL", 3, false, ""},
    });
}

TEST(FillTextPlaceholders, ValuesAreNeverReadAgain)
{
    EXPECT_EQ(FillTextPlaceholders("%s/%s/%s", {"a%s", "%d'", "c"}), "a%s/%d'/c");
    EXPECT_EQ(FillTextPlaceholders("%s and %s", {"one"}), "one and ");
    EXPECT_EQ(FillTextPlaceholders("100% of %s", {"x"}), "100% of x");
}

INSTANTIATE_SALE_TEST(StockCheckTest);

}  // namespace
