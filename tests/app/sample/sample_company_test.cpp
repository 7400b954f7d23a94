// The sample company: it loads into an empty company on both engines, holds what the
// screens and reports rely on, and its saved sales agree with themselves.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "app/sample/sample_bill_times.h"
#include "app/sample/sample_company.h"
#include "platform/db/schema_description.h"
#include "platform/tool/password_hash.h"
#include "support/books_audit_members.h"
#include "support/company_fixture.h"
#include "support/sample_company_fixture.h"

namespace {

// The day of the member reports: members' sales and redemptions that the checks of the
// four weeks leave aside.
const QDate kMembersDay(2026, 12, 14);

class SampleCompanyTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, db);
        QString why;
        // The progress counts every step once, in order, to the last.
        int steps = 0;
        int last = 0;
        bool inOrder = true;
        ASSERT_TRUE(LoadSampleCompany(db, kSampleCompanyFolder, &why, [&](int done, int all) {
            inOrder = inOrder && done == last + 1 && (steps == 0 || all == steps);
            last = done;
            steps = all;
        })) << why.toStdString();
        EXPECT_TRUE(inOrder);
        EXPECT_GT(steps, 20);
        EXPECT_EQ(last, steps);
    }

    // One value of the first row, or -1 when the statement fails.
    double number(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&db);
        if (!rows.Open(sql, values) || rows.IsEOF())
            return -1;
        return rows.value(0).toDouble();
    }

    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
};

// The settings rows, and list configurations whose SQL runs on the engine.
TEST_P(SampleCompanyTest, SettingsAndBrowseListsServeTheScreens)
{
    CZRowset company(&db);
    ASSERT_TRUE(company.Open("SELECT * FROM KXConfigurations"));
    ASSERT_EQ(company.GetRecordCount(), 1);
    EXPECT_FALSE(company.GetFieldValue("CompanyName").isEmpty());
    EXPECT_EQ(company.GetFieldValue("TaxNumber").size(), 13);
    EXPECT_EQ(company.GetFieldValue("Address").count('\n'), 2);  // escaped in the shipped file
    EXPECT_EQ(company.GetFieldValueInt("YearType"), 0);
    EXPECT_DOUBLE_EQ(company.value("DefaultTaxRate").toDouble(), 7.0);
    for (const char* decimals : {"QtyPoint", "PricePoint", "AmountPoint", "CostPoint"})
        EXPECT_EQ(company.GetFieldValueInt(decimals), 2) << decimals;

    CZRowset pos(&db);
    ASSERT_TRUE(pos.Open("SELECT * FROM TRmConfig"));
    ASSERT_EQ(pos.GetRecordCount(), 1);
    // The settings name rows that exist.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXAr WHERE Code = ?", {pos.GetFieldValue("DefaultCustCode")}), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXWarehouse WHERE Code = ?", {pos.GetFieldValue("DefaultWH")}), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXShelf WHERE Code = ? AND WHCode = ?",
                     {pos.GetFieldValue("DefaultRetSH"), pos.GetFieldValue("DefaultRetWH")}),
              1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXGLFormat WHERE Code IN ('POS', 'POSCS') OR FormatGroup = 35"), 3);

    CZRowset configs(&db);
    ASSERT_TRUE(configs.Open("SELECT * FROM KXSysTRFormat ORDER BY TransKey"));
    ASSERT_GE(configs.GetRecordCount(), 12);
    for (bool more = true; more; more = configs.FetchRow()) {
        const QString key = configs.GetFieldValue("TransKey");
        CZRowset columns(&db);
        ASSERT_TRUE(columns.Open("SELECT FieldName FROM KXSysTRFind WHERE TransKey = ? ORDER BY LineNumber", {key}));
        ASSERT_GT(columns.GetRecordCount(), 0) << key.toStdString();
        QStringList fields;
        for (bool col = true; col; col = columns.FetchRow())
            fields << columns.GetFieldValue("FieldName");
        QString sql = "SELECT " + fields.join(", ") + " FROM " + configs.GetFieldValue("JoinTable");
        if (!configs.GetFieldValue("FilterBy").isEmpty())
            sql += " WHERE " + configs.GetFieldValue("FilterBy");
        sql += " ORDER BY " + configs.GetFieldValue("SortBy");
        CZRowset list(&db);
        EXPECT_TRUE(list.Open(sql)) << key.toStdString() << ": " << db.lastError().toStdString();
    }
    CZRowset items(&db);
    ASSERT_TRUE(items.Open("SELECT FindRect FROM KXSysTRFormat WHERE TransKey = ?", {"ITEMTRANSCONFIG"}));
    EXPECT_EQ(items.GetRecordCount(), 1);  // the item search asks in upper case
    EXPECT_EQ(items.GetFieldValue("FindRect").count('\t'), 4);
}

