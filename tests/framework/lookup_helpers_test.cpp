// The one-value readers on both engines: bound codes (an apostrophe is part of a code),
// the name columns the company chooses, names that are not in the schema, and the miss
// result of each reader.
#include <gtest/gtest.h>

#include <QTime>

#include "company_app_fixture.h"
#include "framework/core/amount_helpers.h"
#include "framework/core/lookup_helpers.h"
#include "platform/db/folded_code.h"

namespace {

// Used for a customer and a supplier alike, so a look-up that reads the wrong table returns the
// wrong name instead of nothing.
const QString kCustomer = "O'Neil";

// Gives each test a company with a few rows per table, on each engine in turn. Many values are
// chosen to differ from their neighbours, so that a reader taking the wrong column or row is
// caught.
class LookupTest : public CompanyAppTest {
protected:
    void SetUp() override
    {
        CompanyAppTest::SetUp();
        // A skip or fatal failure in the base SetUp() only returns from that function, so it has
        // to be checked here before rows are inserted into a company that may not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        insert("KXAr", {{{"Code", kCustomer}, {"Name1", "โอนีล"}, {"Name2", "O'Neil Ltd"}, {"DebtLimit1", 5000}},
                        {{"Code", "AR2"}, {"Name1", "Other"}}});
        insert("KXAp", {{{"Code", kCustomer}, {"Name1", "ผู้ขาย"}, {"Name2", "Supplier"}}});
        // The two items differ in UnitType: 1 has packing rows below, 0 has none and stands for an
        // item with a single unit.
        insert("KXItem",
               {{{"Code", "A'1"}, {"Name1", "ข้าว"}, {"Name2", "Rice"}, {"DefStkUnitCode", "BAG"}, {"UnitType", 1}},
                {{"Code", "SINGLE"}, {"Name1", "Salt"}, {"DefStkUnitCode", "PCS"}, {"UnitType", 0}}});
        insert("KXSale", {{{"Code", "S'1"}, {"Name", "Somchai"}}});
        insert("KXChartofAccount", {{{"Code", "1100"}, {"Name1", "เงินสด"}, {"Name2", "Cash"}, {"IsHeader", 0}},
                                    {{"Code", "1000"}, {"Name1", "Assets"}, {"IsHeader", 1}}});
        insert("KXGLFormat", {{{"Code", "SA'1"}, {"GLBookCode", "SB"}, {"FormatGroup", 7}}});
        // Only periods 1 and 10 exist, which leaves the dates from February to September without a
        // period.
        insert("KXPeriod", {{{"PeriodNo", 1}, {"StartDate", QDate(2016, 1, 1)}, {"StopDate", QDate(2016, 1, 31)}},
                            {{"PeriodNo", 10}, {"StartDate", QDate(2016, 10, 1)}, {"StopDate", QDate(2016, 10, 31)}}});
        // Rate, Rate1 and Rate2 hold 12, 3 and 4, so the packing rate and the two tax kinds cannot
        // be confused. The ZERO unit has a row with an unusable rate.
        insert("KXStkPacking", {{{"ItemCode", "A'1"}, {"UnitCode", "BAG"}, {"Rate", 12}, {"Rate1", 3}, {"Rate2", 4}},
                                {{"ItemCode", "A'1"}, {"UnitCode", "TON"}, {"Rate", 1000}},
                                {{"ItemCode", "A'1"}, {"UnitCode", "ZERO"}, {"Rate", 0}}});
        insert("KXStkPeriodBal", {{{"ItemCode", "A'1"}, {"PeriodNo", 0}, {"EndQty", 5}, {"EndAmount", 1234.5}}});
        insert("KXPurchaseOrder", {{{"DocNo", "PO'1"}, {"TaxRate", 7}}});
        insert("KXSaleOrder", {{{"DocNo", "SO'1"}, {"TaxRate", 10}}});
    }
};

TEST_P(LookupTest, NamesFollowTheCompanysNameColumns)
{
    EXPECT_EQ(GetArName("o'neil"), "โอนีล");  // codes compare without regard to case
    EXPECT_EQ(GetApName(kCustomer), "ผู้ขาย");
    EXPECT_EQ(GetItemName("A'1"), "ข้าว");
    // The setting is read at each call: switching it from the first to the second name column
    // changes the very next answer.
    app.companyConfig.DefaultArName = 1;
    app.companyConfig.DefaultApName = 1;
    app.companyConfig.DefaultItemName = 1;
    EXPECT_EQ(GetArName(kCustomer), "O'Neil Ltd");
    EXPECT_EQ(GetApName(kCustomer), "Supplier");
    EXPECT_EQ(GetItemName("A'1"), "Rice");
    EXPECT_EQ(GetArName("NONE"), "");
    // The whole text is compared as one code, so it matches no customer.
    EXPECT_EQ(GetArName("x' OR '1'='1"), "");
}

