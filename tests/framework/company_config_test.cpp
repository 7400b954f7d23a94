// The company settings record on both engines: every field from its column, the
// corrections of decimals and year type with their hand-over to the data source, NULL
// columns, and what a missing row or connection leaves alone.
#include <gtest/gtest.h>

#include "framework/core/company_config.h"
#include "platform/db/schema_description.h"
#include "support/company_fixture.h"

namespace {

// Every integer field kept as its column holds it (YearType is corrected, the twelve
// restriction fields are forced).
const int CCompanyConfig::*const kPlainIntFields[] = {
    &CCompanyConfig::BuyItemSupplier, &CCompanyConfig::BillDetailDesc,   &CCompanyConfig::SODebtWarning,
    &CCompanyConfig::BillDebtWarning, &CCompanyConfig::AutoBillDocGroup, &CCompanyConfig::SerialItem,
    &CCompanyConfig::ExcessStatus,    &CCompanyConfig::OtherIncome,      &CCompanyConfig::DefaultTaxType,
    &CCompanyConfig::DebtOverWarning, &CCompanyConfig::StockStatus,      &CCompanyConfig::PriceWarning,
    &CCompanyConfig::QtyPoint,        &CCompanyConfig::PricePoint,       &CCompanyConfig::CostPoint,
    &CCompanyConfig::AmountPoint,     &CCompanyConfig::StockRemain,      &CCompanyConfig::DiscountMethod,
    &CCompanyConfig::IsExDescription, &CCompanyConfig::InventoryMethod,  &CCompanyConfig::DepartSeparate,
    &CCompanyConfig::ProjectSeparate, &CCompanyConfig::AllocateSeparate, &CCompanyConfig::JobSeparate,
    &CCompanyConfig::PartSeparate,    &CCompanyConfig::SideSeparate,     &CCompanyConfig::DetailDiscount,
    &CCompanyConfig::BillDiscount,    &CCompanyConfig::MultiCurrency,    &CCompanyConfig::DiscPromotion,
    &CCompanyConfig::PricePromotion,  &CCompanyConfig::IsConfirm,        &CCompanyConfig::DefaultItemName,
    &CCompanyConfig::DefaultArName,   &CCompanyConfig::DefaultApName,    &CCompanyConfig::ExceptTax,
    &CCompanyConfig::ZeroTaxRate,     &CCompanyConfig::OppositeUnit,     &CCompanyConfig::UseExpCost,
    &CCompanyConfig::InvoiceOnStart,  &CCompanyConfig::ChqOnStart,       &CCompanyConfig::StockLowOnStart,
    &CCompanyConfig::StkRemainOut,    &CCompanyConfig::StkRemainIn,      &CCompanyConfig::LogBookUse,
    &CCompanyConfig::Consignment,     &CCompanyConfig::PrintSlip,        &CCompanyConfig::PrintBill,
    &CCompanyConfig::DefItemBillType, &CCompanyConfig::DefBuyBillType,   &CCompanyConfig::CurrencySymbol,
    &CCompanyConfig::UseLotStatus,    &CCompanyConfig::LotStatus,        &CCompanyConfig::DeficitStatus,
    &CCompanyConfig::DefaultAccName,
};

// Load sets these to 1 whatever their columns hold, so a row filled with 3 still gives 1.
const int CCompanyConfig::*const kRestrictionFields[] = {
    &CCompanyConfig::SONoAddnew,       &CCompanyConfig::SONoEditQty,        &CCompanyConfig::SONoEditPrice,
    &CCompanyConfig::SONoEditDiscount, &CCompanyConfig::BILLNoAddnew,       &CCompanyConfig::BILLNoEditQty,
    &CCompanyConfig::BILLNoEditPrice,  &CCompanyConfig::BILLNoEditDiscount, &CCompanyConfig::BUYNoAddnew,
    &CCompanyConfig::BUYNoEditQty,     &CCompanyConfig::BUYNoEditPrice,     &CCompanyConfig::BUYNoEditDiscount,
};

// A filled row holds in each text column the column's own name, so two fields that were swapped
// would show each other's name.
const struct {
    QString CCompanyConfig::*field;
    const char* column;
} kTextFields[] = {
    {&CCompanyConfig::CompanyName, "CompanyName"},
    {&CCompanyConfig::ManagerName, "ManagerName"},
    {&CCompanyConfig::Address, "Address"},
    {&CCompanyConfig::Telephone, "Telephone"},
    {&CCompanyConfig::Fax, "Fax"},
    {&CCompanyConfig::TaxNumber, "TaxNumber"},
    {&CCompanyConfig::PriceCostRatio, "PriceCostRatio"},
    {&CCompanyConfig::ChqCondition, "ChqCondition"},
    {&CCompanyConfig::HCurrencySymbol, "HCurrencySymbol"},
};

// Runs each test on a fresh company database of every engine, or skips it where the engine cannot
// be had.
class CompanyConfigTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override { MAKE_COMPANY_OR_SKIP(scratch, db); }

