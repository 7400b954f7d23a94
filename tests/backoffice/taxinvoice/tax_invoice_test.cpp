// The full tax invoice's rules and writes without the form: which bills and entries a
// save refuses, what a save writes (one output-tax row, bound values), and the till's own
// output-tax row kept with its amounts.

#include <functional>

#include "backoffice/core/tax_invoice.h"
#include "tax_invoice_fixture.h"

namespace {

class TaxInvoiceRulesTest : public TaxInvoiceTest {
protected:
    static CTaxInvoiceEntry entry(const QString& docNo, bool isNew = true)
    {
        CTaxInvoiceEntry e;
        e.isNew = isNew;
        e.DocNo = e.LoadedDocNo = docNo;
        e.TaxNo = QStringLiteral("TIN-0001");
        e.TaxDate = kBillDay;
        e.ArCode = QStringLiteral("C0001");
        e.ArName = QStringLiteral("ร้านทองดี");
        e.ArAddress = QStringLiteral("9 O'Neil Road, Bangkok");
        return e;
    }
    static CTaxInvoiceStamp stamp()
    {
        return {QStringLiteral("SA"), 7.0, QStringLiteral("instead of"), QDateTime(kBillDay, QTime(11, 0))};
    }
};

TEST_P(TaxInvoiceRulesTest, ASaveRefusesWhatNoFullTaxInvoiceMayBeMadeOf)
{
    using Change = std::function<void(CTaxInvoiceEntry&)>;
    const auto bill = [](const char* docNo, bool isNew = true) {
        return Change([=](CTaxInvoiceEntry& e) {
            e.DocNo = e.LoadedDocNo = QString::fromLatin1(docNo);
            e.isNew = isNew;
        });
    };
    const struct {
        const char* what;
        Change change;
        TaxInvoiceRefusal refusal;
    } cases[] = {
        {"a till bill", [](CTaxInvoiceEntry&) {}, TaxInvoiceRefusal::None},
        {"a till bill of a full-tax till", bill("TI06"), TaxInvoiceRefusal::None},
        {"a saved invoice again under its own number",
         [](CTaxInvoiceEntry& e) {
             e.DocNo = e.LoadedDocNo = QStringLiteral("TI04");
             e.isNew = false;
             e.TaxNo = QStringLiteral("TIX-0004");
         },
         TaxInvoiceRefusal::None},
        {"a cancelled bill", bill("TI03"), TaxInvoiceRefusal::Cancelled},
        {"no bill", bill(""), TaxInvoiceRefusal::NoBillNo},
        {"a tax number of another invoice", [](CTaxInvoiceEntry& e) { e.TaxNo = QStringLiteral("TIX-0004"); },
         TaxInvoiceRefusal::TaxNoUsed},
        {"a tax number the till gave", [](CTaxInvoiceEntry& e) { e.TaxNo = QStringLiteral("TIT-0006"); },
         TaxInvoiceRefusal::TaxNoUsed},
        {"no tax number", [](CTaxInvoiceEntry& e) { e.TaxNo.clear(); }, TaxInvoiceRefusal::NoTaxNo},
        {"a tax number too long", [](CTaxInvoiceEntry& e) { e.TaxNo = QString(21, QLatin1Char('9')); },
         TaxInvoiceRefusal::NoTaxNo},
        {"no tax date", [](CTaxInvoiceEntry& e) { e.TaxDate = {}; }, TaxInvoiceRefusal::NoTaxDate},
        {"no name", [](CTaxInvoiceEntry& e) { e.ArName = QStringLiteral("  "); }, TaxInvoiceRefusal::NoCustomerName},
        {"the general customer", [](CTaxInvoiceEntry& e) { e.ArName = QStringLiteral("ลูกค้าทั่วไป"); },
         TaxInvoiceRefusal::NoCustomerName},
        {"no address", [](CTaxInvoiceEntry& e) { e.ArAddress.clear(); }, TaxInvoiceRefusal::NoCustomerAddress},
        {"a number typed but not loaded", [](CTaxInvoiceEntry& e) { e.LoadedDocNo = QStringLiteral("TI06"); },
         TaxInvoiceRefusal::BillNotShown},
        {"a saved invoice given another bill's number",
         [](CTaxInvoiceEntry& e) {
             e.isNew = false;
             e.LoadedDocNo = QStringLiteral("TI04");
         },
         TaxInvoiceRefusal::BillNotShown},
        {"a bill that is gone", bill("TI99"), TaxInvoiceRefusal::BillNotFound},
        {"a bill of PosStatus 0", bill("TI02"), TaxInvoiceRefusal::BillStatus},
        {"a full tax invoice made again", bill("TI04"), TaxInvoiceRefusal::AlreadyFullTax},
        {"a full-tax till's bill posted bill by bill", bill("TI05"), TaxInvoiceRefusal::PostedFullTax},
        {"an abbreviated bill shown as a saved invoice", bill("TI01", false), TaxInvoiceRefusal::BillStatus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CTaxInvoiceEntry e = entry(QStringLiteral("TI01"));
        c.change(e);
        EXPECT_EQ(CheckTaxInvoice(db(), e), c.refusal);
        EXPECT_NE(QString::fromLatin1(TaxInvoiceRefusalKey(c.refusal)).isEmpty(), c.refusal != TaxInvoiceRefusal::None);
    }
}

// A save turns the bill and its lines into PosStatus 2 with one output-tax row and every
// text as typed; the bill cannot be invoiced twice, and saving it again updates the row.
TEST_P(TaxInvoiceRulesTest, ASaveWritesTheBillItsLinesAndOneOutputTaxRow)
{
    execute("UPDATE KXArInvoice SET ExceptTaxAmount = 50, ZeroTaxAmount = 0 WHERE DocNo = 'TI01'");
    const QStringList before = state();
    QString why;
    ASSERT_TRUE(SaveTaxInvoice(db(), entry(QStringLiteral("TI01")), stamp(), &why)) << why.toStdString();
    EXPECT_EQ(
        rows("SELECT PosStatus, TaxNo, ArCode, ArName, ArAddress, BillType FROM KXArInvoice WHERE DocNo = 'TI01'"),
        QStringList{"2|TIN-0001|C0001|ร้านทองดี|9 O'Neil Road, Bangkok|0"});
    EXPECT_EQ(rows("SELECT DISTINCT PosStatus, TaxNo, ArCode FROM KXArInvoiceSub WHERE DocNo = 'TI01'"),
              QStringList{"2|TIN-0001|C0001"});
    EXPECT_EQ(rows("SELECT SaveFrom, Source, TaxNo, ArCode, ShortTaxDesc, IsPos, IsCancel, CreatorCode FROM "
                   "KXOutputTax WHERE DocNo = 'TI01'"),
              QStringList{"-1|-1|TIN-0001|C0001|instead of TI01|1|0|SA"});
    // The till wrote no row for this bill: the new one carries the bill's figures.
    EXPECT_EQ(rows("SELECT BeforeTaxAmount, TaxAmount, ExceptTaxAmount FROM KXOutputTax WHERE DocNo = 'TI01' "
                   "AND TaxRate = 7"),
              QStringList{"100.00|7.00|50.00"});
    EXPECT_EQ(rows("SELECT TaxDate FROM KXOutputTax WHERE DocNo = 'TI01'"),
              rows("SELECT DocDate FROM KXArInvoice WHERE DocNo = 'TI01'"));
    EXPECT_NE(state(), before);

    EXPECT_EQ(CheckTaxInvoice(db(), entry(QStringLiteral("TI01"))), TaxInvoiceRefusal::AlreadyFullTax);
    CTaxInvoiceEntry again = entry(QStringLiteral("TI01"), false);
    again.TaxNo = QStringLiteral("TIN-0002");
    again.ArName = QStringLiteral("ร้านทองดี สาขา 2");
    ASSERT_EQ(CheckTaxInvoice(db(), again), TaxInvoiceRefusal::None);
    ASSERT_TRUE(SaveTaxInvoice(db(), again, stamp(), &why)) << why.toStdString();
    EXPECT_EQ(rows("SELECT TaxNo, ArName FROM KXArInvoice WHERE DocNo = 'TI01'"),
              QStringList{"TIN-0002|ร้านทองดี สาขา 2"});
    EXPECT_EQ(rows("SELECT TaxNo, CreatorCode, LastEditorCode FROM KXOutputTax WHERE DocNo = 'TI01'"),
              QStringList{"TIN-0002|SA|SA"});
}

// The row the full-tax till wrote with the bill's tax amounts is the one updated.
TEST_P(TaxInvoiceRulesTest, TheTillsOutputTaxRowIsUpdatedWithItsAmountsKept)
{
    QString why;
    ASSERT_TRUE(SaveTaxInvoice(db(), entry(QStringLiteral("TI06")), stamp(), &why)) << why.toStdString();
    EXPECT_EQ(rows("SELECT TaxNo, ArCode, BeforeTaxAmount, TaxAmount, LastEditorCode FROM KXOutputTax WHERE "
                   "DocNo = 'TI06'"),
              QStringList{"TIN-0001|C0001|100.00|7.00|SA"});
    EXPECT_EQ(rows("SELECT PosStatus FROM KXArInvoice WHERE DocNo = 'TI06'"), QStringList{"2"});
}

// A bill changed by another user between the check and the save is not written.
TEST_P(TaxInvoiceRulesTest, ABillCancelledSinceItWasCheckedIsNotWritten)
{
    const CTaxInvoiceEntry e = entry(QStringLiteral("TI01"));
    ASSERT_EQ(CheckTaxInvoice(db(), e), TaxInvoiceRefusal::None);
    execute("UPDATE KXArInvoice SET IsCancel = 1 WHERE DocNo = 'TI01'");
    const QStringList before = state();
    EXPECT_FALSE(SaveTaxInvoice(db(), e, stamp()));
    EXPECT_EQ(state(), before);
}

// Two users invoice one bill: both pass the check, the second save finds the bill
// invoiced and writes nothing, so the bill keeps the first invoice and one output-tax row.
TEST_P(TaxInvoiceRulesTest, ABillInvoicedSinceItWasCheckedIsNotInvoicedAgain)
{
    const CTaxInvoiceEntry first = entry(QStringLiteral("TI01"));
    CTaxInvoiceEntry second = first;
    second.TaxNo = QStringLiteral("TIN-0002");
    ASSERT_EQ(CheckTaxInvoice(db(), first), TaxInvoiceRefusal::None);
    ASSERT_EQ(CheckTaxInvoice(db(), second), TaxInvoiceRefusal::None);
    QString why;
    ASSERT_TRUE(SaveTaxInvoice(db(), first, stamp(), &why)) << why.toStdString();
    const QStringList before = state();
    QString failedWrite;
    QString error;
    EXPECT_FALSE(WriteTaxInvoice(db(), second, stamp(), &failedWrite, &error));
    EXPECT_EQ(failedWrite, "KXArInvoice");
    EXPECT_FALSE(SaveTaxInvoice(db(), second, stamp()));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(rows("SELECT TaxNo FROM KXOutputTax WHERE DocNo = 'TI01'"), QStringList{"TIN-0001"});
}

// A save whose first write the server refused as a deadlock runs again and answers success
// with no reason left from the try that was refused.
TEST_P(TaxInvoiceRulesTest, ASaveDoneOnASecondTryAnswersNoReason)
{
    QString why;
    db().FailNthChangeAsConflict(1);
    ASSERT_TRUE(SaveTaxInvoice(db(), entry(QStringLiteral("TI01")), stamp(), &why)) << why.toStdString();
    EXPECT_TRUE(db().ChangeFailureMet());
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    EXPECT_EQ(rows("SELECT TaxNo FROM KXOutputTax WHERE DocNo = 'TI01'"), QStringList{"TIN-0001"});
}

INSTANTIATE_TAX_INVOICE_TEST(TaxInvoiceRulesTest);

}  // namespace