// Items sell by barcode at a list price; members hold their points; staff passwords are hashes.
TEST_P(SampleCompanyTest, ItemsCustomersAndStaffAreReadyToSell)
{
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXItem"), 200);
    EXPECT_EQ(number("SELECT COUNT(DISTINCT ExceptTax) FROM KXItem"), 3);
    // Every item has a barcode in use and a list price for its sale unit.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXItem i WHERE NOT EXISTS (SELECT 1 FROM KXBarCodeMaster b "
                     "WHERE b.ItemCode = i.Code AND b.UnitCode = i.DefSaleUnitCode AND b.ActiveStatus = 1)"),
              0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXItem i WHERE NOT EXISTS (SELECT 1 FROM TRMPriceList p "
                     "WHERE p.ItemCode = i.Code AND p.UnitCode = i.DefSaleUnitCode AND p.SalePrice1 > 0)"),
              0);
    // A barcode leads to its item, whose code the till types in lower case.
    CZRowset barcode(&db);
    ASSERT_TRUE(
        barcode.Open("SELECT b.ItemCode, b.UnitCode FROM KXBarCodeMaster b "
                     "JOIN KXItem i ON i.Code = b.ItemCode WHERE i.Code = ?",
                     {"p01001"}));
    EXPECT_GE(barcode.GetRecordCount(), 2);  // the bottle and its packs

    // The member reports' customer whose member id is the empty text stands apart.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXAr WHERE Code <> 'C0050'"), 50);
    EXPECT_GE(number("SELECT COUNT(*) FROM KXAr WHERE MemberID IS NOT NULL AND MemberID <> ''"), 20);
    EXPECT_GT(number("SELECT SUM(SumOfMark1) FROM KXAr"), 0);
    // Every customer's counters are what its live bills earned, less what their returns took
    // back and what its redemptions took.
    std::vector<testsupport::BooksBreak> counters;
    testsupport::AuditMemberCounters(db, 0.005, counters);
    for (const testsupport::BooksBreak& wrong : counters)
        ADD_FAILURE() << wrong.rule.toStdString() << ": " << wrong.line.toStdString();
    // Walk-in customers earn nothing.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXArInvoice i JOIN KXAr a ON a.Code = i.ArCode "
                     "WHERE (a.MemberID IS NULL OR a.MemberID = '') AND i.SumMarkCount1 + i.SumMarkCount2 > 0"),
              0);

    CZRowset staff(&db);
    ASSERT_TRUE(staff.Open("SELECT Code, PWord, CPWORD FROM KXSale ORDER BY Code"));
    ASSERT_GE(staff.GetRecordCount(), 4);
    for (bool more = true; more; more = staff.FetchRow()) {
        EXPECT_TRUE(IsPasswordHash(staff.GetFieldValue("PWord"))) << staff.GetFieldValue("Code").toStdString();
        const QString pricePassword = staff.GetFieldValue("CPWORD");
        EXPECT_TRUE(pricePassword.isEmpty() || IsPasswordHash(pricePassword));
    }
    CZRowset cashier(&db);
    ASSERT_TRUE(cashier.Open("SELECT PWord FROM KXSale WHERE Code = ?", {"K01"}));
    EXPECT_TRUE(VerifyPassword("1234", cashier.GetFieldValue("PWord")));
    EXPECT_FALSE(VerifyPassword("1235", cashier.GetFieldValue("PWord")));
}