TEST_P(LookupTest, FieldByKeyReadsOneFieldAsText)
{
    // Table and column names match whatever their letter case. The number comes back with two
    // decimals on both engines.
    EXPECT_EQ(GetFieldByKey("KXAR", "Code", "DebtLimit1", kCustomer), "5000.00");
    EXPECT_EQ(GetFieldByKey("kxar", "code", "name1", "AR2"), "Other");
    EXPECT_EQ(GetFieldByKey("KXAR", "Code", "DebtLimit1", "NONE"), "");
    EXPECT_EQ(GetNameByCode("KXSale", "s'1"), "Somchai");
    EXPECT_EQ(GetNameByCode("KXSale", "NONE"), "");
}

// A code typed where a look-up would pick it is the code as its table holds it (letter
// case aside, as the code columns compare on both engines), or none.
TEST_P(LookupTest, StoredCodeIsTheCodeAsTheTableHoldsIt)
{
    // The answer is spelled as stored, not as typed, and a miss is nullopt rather than an empty
    // string. An empty code and an unknown table are misses too.
    CZDataSource& db = app.MainDataSource;
    EXPECT_EQ(StoredCode(db, "KXAr", "Code", "o'NEIL"), kCustomer);
    EXPECT_EQ(StoredCode(db, "KXSale", "Code", "s'1"), "S'1");
    EXPECT_EQ(StoredCode(db, "KXAr", "Code", "NONE"), std::nullopt);
    EXPECT_EQ(StoredCode(db, "KXAr", "Code", ""), std::nullopt);
    EXPECT_EQ(StoredCode(db, "NoSuchTable", "Code", kCustomer), std::nullopt);
}

TEST_P(LookupTest, NamesOutsideTheSchemaAreAMiss)
{
    EXPECT_EQ(GetFieldByKey("KXAr", "Code", "NoSuchColumn", kCustomer), "");
    EXPECT_EQ(GetFieldByKey("KXAr", "NoSuchKey", "Name1", kCustomer), "");
    EXPECT_EQ(GetFieldByKey("NoSuchTable", "Code", "Name1", kCustomer), "");
    // A column name is looked up in the schema as a whole, so this text is no column and the call
    // is a miss. The row count at the end confirms that both customers are still there.
    EXPECT_EQ(GetFieldByKey("KXAr", "Code", "Name1 FROM KXAr; DELETE FROM KXAr; SELECT Name1", kCustomer), "");
    EXPECT_EQ(GetFieldByKey("KXAr", "Code = Code OR Code", "Name1", "NONE"), "");  // would match every row
    EXPECT_EQ(GetNameByCode("KXAr", kCustomer), "");                               // customers have no NAME column
    EXPECT_EQ(countRows("KXAr"), 2);
}

TEST_P(LookupTest, AccountNameTellsPostingHeaderAndMissingApart)
{
    // The result is 0 for a posting account, 1 for a header and 2 for an unknown code. Only 0
    // writes the name, so a caller must not rely on it being cleared in the other cases.
    QString name = "unchanged";
    EXPECT_EQ(GetAccountName("1000", name), 1);
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(GetAccountName("9999", name), 2);
    EXPECT_EQ(name, "unchanged");
    EXPECT_EQ(GetAccountName("1100", name), 0);
    EXPECT_EQ(name, "เงินสด");
    app.companyConfig.DefaultAccName = 1;
    EXPECT_EQ(GetAccountName("1100", name), 0);
    EXPECT_EQ(name, "Cash");
}

// Many accounts' names in one statement answer as GetAccountName does for each code: a
// posting account's name under the code as the column compares it, nothing for a header
// account or an unknown code.
TEST_P(LookupTest, AccountNamesOfManyCodesAnswerAsEachCodeDoes)
{
    insert("KXChartofAccount", {{{"Code", "CA'1"}, {"Name1", "Petty cash"}, {"IsHeader", 0}}});
    // Covers a posting account, a header, an unknown code, a code typed in another letter case and
    // a duplicate.
    const QStringList codes = {"1100", "1000", "9999", "ca'1", "1100"};
    const std::int64_t before = app.MainDataSource.ExecuteCount();
    const QHash<QString, QString> names = GetAccountNames(app.MainDataSource, codes);
    // The counter difference shows that five codes cost one statement, not one each.
    EXPECT_EQ(app.MainDataSource.ExecuteCount() - before, 1);
    EXPECT_EQ(names.value("1100"), "เงินสด");
    for (const QString& code : codes) {
        QString name;
        GetAccountName(code, name);
        // The map is keyed by the folded code, so "ca'1" has to be folded before it is looked up.
        // For a header or unknown code both sides are empty: GetAccountName leaves name as it was,
        // and value() returns an empty string for an absent key.
        EXPECT_EQ(names.value(FoldedCode(code)), name) << code.toStdString();
    }
    EXPECT_TRUE(GetAccountNames(app.MainDataSource, {}).isEmpty());
}