    // Replaces the settings row with one in which every column has a value: the given integer, the
    // column's name as text, and the integer plus a half in fractional columns, so 3 gives a tax
    // rate of 3.5. Entries in columns override these. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void putRow(int integer, const QVariantMap& columns = {})
    {
        QString why;
        ASSERT_TRUE(testdb::replaceWithFilledRow(db, "KXConfigurations", integer, columns, &why)) << why.toStdString();
    }

    // Members are destroyed in reverse order, so the connection below closes before the scratch
    // database goes away.
    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
};

TEST_P(CompanyConfigTest, EveryFieldReadsItsColumn)
{
    putRow(3);
    CCompanyConfig config;
    // Load never gives a negative count, so -1 shows whether it was written at all.
    int decimalCount = -1;
    ASSERT_TRUE(config.Load(db, decimalCount));

    for (size_t i = 0; i < std::size(kPlainIntFields); ++i)
        EXPECT_EQ(config.*kPlainIntFields[i], 3) << "integer field " << i;
    for (const auto& text : kTextFields)
        EXPECT_EQ((config.*text.field).toStdString(), text.column);
    EXPECT_DOUBLE_EQ(config.DefaultTaxRate, 3.5);
    EXPECT_DOUBLE_EQ(config.BeginQty, 3.5);
    // The shared table cannot switch the document restrictions off.
    for (size_t i = 0; i < std::size(kRestrictionFields); ++i)
        EXPECT_EQ(config.*kRestrictionFields[i], 1) << "restriction field " << i;
    EXPECT_EQ(config.YearType, 0);  // 3 is no year type
    // The count is the largest of the four decimals settings, which are all 3 here.
    EXPECT_EQ(decimalCount, 3);
}

TEST_P(CompanyConfigTest, CorrectsDecimalsAndYearTypeAndHandsThemToTheDataSource)
{
    // Decimals from 0 to 4 are kept and anything else becomes 2; a year type other than 0 or 1
    // becomes 0. The count is the largest setting after the correction: in the first row 5 has
    // already become 2, so the count is 2, while the second row keeps its 4 for the cost.
    const struct {
        int qty, price, cost, amount, year;
        int wantQty, wantPrice, wantCost, wantAmount, wantYear, wantDecimalCount;
    } cases[] = {
        {5, 2, -1, 2, 2, /**/ 2, 2, 2, 2, 0, 2},
        {3, 2, 4, 2, 1, /**/ 3, 2, 4, 2, 1, 4},
        {0, 0, 0, 0, 0, /**/ 0, 0, 0, 0, 0, 0},
        {4, -7, 9, 1, -1, /**/ 4, 2, 2, 1, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "qty " << c.qty << " price " << c.price << " cost " << c.cost << " amount "
                                        << c.amount << " year " << c.year);
        putRow(0, {{"QtyPoint", c.qty},
                   {"PricePoint", c.price},
                   {"CostPoint", c.cost},
                   {"AmountPoint", c.amount},
                   {"YearType", c.year}});
        CCompanyConfig config;
        int decimalCount = -1;
        ASSERT_TRUE(config.Load(db, decimalCount));
        EXPECT_EQ(config.QtyPoint, c.wantQty);
        EXPECT_EQ(config.PricePoint, c.wantPrice);
        EXPECT_EQ(config.CostPoint, c.wantCost);
        EXPECT_EQ(config.AmountPoint, c.wantAmount);
        EXPECT_EQ(config.YearType, c.wantYear);
        EXPECT_EQ(decimalCount, c.wantDecimalCount);
        // The test never sets these on the data source, so the values can only have come from
        // Load, and they must be the corrected ones.
        EXPECT_EQ(db.decimals(), c.wantDecimalCount);
        EXPECT_EQ(db.yearType(), c.wantYear);
    }
}