// Bills agree with their lines and payments, shifts with their bills.
TEST_P(SampleCompanyTest, SavedSalesAgreeWithThemselves)
{
    EXPECT_GT(number("SELECT COUNT(*) FROM KXArInvoice"), 1000);
    // The four weeks of abbreviated bills; the day before them holds the cancelled and
    // discounted bills of the reports, and the full tax invoices (with a TaxNo) stand apart:
    // these checks leave both aside.
    const QDate firstDay(2026, 11, 16);
    // The shifts still open on the last day, with a bill voided afterwards, stand apart too.
    const QString openShiftBill = "COALESCE(WorkNo, '') IN (SELECT DocNo FROM TRMCashierShift WHERE ShiftStatus = 0)";
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXArInvoice WHERE DocDate >= ? AND COALESCE(TaxNo, '') = '' AND "
                     "(PosStatus <> 1 OR IsCancel <> 0 "
                     "OR DocDate > ?) AND DocDate <> ? AND NOT " +
                         openShiftBill,
                     {firstDay, QDate(2026, 12, 13), kMembersDay}),
              0);
    CZRowset first(&db);
    ASSERT_TRUE(first.Open("SELECT MIN(DocNo) FROM KXArInvoice WHERE MachineNo = 'T1' AND DocDate >= ?", {firstDay}));
    EXPECT_EQ(first.GetFieldValue(1), "T1691116-0001");  // the till's number: machine, shown YYMMDD, run

    // Lines add up to their header, split by tax kind; VAT is 7/107 of the taxable part.
    const QString lineSums =
        "SELECT h.DocNo, h.NetDebtAmount, h.SumOfItemAmount, h.ExceptTaxAmount, h.ZeroTaxAmount, "
        "h.TaxAmount, h.BeforeTaxAmount, SUM(l.Amount) AS lines, "
        "SUM(CASE WHEN l.ExceptTax = 0 THEN l.Amount ELSE 0 END) AS taxable, "
        "SUM(CASE WHEN l.ExceptTax = 1 THEN l.Amount ELSE 0 END) AS exempt, "
        "SUM(CASE WHEN l.ExceptTax = 2 THEN l.Amount ELSE 0 END) AS zerorated "
        "FROM KXArInvoice h JOIN KXARInvoiceSub l ON l.DocNo = h.DocNo "
        "WHERE l.TransState = 0 AND l.IsCancel = 0 AND l.PosStatus > 0 AND h.DocDate >= ? "
        "AND COALESCE(h.TaxNo, '') = '' AND NOT " +
        openShiftBill +
        " GROUP BY h.DocNo, h.NetDebtAmount, h.SumOfItemAmount, h.ExceptTaxAmount, h.ZeroTaxAmount, "
        "h.TaxAmount, h.BeforeTaxAmount";
    CZRowset bills(&db);
    ASSERT_TRUE(bills.Open(lineSums, {firstDay}));
    EXPECT_EQ(bills.GetRecordCount(),
              number("SELECT COUNT(*) FROM KXArInvoice WHERE DocDate >= ? AND COALESCE(TaxNo, '') = '' AND NOT " +
                         openShiftBill,
                     {firstDay}));
    int exemptBills = 0;
    for (bool more = !bills.IsEOF(); more; more = bills.FetchRow()) {
        const auto amount = [&](const char* column) { return bills.value(column).toDouble(); };
        const std::string bill = bills.GetFieldValue("DocNo").toStdString();
        ASSERT_NEAR(amount("lines"), amount("NetDebtAmount"), 0.001) << bill;
        ASSERT_NEAR(amount("taxable"), amount("SumOfItemAmount"), 0.001) << bill;
        ASSERT_NEAR(amount("exempt"), amount("ExceptTaxAmount"), 0.001) << bill;
        ASSERT_NEAR(amount("zerorated"), amount("ZeroTaxAmount"), 0.001) << bill;
        ASSERT_NEAR(amount("TaxAmount"), std::round(amount("taxable") * 700.0 / 107.0) / 100.0, 0.001) << bill;
        ASSERT_NEAR(amount("BeforeTaxAmount") + amount("TaxAmount"), amount("taxable"), 0.001) << bill;
        exemptBills += amount("exempt") > 0;
    }
    EXPECT_GT(exemptBills, 0);

    // What was paid covers each bill: cash kept, card and coupons, the change cut to a
    // quarter baht and the cut kept as the bill's rounding.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXArInvoice WHERE DocDate >= ? AND COALESCE(TaxNo, '') = '' AND "
                     "(ABS(SumCashAmount + SumCreditAmount "
                     "+ CoupongAmount - NetDebtAmount - DiffAmount) > 0.001 OR DiffAmount < 0 OR DiffAmount >= 0.25)",
                     {firstDay}),
              0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXArInvoice h WHERE h.SumCreditAmount > 0 AND NOT EXISTS "
                     "(SELECT 1 FROM KXCreditCard c WHERE c.DocNo = h.DocNo AND ABS(c.Amount - h.SumCreditAmount "
                     "- h.ChargeAmount) < 0.001)"),
              0);
    EXPECT_NEAR(number("SELECT SUM(PAYAMOUNT) FROM KXRECMONEY WHERE DocNo NOT IN (SELECT DocNo FROM KXArInvoice "
                       "WHERE " +
                       openShiftBill + ")"),
                number("SELECT SUM(NetDebtAmount - CoupongAmount) FROM KXArInvoice WHERE NOT " + openShiftBill), 0.001);
    EXPECT_NEAR(number("SELECT SUM(CouponVal) FROM KXCOUPONRECEIVE"),
                number("SELECT SUM(CoupongAmount) FROM KXArInvoice"), 0.001);
    // The full-tax-invoice till names the customer on every bill, as the till stores it.
    EXPECT_GT(number("SELECT COUNT(*) FROM KXArInvoice WHERE MachineNo = 'T3'"), 0);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXArInvoice WHERE MachineNo = 'T3' AND COALESCE(ArName, '') = ''"), 0);

    // Two tills, two shifts a day, four weeks (the full-tax-invoice till T3 stands apart).
    EXPECT_EQ(number("SELECT COUNT(*) FROM TRMCashierShift WHERE ShiftStatus = 1 AND DocDate >= ? "
                     "AND DocDate <> ? AND MachineNo IN ('T1', 'T2')",
                     {firstDay, kMembersDay}),
              2 * 2 * 28);
    EXPECT_EQ(number("SELECT COUNT(*) FROM TRMCashierShift s WHERE s.DocDate >= ? AND s.MachineNo IN ('T1', 'T2') AND "
                     "s.ShiftStatus = 1 AND ("
                     "s.SaleCount <> (SELECT COUNT(*) FROM KXArInvoice i WHERE i.CashierCode = s.CashierCode "
                     "AND i.ShiftCode = s.ShiftCode AND i.MachineNo = s.MachineNo AND i.DocDate = s.DocDate) "
                     "OR ABS(s.CashAmount - (SELECT SUM(i.SumCashAmount) FROM KXArInvoice i WHERE "
                     "i.CashierCode = s.CashierCode AND i.ShiftCode = s.ShiftCode AND i.MachineNo = s.MachineNo "
                     "AND i.DocDate = s.DocDate)) > 0.001 "
                     // A cash-in of the shift's takings moves its money in the till by the cash.
                     "OR ABS(s.CashInTill - s.CashAmount - (SELECT COALESCE(SUM(c.CashAmount), 0) FROM TRMCashierInc c "
                     "WHERE c.WorkNo = s.DocNo)) > 0.001 "
                     "OR s.TaxInvStart > s.TaxInvStop)",
                     {firstDay}),
              0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SampleCompanyTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

class SampleCompanyLoadTest : public ::testing::TestWithParam<DbEngine> {};

TEST_P(SampleCompanyLoadTest, AFaultyTableLeavesNothingBehind)
{
    testdb::Scratch scratch(GetParam());
    CZDataSource db;
    MAKE_COMPANY_OR_SKIP(scratch, db);
    QTemporaryDir folder;
    const auto writeFile = [&](const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
    };
    // Files load in name order: the units first, then a file naming a column the schema lacks.
    ASSERT_TRUE(writeFile("KXItemUnit.tsv", "Code\tName\nPCS\tชิ้น\nBOX\tกล่อง\n"));
    ASSERT_TRUE(writeFile("TRmShift.tsv", "Code\tName\tStartsAt\n01\tกะเช้า\t07:00\n"));
    QString why;
    EXPECT_FALSE(LoadSampleCompany(db, folder.path(), &why));
    EXPECT_TRUE(why.contains("StartsAt")) << why.toStdString();
    CZRowset units(&db);
    ASSERT_TRUE(units.Open("SELECT COUNT(*) FROM KXItemUnit"));
    EXPECT_EQ(units.GetFieldValueInt(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, SampleCompanyLoadTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace

// The copy the tests take of a sample made once holds every row of a sample made afresh.
TEST_P(SampleCompanyTest, TheTestsCachedCopyHoldsEveryRow)
{
    testdb::Scratch copyScratch{GetParam()};
    CZDataSource copy;
    MAKE_SAMPLE_COMPANY_OR_SKIP(copyScratch, copy);
    for (const SchemaTable& table : CompanySchema().tables) {
        SCOPED_TRACE(table.name.toStdString());
        const QString sql = "SELECT COUNT(*) FROM " + table.name;
        CZRowset made(&db);
        CZRowset copied(&copy);
        ASSERT_TRUE(made.Open(sql) && copied.Open(sql));
        EXPECT_EQ(copied.value(0).toInt(), made.value(0).toInt());
    }
}