TEST_P(LookupTest, GLFormatLookups)
{
    EXPECT_EQ(GetGLBookOfFormat("SA'1"), "SB");
    EXPECT_EQ(GetGLBookOfFormat("NONE"), "");
    EXPECT_EQ(GetGLFormatOfGroup(7), "SA'1");
    EXPECT_EQ(GetGLFormatOfGroup(8), "");
}

TEST_P(LookupTest, PeriodOfADateOnTheCallersRowset)
{
    CZRowset rowset(&app.MainDataSource);
    // Opened beforehand so that IsOpen() can tell whether a call used the rowset: it stays open
    // when no query is run and is closed after a real look-up.
    ASSERT_TRUE(rowset.Open("SELECT PeriodNo FROM KXPeriod"));
    EXPECT_EQ(GetPeriodNo(&rowset, "  "), -1);
    EXPECT_TRUE(rowset.IsOpen());  // an empty date runs no query

    app.companyConfig.YearType = 0;
    // With YearType 0 the year is in the Buddhist era: 2559 - 543 = 2016, so the date is 6 October
    // 2016, in period 10.
    EXPECT_EQ(GetPeriodNo(&rowset, "06/10/2559"), 10);  // shown with the Buddhist-era year
    EXPECT_FALSE(rowset.IsOpen());
    // Both ends of a period belong to it: 31 January and 1 January fall in period 1. Dates written
    // year first are taken as they are, even with YearType 0.
    EXPECT_EQ(GetPeriodNo(&rowset, "2016-01-31"), 1);
    EXPECT_EQ(GetPeriodNo(&rowset, "2016/01/01"), 1);
    // 1 February 2016 is a valid date between the two periods, and it gives the same -1 as text
    // that is no date.
    EXPECT_EQ(GetPeriodNo(&rowset, "01/02/2559"), -1);
    EXPECT_EQ(GetPeriodNo(&rowset, "not a date"), -1);
    // With YearType 1 the typed year is used without conversion.
    app.companyConfig.YearType = 1;
    EXPECT_EQ(GetPeriodNo(&rowset, "15/01/2016"), 1);
}

TEST_P(LookupTest, PackingRateIsOneWhenUnknown)
{
    CZRowset rowset(&app.MainDataSource);
    EXPECT_DOUBLE_EQ(GetPackingRate(&rowset, "a'1", "bag"), 12);
    EXPECT_DOUBLE_EQ(GetPackingRate(&rowset, "A'1", "TON"), 1000);
    EXPECT_FALSE(rowset.IsOpen());
    // A stored rate of 0 answers 1, just as a missing unit, an empty unit or an empty item does,
    // so callers cannot tell these cases apart from the result.
    EXPECT_DOUBLE_EQ(GetPackingRate(&rowset, "A'1", "ZERO"), 1);
    EXPECT_DOUBLE_EQ(GetPackingRate(&rowset, "A'1", "NONE"), 1);
    EXPECT_DOUBLE_EQ(GetPackingRate(&rowset, "A'1", ""), 1);
    EXPECT_DOUBLE_EQ(GetPackingRate(&rowset, "", "BAG"), 1);
}

TEST_P(LookupTest, PeriodEndStockReadsThePeriodBefore)
{
    CZRowset rowset(&app.MainDataSource);
    double qty = -1, amount = -1;
    // Asking for period 1 reads the balance stored under period 0, the closing stock of the period
    // before.
    EXPECT_TRUE(GetPeriodEndStock(&rowset, 1, "a'1", &qty, &amount));
    EXPECT_DOUBLE_EQ(qty, 5);
    EXPECT_DOUBLE_EQ(amount, 1234.5);
    EXPECT_FALSE(rowset.IsOpen());
    // Period 0 would need a row for -1 and period 2 a row for 1; neither exists. The outputs are
    // then set to 0, not left at the -1 put in beforehand.
    for (const int period : {0, 2}) {
        qty = amount = -1;
        EXPECT_FALSE(GetPeriodEndStock(&rowset, period, "A'1", &qty, &amount)) << period;
        EXPECT_EQ(qty, 0);
        EXPECT_EQ(amount, 0);
    }
}

