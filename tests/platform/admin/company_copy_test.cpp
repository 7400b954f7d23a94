// Copying a company's rows into another company database: every value as it stands, and
// the row numbers given anew by the target, in the same order, so that its own later
// rows follow them.

#include <gtest/gtest.h>

#include "platform/admin/company_copy.h"
#include "support/company_fixture.h"

namespace {

// Only the target's engine follows the test parameter; the source is built the same way for each
// run.
class CompanyCopyTest : public ::testing::TestWithParam<DbEngine> {
protected:
    // The company copied from, in memory as the sample company is made.
    void connectSource()
    {
        ConnectionSpec memory;
        memory.fileOrHost = ":memory:";
        ASSERT_TRUE(source.Connect(memory));
        ASSERT_TRUE(testdb::makeCompany(source));
    }

    // Declared before the connections, so it is destroyed after them.
    testdb::Scratch scratch{GetParam()};
    CZDataSource source;
    CZDataSource target;
};

TEST_P(CompanyCopyTest, RowsArriveAsTheyStandRenumberedInOrder)
{
    // The target is a whole company with its own schema before the copy starts: the copy is asked
    // for rows, not for tables.
    MAKE_COMPANY_OR_SKIP(scratch, target);
    // An ASSERT inside the helper leaves only the helper. This wrapper makes its failure end the
    // test too, before an unconnected source is used.
    ASSERT_NO_FATAL_FAILURE(connectSource());
    const QDateTime worked(QDate(2026, 12, 13), QTime(10, 15, 30));
    ASSERT_TRUE(testdb::insertRows(source, "KXUserLogBook",
                                   {{{"ShortWord", "first"},
                                     {"MenuID", 10117},
                                     {"WorkDate", worked},
                                     {"DocDate", QDate(2026, 12, 13)},
                                     {"DocNo", "T1-0001"},
                                     {"UserID", "K01"}},
                                    {{"ShortWord", "second"}},
                                    {{"ShortWord", "ขายหน้าร้าน 'third'"}, {"DetailCount", 3}}}));
    // Taking out the middle row leaves a gap in the source's numbers, 1 and 3. A copy that carried
    // the numbers over would show 3 below where 2 is expected.
    ASSERT_EQ(source.Execute("DELETE FROM KXUserLogBook WHERE ShortWord = ?", {"second"}), 1);
    // CreditNo is given as an explicit NULL, to see that it arrives as NULL and not as an empty
    // text or a zero.
    ASSERT_TRUE(testdb::insertRows(source, "KXArInvoice",
                                   {{{"DocNo", "T1-0001"},
                                     {"DocDate", QDate(2026, 12, 13)},
                                     {"TotalAmount", 12.35},
                                     {"TaxRate", 7.0},
                                     {"CreditNo", QVariant()}}}));

    // The transaction belongs to the caller: the copy runs inside it, and the rows are committed
    // here after it reports success.
    CZTransaction tx(target);
    ASSERT_TRUE(tx.StartTransaction());
    QString why;
    ASSERT_TRUE(CopyCompanyRows(source, target, &why)) << why.toStdString();
    ASSERT_TRUE(tx.Commit());

    CZRowset log(&target);
    ASSERT_TRUE(log.Open("SELECT * FROM KXUserLogBook ORDER BY RowOrder"));
    ASSERT_EQ(log.GetRecordCount(), 2);
    // The rows are read in RowOrder, so the checks cover the new numbers and the kept order at
    // once: "first" must be 1 and "third" must be 2.
    EXPECT_EQ(log.GetFieldValueInt("RowOrder"), 1);
    EXPECT_EQ(log.GetFieldValue("ShortWord"), "first");
    EXPECT_EQ(log.GetFieldValueInt("MenuID"), 10117);
    EXPECT_EQ(log.dateTimeValue("WorkDate"), worked);
    EXPECT_EQ(log.dateValue("DocDate"), QDate(2026, 12, 13));
    EXPECT_EQ(log.GetFieldValue("UserID"), "K01");
    // DetailCount was left out when this row was stored, so the value copied is the column's
    // default.
    EXPECT_EQ(log.GetFieldValueInt("DetailCount"), 0);
    ASSERT_TRUE(log.FetchRow());
    EXPECT_EQ(log.GetFieldValueInt("RowOrder"), 2);
    EXPECT_EQ(log.GetFieldValue("ShortWord"), "ขายหน้าร้าน 'third'");
    // DocNo was left out as well, but it has no default to take: the copy must keep it NULL.
    EXPECT_TRUE(log.isNull("DocNo"));
    EXPECT_EQ(log.GetFieldValueInt("DetailCount"), 3);

    CZRowset bill(&target);
    ASSERT_TRUE(bill.Open("SELECT * FROM KXArInvoice"));
    ASSERT_EQ(bill.GetRecordCount(), 1);
    EXPECT_DOUBLE_EQ(bill.value("TotalAmount").toDouble(), 12.35);
    EXPECT_TRUE(bill.isNull("CreditNo"));

    // The target's next row number follows the copied ones.
    ASSERT_TRUE(testdb::insertRows(target, "KXUserLogBook", {{{"ShortWord", "later"}}}));
    // Two rows were copied as 1 and 2, so the row the target numbers itself must get 3. Had the
    // copy written numbers without moving the target's own counter on, this insert could collide
    // with a copied row or repeat its number.
    CZRowset later(&target);
    ASSERT_TRUE(later.Open("SELECT RowOrder FROM KXUserLogBook WHERE ShortWord = ?", {"later"}));
    EXPECT_EQ(later.GetFieldValueInt("RowOrder"), 3);
}

TEST_P(CompanyCopyTest, ARefusedRowNamesItsTable)
{
    MAKE_COMPANY_OR_SKIP(scratch, target);
    ASSERT_NO_FATAL_FAILURE(connectSource());
    // The same unit code goes into both companies, so the copied row meets one the target already
    // holds and its unique key refuses it.
    ASSERT_TRUE(testdb::insertRows(source, "KXItemUnit", {{{"Code", "PCS"}, {"Name", "ชิ้น"}}}));
    ASSERT_TRUE(testdb::insertRows(target, "KXItemUnit", {{{"Code", "PCS"}, {"Name", "ชิ้น"}}}));

    CZTransaction tx(target);
    ASSERT_TRUE(tx.StartTransaction());
    QString why;
    EXPECT_FALSE(CopyCompanyRows(source, target, &why));
    // Only the start of the message is checked, since the rest may differ between engines. The
    // transaction is never committed here.
    EXPECT_TRUE(why.startsWith("KXItemUnit")) << why.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CompanyCopyTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