TEST_P(CompanyConfigTest, NullColumnsReadAsZeroOrEmpty)
{
    // The quote, semicolon and dashes have a meaning in SQL, and the Thai letters need the right
    // encoding; all must come back as they were written.
    const QString company = QString::fromUtf8("ร้าน O'Brien; -- สาขา 2");
    putRow(0, {{"CompanyName", company},
               {"Address", QVariant()},
               {"HCurrencySymbol", QVariant()},
               {"DefaultTaxType", QVariant()},
               {"CurrencySymbol", QVariant()},
               {"BeginQty", QVariant()}});
    CCompanyConfig config;
    // Old values stand in the record first, because a NULL column must overwrite them and not just
    // be passed over.
    config.Address = "old address";
    config.DefaultTaxType = 5;
    config.CurrencySymbol = 9;
    config.BeginQty = 2.0;
    int decimalCount = 4;
    ASSERT_TRUE(config.Load(db, decimalCount));

    EXPECT_EQ(config.CompanyName, company);
    EXPECT_EQ(config.Address, QString());
    EXPECT_EQ(config.HCurrencySymbol, QString());
    EXPECT_EQ(config.DefaultTaxType, 0);
    EXPECT_EQ(config.CurrencySymbol, 0);
    EXPECT_EQ(config.BeginQty, 0.0);
}

TEST_P(CompanyConfigTest, BeginQtyIgnoresThousandsSeparators)
{
    if (GetParam() != DbEngine::SQLite)
        GTEST_SKIP() << "only SQLite keeps a text in a number column";
    // The comma keeps SQLite from turning the text into a number, so it is stored as written.
    // Reading must drop the comma; stopping at it would give 1 in place of 1000.
    putRow(0, {{"BeginQty", "1,000"}});
    CCompanyConfig config;
    int decimalCount = 0;
    ASSERT_TRUE(config.Load(db, decimalCount));
    EXPECT_DOUBLE_EQ(config.BeginQty, 1000.0);
}

// A company whose table has no row keeps nothing of the company loaded before it.
TEST_P(CompanyConfigTest, AnEmptyTableClearsTheRecordAndNoConnectionChangesNothing)
{
    CCompanyConfig config;
    config.CompanyName = "previous";
    config.Address = "1 Previous Road";
    config.TaxNumber = "0105";
    config.QtyPoint = 3;
    config.BeginQty = 5;
    config.BuildLabel = "VRENK # 1";
    // The data source starts at 2 and the count at 3, so their agreement after Load shows that it
    // set both.
    db.SetDecimal(2);
    int decimalCount = 3;

    // An empty table makes Load return false, yet it still resets the record and hands on the
    // default decimals.
    EXPECT_FALSE(config.Load(db, decimalCount));  // the table is empty
    EXPECT_FALSE(config.HasCompanyData());
    EXPECT_EQ(config.CompanyName, "");
    EXPECT_EQ(config.ManagerName, "");
    EXPECT_EQ(config.Address, "");
    EXPECT_EQ(config.TaxNumber, "");
    EXPECT_EQ(config.QtyPoint, CCompanyConfig().QtyPoint);
    EXPECT_EQ(config.BeginQty, 0);
    EXPECT_EQ(config.BuildLabel, "VRENK # 1");  // the program's, not the company's
    EXPECT_EQ(decimalCount, CCompanyConfig().LargestDecimals());
    EXPECT_EQ(db.decimals(), decimalCount);

    // Without a connection Load also returns false but touches nothing. The return value alone
    // therefore does not tell whether the record was cleared; HasCompanyData tells whether it
    // holds a company.
    config.CompanyName = "kept";
    db.Disconnect();
    EXPECT_FALSE(config.Load(db, decimalCount));
    EXPECT_EQ(config.CompanyName, "kept");
}

// Adds the engine's name to each test, so a failure shows on which database it happened.
INSTANTIATE_TEST_SUITE_P(Engines, CompanyConfigTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

// The fields are first moved away from their defaults, so that a reset can be seen. This is not
// the clearing that Load does on an empty table: there BuildLabel stays and BeginQty becomes 0,
// while SetDefaults empties BuildLabel and keeps BeginQty at 6.
TEST(CompanyConfigDefaults, SetDefaultsKeepsOnlyBeginQty)
{
    CCompanyConfig config;
    config.CompanyName = "Loaded company";
    config.HCurrencySymbol = "$";
    config.CostPoint = 1;
    config.DeficitStatus = 0;
    config.DefaultTaxRate = 10.0;
    config.SONoAddnew = 1;
    config.BuildLabel = "label";
    config.BeginQty = 6.0;

    config.SetDefaults();

    EXPECT_EQ(config.CompanyName, QString());  // no company name is made up
    EXPECT_EQ(config.HCurrencySymbol, QString::fromUtf8("฿"));
    EXPECT_EQ(config.CostPoint, 4);
    EXPECT_EQ(config.DeficitStatus, 1);
    EXPECT_DOUBLE_EQ(config.DefaultTaxRate, 7.0);
    // The restrictions are off by default; it is Load that turns them on.
    EXPECT_EQ(config.SONoAddnew, 0);
    EXPECT_EQ(config.BuildLabel, QString());
    EXPECT_DOUBLE_EQ(config.BeginQty, 6.0);
}

}  // namespace