TEST_P(LookupTest, ItemStockUnit)
{
    QString unit = "old";
    EXPECT_TRUE(GetItemStockUnit("A'1", unit));
    EXPECT_EQ(unit, "BAG");
    // False does not mean that the item is missing: SINGLE exists and its unit is filled in, but
    // its UnitType is 0. Only an unknown item leaves the unit empty.
    EXPECT_FALSE(GetItemStockUnit("SINGLE", unit));
    EXPECT_EQ(unit, "PCS");
    EXPECT_FALSE(GetItemStockUnit("NONE", unit));
    EXPECT_EQ(unit, "");
}

TEST_P(LookupTest, TaxRateByKind)
{
    // Kinds 1 and 2 read Rate1 and Rate2 of the item's packing row, kinds 3 and 4 the TaxRate of a
    // purchase or sale order found by document number. A miss, or another kind such as 5, gives
    // -999.
    EXPECT_DOUBLE_EQ(GetTaxRate("A'1", "BAG", 1, ""), 3);
    EXPECT_DOUBLE_EQ(GetTaxRate("A'1", "BAG", 2, ""), 4);
    EXPECT_DOUBLE_EQ(GetTaxRate("A'1", "NONE", 1, ""), -999);
    EXPECT_DOUBLE_EQ(GetTaxRate("SINGLE", "PCS", 1, ""), 1);  // one unit only
    EXPECT_DOUBLE_EQ(GetTaxRate("SINGLE", "PCS", 2, ""), 1);
    EXPECT_DOUBLE_EQ(GetTaxRate("A'1", "", 3, "po'1"), 7);
    EXPECT_DOUBLE_EQ(GetTaxRate("A'1", "", 4, "SO'1"), 10);
    EXPECT_DOUBLE_EQ(GetTaxRate("A'1", "", 4, "NONE"), -999);
    EXPECT_DOUBLE_EQ(GetTaxRate("SINGLE", "PCS", 5, "SO'1"), -999);
}

// The first of each placeholder is filled; one left unfilled never reaches the voucher.
TEST_P(LookupTest, ExpandDescriptionFillsTheFirstPlaceholdersAndEmptiesTheRest)
{
    app.companyConfig.DefaultArName = 1;
    // The first &AR_NAME& takes the second name column, as set above; the supplier still uses the
    // first. The repeated &AR_NAME& becomes a single space.
    EXPECT_EQ(ExpandDescription("&AR_NAME&/&AP_NAME&/&AR_NAME&", kCustomer, ""), "O'Neil Ltd/ผู้ขาย/ ");
    // With no customer code the name is filled in as empty text, so the leading space is the
    // template's own. After "note" come the template's space and the one replacing the second
    // &BILLDESC&.
    EXPECT_EQ(ExpandDescription("&AR_NAME& &BILLDESC& &BILLDESC&", "", "note"), " note  ");
    EXPECT_EQ(ExpandDescription("&AR_NAME&&BILLDESC&", "NONE", " "), " ");
    EXPECT_EQ(ExpandDescription("รับคืนสินค้า &BILLDESC&", "", ""), "รับคืนสินค้า  ");
    // The result is one space, not an empty string, even for an empty template.
    EXPECT_EQ(ExpandDescription("", "", ""), " ");
}

// The server's time of day as hour, minute and tens of seconds (14:05:37 gives 14053).
int expectedServerTime(CZDataSource& db)
{
    CZRowset rowset(&db);
    if (!rowset.Open("SELECT servertime() AS t"))
        return -1;
    const QTime time = QTime::fromString(rowset.GetFieldValue("t"), "HH:mm:ss");
    // For 14:05:37 the sum is 14 * 1000 + 5 * 10 + 37 / 10 = 14000 + 50 + 3; the integer division
    // drops the last digit of the seconds.
    return time.hour() * 1000 + time.minute() * 10 + time.second() / 10;
}

TEST_P(LookupTest, ServerTimeOfDay)
{
    EXPECT_EQ(GetServerTime(), 0);  // read through the company row, which is not there yet
    QString why;
    ASSERT_TRUE(testdb::replaceWithFilledRow(app.MainDataSource, "KXConfigurations", 1, {}, &why)) << why.toStdString();
    // The value changes every ten seconds, so the clock is read on both sides of the call and a
    // match with either reading is accepted.
    const int before = expectedServerTime(app.MainDataSource);
    const int time = GetServerTime();
    const int after = expectedServerTime(app.MainDataSource);
    EXPECT_TRUE(time == before || time == after) << time << " between " << before << " and " << after;
    // Also rules out a match with the -1 that a failed reading of the clock returns. The upper
    // bound is 23:59:59, which gives 23000 + 590 + 5.
    EXPECT_GE(time, 0);
    EXPECT_LE(time, 23595);
}

INSTANTIATE_ON_ENGINES(LookupTest);

}  // namespace
