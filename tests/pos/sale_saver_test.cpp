// Saving a sale on the sample company: the rows a paid bill leaves, stored whole or not at
// all, and the till's steps that follow only a stored sale.

#include "sale_saving_fixture.h"

#include <limits>
#include <set>
#include <vector>

#include "framework/core/command_ids.h"
#include "framework/core/lookup_helpers.h"
#include "platform/db/dates.h"
#include "pos/core/bill_numbers.h"
#include "support/expected_rows.h"

namespace {

using SaleSaverTest = SaleSavingTest;

using testsupport::ExpectRow;
using Expected = testsupport::ExpectedRow;

// Case folders: a bill as entered and the rows its save must leave.
const QString kCases = QStringLiteral(POS_TEST_CASES);

// In the number, 691213 is the day as two-digit year, month and day: 2569 gives 69, then 12 and
// 13. The tests name this constant outright, so they rely on machine T9 having no bill of that day
// when they start.
const QString kFirstBill = QStringLiteral("T9691213-0001");  // machine T9 on 13/12/2569
// The same day as in kFirstBill, in the Gregorian calendar: 2026 + 543 = 2569. Move one and the
// other must move with it.
const QDate kToday(2026, 12, 13);

TEST_P(SaleSaverTest, CashSaleStoresItsRows)
{
    const QString folder = kCases + "/cash_sale/";
    StartBill();
    // The records run in file order. The first field picks the step: "line" carries item, quantity
    // and price, "cash" the amount handed over. A record starting with another word is passed over
    // without an error, so a misspelt one shows up only in the stored rows.
    for (const QStringList& entry : testsupport::ReadCaseRecords(folder + "bill.tsv")) {
        if (entry.first() == "line")
            till.AddLine(entry.at(1), entry.at(2).toDouble(), entry.at(3).toDouble());
        else if (entry.first() == "cash")
            till.PayCash(entry.at(1).toDouble());
    }
    // One condition serves the counts before and after the save, so the two can differ only by
    // what the save wrote.
    const QString itemRequest =
        "ItemCode = ? AND DocDate = ? AND ProcessType = 11 AND ProcessCase = 1 AND "
        "ProcessFlag = 0 AND FlowStatus = 1";
    // Counted before the save and compared as a difference, so stock requests already in the table
    // do not matter.
    const int requests = count("ProcessStock");
    const int itemRequests = count("ProcessStock", itemRequest, {"P01002", kToday});
    // The list of steps is compared whole further down, so what the entry of the bill noted must
    // go first.
    till.calls.clear();
    // Read on both sides of the save: the time stamped on the lines has to fall between the two
    // readings.
    const int serverTimeBefore = GetServerTime();

    ASSERT_TRUE(till.saver.FinishSale());

    const int serverTimeAfter = GetServerTime();
    EXPECT_EQ(till.billNo, kFirstBill);
    // 37.40 paid with 100: the change 62.60 is cut to 62.50 and the bill keeps the 0.10.
    ExpectRow(row("SELECT * FROM KXArInvoice WHERE DocNo = ?", {kFirstBill}),
              testsupport::ReadExpectedRow(folder + "KXArInvoice.tsv"));

    ASSERT_EQ(count("KXArInvoiceSub", "DocNo = ?", {kFirstBill}), 2);
    ExpectRow(row("SELECT * FROM KXArInvoiceSub WHERE DocNo = ? AND LineNumber = 0", {kFirstBill}),
              testsupport::ReadExpectedRow(folder + "KXArInvoiceSub-line0.tsv"));
    // The price holds 7% VAT: 23.40 / 1.07 = 21.87 is what the line is worth without it.
    ExpectRow(row("SELECT * FROM KXArInvoiceSub WHERE DocNo = ? AND LineNumber = 1", {kFirstBill}),
              {{"ItemCode", "P01002"}, {"Amount", 23.40}, {"NetAmount", 21.87}});
    // Every line carries the server's time of day at the save (unless midnight passed meanwhile).
    ASSERT_GT(serverTimeAfter, 0);
    CZRowset times(&db());
    ASSERT_TRUE(times.Open("SELECT behindindex FROM KXArInvoiceSub WHERE DocNo = ?", {kFirstBill}));
    for (bool more = !times.IsEOF(); more; more = times.FetchRow()) {
        const int time = times.GetFieldValueInt(1);
        // The first half lets the check pass when the clock went round midnight: the reading
        // before is then greater than the one after, and no range can be tested.
        EXPECT_TRUE(serverTimeBefore > serverTimeAfter || (serverTimeBefore <= time && time <= serverTimeAfter))
            << time << " not between " << serverTimeBefore << " and " << serverTimeAfter;
    }
    // One stock request for each of the two lines; the next check finds exactly one of them for
    // P01002, with the expected type, case and flags.
    EXPECT_EQ(count("ProcessStock"), requests + 2);
    EXPECT_EQ(count("ProcessStock", itemRequest, {"P01002", kToday}), itemRequests + 1);

    ASSERT_EQ(count("KXRECMONEY", "DocNo = ?", {kFirstBill}), 1);
    // The cash row takes the bill's own 37.40, neither the 100 handed over nor the 37.50 left in
    // the drawer after the cut change.
    ExpectRow(row("SELECT * FROM KXRECMONEY WHERE DocNo = ?", {kFirstBill}), {{"PAYMENTTYPE", 0},
                                                                              {"PAYAMOUNT", 37.40},
                                                                              {"HOMEAMOUNT", 37.40},
                                                                              {"SaveFrom", -1},
                                                                              {"ArCode", "CASH"},
                                                                              {"MyDescription", "MESS_POS"},
                                                                              {"LineNumber", 0}});
    // The till's cash grows by what stays in the drawer: 100 - 62.50 = 37.50, which is 0.10 more
    // than the cash row above.
    EXPECT_DOUBLE_EQ(number("SELECT CashInTill FROM TRMCashierShift WHERE DocNo = ?", {kWorkNo}), 37.5);
    ExpectRow(row("SELECT * FROM KXUserLogBook WHERE DocNo = ?", {kFirstBill}), {{"MenuID", kCmdFrontStoreSale},
                                                                                 {"DetailCount", 2},
                                                                                 {"ShortWord", "33000"},
                                                                                 {"DocDate", kToday},
                                                                                 {"UserID", "K01"}});

    // Only the stored sale opens the drawer, prints, shows and speaks the change.
    EXPECT_EQ(till.calls.join(" ").toStdString(),
              "OpenCashDrawer PrintReceipt CheckTillLimit WriteDisplay(12) WriteDisplay(13) Display(0,Cash,100.00) "
              "Display(1,Change,62.50) ShowChange(100,62.5) OnRecNew");
    // The status line shows the exact difference, 100 - 37.40 = 62.60, while the payment below
    // holds the 62.50 really given back. An amount of zero is written as 0, without decimals.
    EXPECT_EQ(till.status.toStdString(),
              "CASH_AMOUNT 100.00 CREDIT_AMOUNT_CHARGE 0 COUPON_AMOUNT 0  SMALL_CHANGE 62.60");
    EXPECT_DOUBLE_EQ(till.payment.m_ChangeAmount, 62.5);
    EXPECT_DOUBLE_EQ(till.payment.m_ReceivedAmount, 100.0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
}

// Cash, two cards and coupons on a bill recalled from the held bills.
TEST_P(SaleSaverTest, MixedPaymentStoresCardCouponAndMoneyRows)
{
    // The held bill and its line must be there first, or finding none after the save would prove
    // nothing.
    ASSERT_TRUE(testdb::insertRows(db(), "TRMHoldingBill", {{{"DocNo", "H0001"}, {"DocDate", kToday}}}));
    ASSERT_TRUE(testdb::insertRows(db(), "TRMHoldingBillSUB", {{{"DocNo", "H0001"}, {"ItemCode", "P01001"}}}));
    StartBill();
    // The number names the held bill and the flag asks for its removal; the save then deletes it
    // from both holding tables.
    till.sale.bill().HeldBillNo = "H0001";
    till.sale.bill().DeleteHeldBill = true;
    till.AddLine("P01001", 10, 50.00);
    CPosPaymentState& pay = till.payment;
    // Each card carries its charge, then the amount without and with it: 2% of 200 is 4, so 204;
    // 2% of 100 is 2, so 102.
    pay.m_Cards = {CCardPayment("CR", "2%", 4, "4111222233334444", "A123", 200, 204, "BK1", "BR01", "15/12/2569"),
                   CCardPayment("DB", "2%", 2, "5500111122223333", "B456", 100, 102, "BK1", "BR01", "16/12/2569")};
    // The payment's own card fields describe one card, here the second, and the bill's header is
    // expected to show that one. Both cards are kept in full only in the card and money rows.
    pay.m_CardType = "DB";
    pay.m_CardNo = "5500111122223333";
    pay.m_ApproveNo = "B456";
    pay.m_SettleDate = "16/12/2569";
    pay.m_ChargeWord = "2%";
    pay.m_BankCode = "BK1";
    pay.m_BankBranch = "BR01";
    // Sums over the two cards: 204 + 102 = 306 with the charges, 200 + 100 = 300 without, and 4 +
    // 2 = 6 of charge.
    pay.m_CardAmount = 306;
    pay.m_CardBaseAmount = 300;
    pay.m_ChargeAmount = 6;
    pay.m_IncludeCharge = 1;
    // The middle coupon has neither code nor value and must leave no row. GC50 is then expected at
    // LineNumber 1, so the numbers count stored coupons and not places in this list.
    pay.m_Coupons = {CCouponPayment("0", "GC100", "00010", "00010", "001", 1, 0, 100, -1),
                     CCouponPayment("1", "", "", "", "", 0, 0, 0, -1),
                     CCouponPayment("1", "GC50", "00020", "00021", "002", 2, 0, 50, -1)};
    pay.m_CouponAmount = 150;
    // Received in all: 306 by card, 150 in coupons and 100 in cash, 556 against the 506 due.
    till.PayCash(100);

    ASSERT_TRUE(till.saver.FinishSale());

    // 500 + charge 6 is due; 556 received: 50 change, all of it from the cash.
    ExpectRow(row("SELECT * FROM KXArInvoice WHERE DocNo = ?", {kFirstBill}), {{"CreditType", "DB"},
                                                                               {"CreditNo", "5500111122223333"},
                                                                               {"CofirmNo", "B456"},
                                                                               {"ChargeWord", "2%"},
                                                                               {"CreditBranch", "BR01"},
                                                                               {"CreditDueDate", QDate(2026, 12, 16)},
                                                                               {"CreditBaseAmount", 300.0},
                                                                               {"ChargeAmount", 6.0},
                                                                               {"GrandTotal", 506.0},
                                                                               {"SumCreditAmount", 300.0},
                                                                               {"CoupongAmount", 150.0},
                                                                               {"SumCashAmount", 50.0},
                                                                               {"ChangeAmount", 50.0},
                                                                               {"NetDebtAmount", 500.0}});
    // One row for each card. Its Amount includes the charge (204), unlike PAYAMOUNT in the money
    // rows, which leaves the charge out.
    ASSERT_EQ(count("KXCreditCard", "DocNo = ?", {kFirstBill}), 2);
    ExpectRow(row("SELECT * FROM KXCreditCard WHERE DocNo = ? AND CreditType = 'CR'", {kFirstBill}),
              {{"PosDocNo", kFirstBill},
               {"CreditCardNo", "4111222233334444"},
               {"BankCode", "BK1"},
               {"BankBranchCode", "BR01"},
               {"ConfirmNo", "A123"},
               {"SaveFrom", -1},
               {"MyDescription", "MESS_POS"},
               {"DueDate", QDate(2026, 12, 15)},
               {"ArCode", "CASH"},
               {"ExchangeRate", 1.0},
               {"ReceiveDate", kToday},
               {"ChargeAmount", 4.0},
               {"Amount", 204.0}});
    // Two card rows and one cash row. Coupons are not among them: they have a table of their own.
    ASSERT_EQ(count("KXRECMONEY", "DocNo = ?", {kFirstBill}), 3);
    // The card number in RefNo tells the two card rows apart. PAYAMOUNT is the 100 paid towards
    // the bill and CHQTOTALAMOUNT the 102 charged to the card.
    ExpectRow(row("SELECT * FROM KXRECMONEY WHERE DocNo = ? AND RefNo = ?", {kFirstBill, "5500111122223333"}),
              {{"PAYMENTTYPE", 1},
               {"PAYAMOUNT", 100.0},
               {"HOMEAMOUNT", 100.0},
               {"CHQTOTALAMOUNT", 102.0},
               {"CreditType", "DB"},
               {"ChargeAmount", 2.0},
               {"ChargeWord", "2%"},
               {"RefDate", QDate(2026, 12, 16)},
               {"ConfirmNo", "B456"},
               {"BankCode", "BK1"},
               {"SaveFrom", -1}});
    // 100 in cash less the 50 given back. The change comes out of the cash alone, so the card rows
    // keep their full amounts.
    ExpectRow(row("SELECT * FROM KXRECMONEY WHERE DocNo = ? AND PAYMENTTYPE = 0", {kFirstBill}),
              {{"PAYAMOUNT", 50.0}, {"CHQTOTALAMOUNT", 0.0}});

    ASSERT_EQ(count("KXCOUPONRECEIVE", "DocNo = ?", {kFirstBill}), 2);
    // Two coupons, numbers 00020 to 00021, make one row with a count of 2. CouponVal is the 50
    // entered for the pair, not 50 times 2.
    ExpectRow(row("SELECT * FROM KXCOUPONRECEIVE WHERE DocNo = ? AND LineNumber = 1", {kFirstBill}),
              {{"CouponCode", "GC50"},
               {"CouponNo", "00020"},
               {"ToCouponNo", "00021"},
               {"CouponType", 1},
               {"Book", "002"},
               {"CouponCount", 2},
               {"CouponVal", 50.0}});
    // A coupon of type 0 serves once; the others stay as they were.
    EXPECT_EQ(value("SELECT CouponStatus FROM KXCoupon WHERE Code = 'GC100'").toInt(), 1);
    EXPECT_EQ(value("SELECT CouponStatus FROM KXCoupon WHERE Code = 'GC50'").toInt(), 0);

    EXPECT_EQ(count("TRMHoldingBill", "DocNo = 'H0001'") + count("TRMHoldingBillSUB", "DocNo = 'H0001'"), 0);
    // Only cash counts here: 100 received less 50 of change. Cards and coupons leave the till's
    // figure alone.
    EXPECT_DOUBLE_EQ(number("SELECT CashInTill FROM TRMCashierShift WHERE DocNo = ?", {kWorkNo}), 50.0);
}

// Row 1 of three is voided; the bill discount lowers the taxable total that carries VAT.
TEST_P(SaleSaverTest, VoidedLineAndBillDiscount)
{
    StartBill();
    till.AddLine("P01001", 1, 100.00);
    till.AddLine("P01002", 1, 50.00);
    till.AddLine("P01003", 1, 30.00);
    // VoidLine counts rows from 1, so 2 is P01002, the line that bill().line() and LineNumber call
    // 1.
    till.sale.VoidLine(2);
    // The discount is passed as an amount with its wording beside it: 10% of the 130 left after
    // the void is 13, so the voided 50 takes no part.
    till.PayCash(200, 13, "10%");
    const int requests = count("ProcessStock");

    ASSERT_TRUE(till.saver.FinishSale());

    std::vector<QString> stored;
    CZRowset lines(&db());
    ASSERT_TRUE(lines.Open("SELECT LineNumber, ItemCode FROM KXArInvoiceSub WHERE DocNo = ? ORDER BY LineNumber",
                           {kFirstBill}));
    for (bool more = !lines.IsEOF(); more; more = lines.FetchRow())
        stored.push_back(lines.GetFieldValue(1) + ":" + lines.GetFieldValue(2));
    // The lines that remain keep their own numbers, and the gap at 1 stays. Numbering them afresh
    // on the way to the database would break this.
    EXPECT_EQ(stored, (std::vector<QString>{"0:P01001", "2:P01003"}));
    // The voided line asks for no stock movement: two requests for three rows.
    EXPECT_EQ(count("ProcessStock"), requests + 2);
    // The user log counts the rows as entered, the voided one too, so it says 3 where the bill
    // stores 2.
    EXPECT_EQ(value("SELECT DetailCount FROM KXUserLogBook WHERE DocNo = ?", {kFirstBill}).toInt(), 3);

    // 130 less 13: VAT of 117 is 7.65.
    ExpectRow(row("SELECT * FROM KXArInvoice WHERE DocNo = ?", {kFirstBill}), {{"SumOfItemAmount", 130.0},
                                                                               {"DiscountWord", "10%"},
                                                                               {"DiscountAmount", 13.0},
                                                                               {"AfterDiscount", 117.0},
                                                                               {"NetDebtAmount", 117.0},
                                                                               {"TaxAmount", 7.65},
                                                                               {"BeforeTaxAmount", 109.35},
                                                                               {"SumCashAmount", 117.0},
                                                                               {"ChangeAmount", 83.0},
                                                                               {"DiffAmount", 0.0}});
    // 200 received less 83 of change, the same 117 the header gives as cash.
    EXPECT_DOUBLE_EQ(number("SELECT PAYAMOUNT FROM KXRECMONEY WHERE DocNo = ?", {kFirstBill}), 117.0);
}

// A full tax invoice for a member with taxable, exempt and zero-rated lines: VAT comes
// only from the taxable part, less its share of the bill discount.
TEST_P(SaleSaverTest, VatOfTheTaxablePartOnly)
{
    // This setting turns the sale into a full tax invoice. It needs a customer with a name, hence
    // C0001 and not the default customer.
    app.posConfig.TaxInvType = 1;
    StartBill("C0001");
    // One line of each tax kind: 107 taxable, 50 exempt and 20 zero-rated, 177 together.
    till.AddLine("P01001", 1, 107.00);
    till.AddLine("P08001", 1, 50.00);
    till.AddLine("P12001", 1, 20.00);
    // Makes sure the sample item really is exempt; were it not, the figures below would fail for a
    // reason that has nothing to do with the save.
    ASSERT_DOUBLE_EQ(till.sale.bill().totals().Exempt, 50.0);
    // 17.70 off 177: the taxable 107 bears 10.70 of it.
    till.PayCash(200, 17.70, "10%");
    till.calls.clear();

    ASSERT_TRUE(till.saver.FinishSale());

    // The taxable part is 107 - 10.70 = 96.30, which is 90 plus 6.30 of VAT at 7%. The exempt 50
    // and the zero-rated 20 stand here before the discount.
    const Expected taxSplit{
        {"BeforeTaxAmount", 90.0}, {"TaxAmount", 6.30}, {"ExceptTaxAmount", 50.0}, {"ZeroTaxAmount", 20.0}};
    ExpectRow(row("SELECT * FROM KXArInvoice WHERE DocNo = ?", {kFirstBill}), taxSplit);
    // 177 - 17.70 = 159.30 is owed. The change of 40.70 is cut to 40.50, so 159.50 of cash stays
    // and the 0.20 between them is stored in DiffAmount.
    ExpectRow(row("SELECT * FROM KXArInvoice WHERE DocNo = ?", {kFirstBill}),
              {{"PosStatus", 3},
               {"TaxNo", kFirstBill},
               {"ArName", "นายประเสริฐ มั่นคง"},
               {"ArAddress", "11/2 หมู่ 2 ตำบลห้วยจรเข้\r\nอำเภอเมือง จังหวัดนครปฐม 73000"},
               {"TotalAmount", 107.0},
               {"NetDebtAmount", 159.30},
               {"ChangeAmount", 40.50},
               {"DiffAmount", 0.20},
               {"SumCashAmount", 159.50},
               {"CUSTGROUPCODE", "G02"}});
    // The VAT row reports the exempt and zero-rated sales as charged: less their 7 of the
    // discount (5 and 2); the bill keeps them as its items add up.
    ExpectRow(row("SELECT * FROM KXOutputTax WHERE DocNo = ?", {kFirstBill}),
              {{"BeforeTaxAmount", 90.0}, {"TaxAmount", 6.30}, {"ExceptTaxAmount", 45.0}, {"ZeroTaxAmount", 18.0}});
    ExpectRow(row("SELECT * FROM KXOutputTax WHERE DocNo = ?", {kFirstBill}),
              {{"BookCode", "SJ"},
               {"SaveFrom", -1},
               {"Source", -1},
               {"DocDate", kToday},
               {"TaxNo", kFirstBill},
               {"TaxDate", kToday},
               {"ArCode", "C0001"},
               {"TaxRate", 7.0},
               {"ShortTaxDesc", "MESS_POS " + kFirstBill},
               {"Process", 0},
               {"IsPos", 1},
               {"CreatorCode", "K01"},
               {"CreateDateTime", kNow}});
    // Each line takes VAT only when it is taxable.
    CZRowset lines(&db());
    // ExceptTax tells the kinds apart: 0 taxable, 1 exempt, 2 zero-rated. The rows are joined into
    // one string below, so their order has to be fixed by LineNumber.
    ASSERT_TRUE(
        lines.Open("SELECT ItemCode, ExceptTax, NetAmount, PosStatus, TaxNo FROM KXArInvoiceSub WHERE DocNo = ? "
                   "ORDER BY LineNumber",
                   {kFirstBill}));
    // Only the taxable line loses VAT: 107 / 1.07 = 100.00, while 50 and 20 stay as they are. The
    // bill discount is not spread over these net amounts.
    QStringList stored;
    for (bool more = !lines.IsEOF(); more; more = lines.FetchRow())
        stored << QStringList{lines.GetFieldValue(1), lines.GetFieldValue(2), lines.GetFieldValueDoubleSTR(3, 2),
                              lines.GetFieldValue(4), lines.GetFieldValue(5)}
                      .join(" ");
    EXPECT_EQ(
        stored.join(", ").toStdString(),
        QStringLiteral("P01001 0 100.00 3 %1, P08001 1 50.00 3 %1, P12001 2 20.00 3 %1").arg(kFirstBill).toStdString());
    // A full tax invoice goes out as a document in place of the till's receipt, never as both.
    EXPECT_TRUE(till.calls.contains("PrintDocument"));
    EXPECT_FALSE(till.calls.contains("PrintReceipt"));
}

// Coupons worth more than the bill give no change and put no cash in the till.
TEST_P(SaleSaverTest, CouponsGiveNoChange)
{
    StartBill();
    till.AddLine("P01001", 1, 60.00);
    // A coupon of 100 against a bill of 60, with no cash beside it. The 40 left over must not turn
    // into change.
    till.payment.m_Coupons = {CCouponPayment("1", "GC100", "00030", "00030", "001", 1, 0, 100, -1)};
    till.payment.m_CouponAmount = 100;
    till.PayCash(0);

    ASSERT_TRUE(till.saver.FinishSale());

    // The coupon keeps its full 100, and cash and change are 0: the surplus shows up neither as
    // change nor as negative cash.
    ExpectRow(row("SELECT * FROM KXArInvoice WHERE DocNo = ?", {kFirstBill}),
              {{"ChangeAmount", 0.0}, {"SumCashAmount", 0.0}, {"CoupongAmount", 100.0}});
    // Without cash or a card there is nothing for a money row to hold, so none is written, not
    // even one of zero.
    EXPECT_EQ(count("KXRECMONEY", "DocNo = ?", {kFirstBill}), 0);
    EXPECT_DOUBLE_EQ(number("SELECT CashInTill FROM TRMCashierShift WHERE DocNo = ?", {kWorkNo}), 0.0);
}

// One way to spoil a bill that could otherwise be saved. arrange runs after the common bill and
// payment are set up, and shown is what the cashier must see, in order.
struct RefusalCase {
    const char* name;
    std::function<void()> arrange;
    const char* shown;  // the message boxes and the status line after it
};

// A refused save stores nothing and leaves the bill, its payment and its rounding as they
// were; nothing is opened, printed or spoken.
TEST_P(SaleSaverTest, RefusedSaveChangesNothing)
{
    // The common payment of 1100 for 37.40 would ask about the large change. Cases that keep that
    // payment but do not list MESS_ERROR_CONFIRM_CASH therefore also prove that their refusal
    // comes before the question.
    const RefusalCase cases[] = {
        {"LargeChangeAnsweredNo", [this] { answers["MESS_ERROR_CONFIRM_CASH"] = false; }, "MESS_ERROR_CONFIRM_CASH"},
        {"UnderPaid", [this] { till.PayCash(30); }, "MESS_POSFRM1_01"},
        {"NoCustomer", [this] { till.sale.bill().BillMember.clear(); }, "status MESS_ERROR_NOTARCODE"},
        {"PromotionRewardWaiting",
         [this] {
             // With the promotions not yet applied the save has to run the pass itself. The pass
             // stays undone and the question is answered No, so the save stops and asks for the
             // promotion's item.
             till.sale.bill().PromotionsApplied = false;
             till.promotionsDone = false;
             answers["MESS_PRICE_RECRIEVE"] = false;
         },
         "MESS_PROCESS_PROMOTION MESS_PRICE_RECRIEVE MESS_SALE_NOT_SAVED status MESS_INPUT_ITEMPROMO"},
        {"TaxInvoiceWithoutName", [this] { app.posConfig.TaxInvType = 1; }, "MESS_TAXINVOICE_NOT_ARNAME"},
        // At the limit figures are kept to the satang below: NUMERIC(18,4) would take it,
        // but neither engine would give its satang back.
        {"PriceAtTheKeptLimit",
         [this] {
             // The line is a copy, so the price counts only after SetLine, and the totals only
             // after LineAmount. 1e13 is one satang above the limit the message names.
             CPosBillLine line = till.sale.bill().line(0);
             line.Price = CBillNumber(1e13, 2);
             till.sale.bill().SetLine(0, line);
             till.sale.LineAmount(0);
             till.PayCash(2e13);
         },
         "MSG_AMOUNT_TOO_LARGE 9,999,999,999,999.99"},
        {"InfiniteCash", [this] { till.PayCash(std::numeric_limits<double>::infinity()); },
         "MSG_AMOUNT_TOO_LARGE 9,999,999,999,999.99"},
    };
    // All cases share one till and one set of settings. Whatever an earlier case may have changed
    // is put back here before the next bill starts; a new case that touches another setting has to
    // reset it here too.
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        till.sale.bill().Clear();
        till.payment.Clear();
        app.posConfig.TaxInvType = 0;
        till.promotionsDone = true;
        answers.clear();
        StartBill();
        till.AddLine("P01001", 1, 37.40);
        till.PayCash(1100);
        c.arrange();
        // Cleared after arrange, so that only what the save itself says and does is compared.
        messages.clear();
        till.status.clear();
        till.calls.clear();
        // A copy, not a reference: the save works on till.payment, and the checks below need the
        // figures from before it.
        const CPosPaymentState before = till.payment;

        EXPECT_FALSE(till.saver.SaveSale());

        QStringList shown = messages;
        if (!till.status.isEmpty())
            shown << "status " + till.status;
        EXPECT_EQ(shown.join(" ").toStdString(), c.shown);
        // This runs after each case, so it also shows that no earlier refusal left a bill behind.
        EXPECT_EQ(count("KXArInvoice", "MachineNo = 'T9'"), 0);
        EXPECT_EQ(till.payment.m_ChangeAmount, before.m_ChangeAmount);
        EXPECT_EQ(till.payment.m_ReceivedAmount, before.m_ReceivedAmount);
        // Cutting a change of 1062.60 to 1062.50 would leave a rounding of 0.10. A refused save
        // must not leave it on the payment or on the bill, where the next attempt would start from
        // it.
        EXPECT_EQ(till.payment.m_RoundingDiff, 0.0);
        EXPECT_EQ(till.sale.bill().RoundingDiff, 0.0);
        EXPECT_EQ(till.sale.bill().count(), 1);
        QStringList steps = till.calls;
        // The promotion pass may run before a save is refused, so it is left out. Whatever else
        // remains belongs to a stored sale only.
        steps.removeAll("ProcessPromotions");
        EXPECT_TRUE(steps.isEmpty()) << steps.join(" ").toStdString();
    }
}

// A payment for the 37.40 bill, whether the question must come, the answer given to it, and the
// change the stored bill must show.
struct ChangeCase {
    double cash;
    bool asked;
    bool yes;
    double storedChange;  // -1: not stored
};

// A change of 1000 or more is confirmed first; 999.75 is not asked.
TEST_P(SaleSaverTest, LargeChangeIsConfirmed)
{
    // 1037.15 - 37.40 = 999.75 stays below the limit and 1037.40 - 37.40 = 1000 reaches it. The
    // last two cases differ only in the answer, so it alone decides whether the bill is stored.
    const ChangeCase cases[] = {
        {1037.15, false, true, 999.75}, {1037.40, true, true, 1000.0}, {1037.40, true, false, -1}};
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.cash);
        till.sale.bill().Clear();
        till.payment.Clear();
        StartBill();
        till.AddLine("P01001", 1, 37.40);
        till.PayCash(c.cash);
        messages.clear();
        answers["MESS_ERROR_CONFIRM_CASH"] = c.yes;
        // Emptied so that a number left by the case before cannot pass for one taken by a refused
        // save.
        till.billNo.clear();

        EXPECT_EQ(till.saver.SaveSale(), c.storedChange >= 0);

        EXPECT_EQ(messages.contains("MESS_ERROR_CONFIRM_CASH"), c.asked);
        if (c.storedChange >= 0)
            EXPECT_DOUBLE_EQ(number("SELECT ChangeAmount FROM KXArInvoice WHERE DocNo = ?", {till.billNo}),
                             c.storedChange);
        else
            EXPECT_TRUE(till.billNo.isEmpty());
    }
}

// A bill that uses every kind of row: a member's tax invoice recalled from the held
// bills, paid with cash, a card and a single-use coupon, with points and the user log.
class EveryRowTest : public SaleSavingTest {
protected:
    void SetUp() override
    {
        SaleSavingTest::SetUp();
        // A skip or a failed ASSERT in the base SetUp leaves only that function, not this one.
        // Going on would use a database that may not be open.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(testdb::insertRows(db(), "TRMHoldingBill", {{{"DocNo", "H0001"}, {"DocDate", kToday}}}));
        ASSERT_TRUE(testdb::insertRows(db(), "TRMHoldingBillSUB", {{{"DocNo", "H0001"}, {"ItemCode", "P01001"}}}));
        // The setting for a tax invoice brings the VAT row, MarkType 2 both the count and the
        // value of points, and the member flag the update of the customer's points.
        app.posConfig.TaxInvType = 1;
        app.posConfig.MarkType = 2;
        till.member = true;
        StartBill("C0001");
        till.sale.bill().HeldBillNo = "H0001";
        till.sale.bill().DeleteHeldBill = true;
        // 2 x 50 taxable and 50 exempt come to 150, so the VAT row has both kinds of sale to
        // report.
        till.AddLine("P01001", 2, 50.00);
        till.AddLine("P08001", 1, 50.00);
        CPosPaymentState& pay = till.payment;
        pay.m_Cards = {CCardPayment("CR", "", 0, "4111222233334444", "A1", 30, 30, "BK1", "BR01", "15/12/2569")};
        pay.m_CardType = "CR";
        pay.m_CardNo = "4111222233334444";
        pay.m_CardAmount = 30;
        pay.m_CardBaseAmount = 30;
        // Type "0" is the single-use kind: saving it also marks the coupon as used, a write that a
        // coupon of type 1 would not cause.
        pay.m_Coupons = {CCouponPayment("0", "GC50", "00040", "00040", "001", 1, 0, 20, -1)};
        pay.m_CouponAmount = 20;
        // 30 by card, 20 in coupon and 200 in cash are 250 for a bill of 150. The change of 100 is
        // too small to be asked about, so no question interrupts the save.
        till.PayCash(200);
    }

    // What a save can change, table by table.
    QStringList snapshot()
    {
        QStringList state;
        // Row counts cover what a save inserts or deletes. Cash, coupon status and points are
        // changed in rows that already exist, which no count would show, so their values are added
        // below.
        for (const char* table :
             {"KXArInvoice", "KXArInvoiceSub", "ProcessStock", "KXCreditCard", "KXRECMONEY", "KXCOUPONRECEIVE",
              "KXOutputTax", "KXUserLogBook", "TRMHoldingBill", "TRMHoldingBillSUB"})
            state << QStringLiteral("%1 %2").arg(table).arg(count(table));
        state << "till " + value("SELECT CashInTill FROM TRMCashierShift WHERE DocNo = ?", {kWorkNo}).toString();
        state << "coupon " + value("SELECT CouponStatus FROM KXCoupon WHERE Code = 'GC50'").toString();
        state << "points " +
                     value("SELECT SumOfMark1 || ' ' || SumOfAmount1 FROM KXAr WHERE Code = 'C0001'").toString();
        return state;
    }
};

// Whichever write fails, the database keeps none of the bill, and the bill stays on the
// screen with its payment, ready to be paid again.
TEST_P(EveryRowTest, FailureAtAnyWriteLeavesNothing)
{
    const QStringList before = snapshot();
    const CPosPaymentState payment = till.payment;
    QStringList writes;
    // failAt is how many writes may pass before one is refused: 0 refuses the first, 1 the second.
    // Once it equals the number of writes, none is refused, the save succeeds and the loop ends.
    int failAt = 0;
    for (;; ++failAt) {
        SCOPED_TRACE(failAt);
        writes.clear();
        till.saver.SetWriteCheck([&](const QString& write) {
            writes << write;
            // Called once for each write, with its name; returning false makes the save treat that
            // write as failed.
            return writes.size() != failAt + 1;
        });
        messages.clear();
        till.calls.clear();
        if (till.saver.SaveSale())
            break;
        // The save must stop at the refused write and try nothing after it. This also ends the
        // loop if a save fails for another reason before reaching that write.
        ASSERT_EQ(writes.size(), failAt + 1);
        EXPECT_EQ(messages, QStringList{"MESS_SALE_NOT_SAVED\n" + writes.last() + ": refused"});
        EXPECT_EQ(snapshot(), before);
        EXPECT_TRUE(till.calls.isEmpty()) << till.calls.join(" ").toStdString();
        // The bill, the wish to delete the held bill, the change and the point base must be as
        // before, since the next round saves the same bill without entering it again.
        EXPECT_EQ(till.sale.bill().count(), 2);
        EXPECT_TRUE(till.sale.bill().DeleteHeldBill);
        EXPECT_EQ(till.payment.m_ChangeAmount, payment.m_ChangeAmount);
        EXPECT_EQ(till.payment.m_PointBase1, payment.m_PointBase1);
    }

    // The save that went through made every kind of write.
    const std::set<QString> kinds(writes.begin(), writes.end());
    // A set, because a write's name may come more than once. A new kind of write must be added
    // here, and SetUp has to give the bill something that causes it.
    EXPECT_EQ(kinds, (std::set<QString>{"KXArInvoice", "KXArInvoiceSub", "ProcessStock", "TRMCashierShift",
                                        "KXCouponReceive delete", "KXCouponReceive", "KXCoupon", "TRMHoldingBill",
                                        "TRMHoldingBillSUB", "KXCreditCard", "KXRECMONEY card", "KXRECMONEY cash",
                                        "KXOutputTax", "KXUserLogBook", "KXAr points"}));
    // As many refused rounds as there are writes: each one was refused exactly once.
    EXPECT_EQ(failAt, writes.size());
    EXPECT_EQ(till.calls.last(), "OnRecNew");
    // Shows that the snapshot does notice a stored sale; without this, the equal snapshots above
    // could mean that it sees nothing.
    EXPECT_NE(snapshot(), before);
}

// A statement the database refuses midway rolls back what the save had written.
TEST_P(EveryRowTest, DatabaseErrorRollsBackTheSale)
{
    // Here the database itself refuses, not the write check. The snapshot comes after the drop, so
    // the missing table reads alike on both sides of the comparison.
    ASSERT_GE(db().Execute("DROP TABLE KXUserLogBook"), 0);
    const QStringList before = snapshot();
    till.calls.clear();

    EXPECT_FALSE(till.saver.SaveSale());

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("MESS_SALE_NOT_SAVED\n")) << messages[0].toStdString();
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(till.calls.isEmpty()) << till.calls.join(" ").toStdString();
}

// The number is taken under the numbering's lock, held until the bill is stored: another
// till asking for it meanwhile waits rather than reading the same highest number.
TEST_P(SaleSaverTest, NumberIsTakenUnderTheNumberingLock)
{
    if (GetParam() == DbEngine::SQLite)
        GTEST_SKIP() << "a SQLite till holds the write lock from taking the number to the commit";
    StartBill();
    till.AddLine("P01001", 1, 10.00);
    till.PayCash(10);
    // A connection of its own, as another till would have: it looks at the locks while the first
    // connection is in the middle of its save.
    CZDataSource otherTill;
    ASSERT_TRUE(otherTill.Connect(scratch.spec()));
    // pg_locks lists the locks of the whole server; the process number narrows the count to those
    // the till's own connection holds.
    const int tillProcess = testdb::backendPid(db());
    // Gives the number of advisory locks held, or -1 when the query fails, so that a failed look
    // is not taken for no lock.
    const auto advisoryLocks = [&otherTill, tillProcess] {
        CZRowset rows(&otherTill);
        return rows.Open(
                   QString("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND pid = %1")
                       .arg(tillProcess))
                   ? rows.value(0).toInt()
                   : -1;
    };
    // Stays -1 if the check below is never called for the bill's header, and the test then fails
    // instead of passing unseen.
    int heldWhileWriting = -1;
    till.saver.SetWriteCheck([&](const QString& write) {
        // By the time the header is written the number has been taken, so the lock must still be
        // held. The check returns true for each write and only watches the save.
        if (write == "KXArInvoice")
            heldWhileWriting = advisoryLocks();
        return true;
    });

    ASSERT_TRUE(till.saver.SaveSale());

    EXPECT_EQ(till.billNo, kFirstBill);
    EXPECT_EQ(heldWhileWriting, 1);
    // Gone once the save has returned; a lock left behind would keep the other tills waiting for
    // their numbers.
    EXPECT_EQ(advisoryLocks(), 0);
}

// A connection the server dropped (it restarted) refuses the sale being saved, which keeps
// its bill; the next save opens the connection again and stores it.
TEST_P(SaleSaverTest, SavesAgainAfterTheServerDroppedTheConnection)
{
    if (GetParam() == DbEngine::SQLite)
        GTEST_SKIP() << "a SQLite file has no connection to lose";
    StartBill();
    till.AddLine("P01001", 1, 10.00);
    till.PayCash(10);
    // The till's session is ended from a second connection, and the till is not told: it finds out
    // when it next uses its own.
    CZDataSource server;
    ASSERT_TRUE(server.Connect(scratch.spec()));
    ASSERT_TRUE(testdb::endSession(server, db()));
    messages.clear();

    EXPECT_FALSE(till.saver.SaveSale());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("MESS_SALE_NOT_SAVED\n")) << messages[0].toStdString();
    EXPECT_EQ(till.sale.bill().count(), 1);
    // The refused save leaves no number behind, so the retry below can still store the bill as the
    // first of the day.
    EXPECT_TRUE(till.billNo.isEmpty());

    // Nothing is entered or paid again in between: the bill and payment kept by the refused save
    // must be enough.
    EXPECT_TRUE(till.saver.SaveSale()) << messages.join(", ").toStdString();
    EXPECT_EQ(till.billNo, kFirstBill);
    EXPECT_EQ(count("KXArInvoiceSub", "DocNo = ?", {kFirstBill}), 1);
}

// markCon 1 works out the points on the whole bill, 0 on each line. markType 0 gives counts, 1
// values, 2 both. The last four fields are what the bill must store and the customer must gain.
struct PointCase {
    const char* name;
    int markCon;
    int markType;
    bool member;
    int count1, count2;
    double value1, value2;
};

// Points of a member's bill: lines of 150 and 150 earn kind 1, a line of 100 marked "1"
// kind 2; 100 a point of kind 1, kind 2 counted by value only.
TEST_P(SaleSaverTest, MemberPoints)
{
    // At 100 a point, the bill's 300 gives 3 points, but the lines give 150 / 100 = 1 each after
    // rounding down, 2 together. The values 300 and 100 are the same either way.
    const PointCase cases[] = {
        {"CountPerBill", 1, 0, true, 3, 0, 0, 0},     {"CountPerLine", 0, 0, true, 2, 0, 0, 0},
        {"ValuePerBill", 1, 1, true, 0, 0, 300, 100}, {"BothPerLine", 0, 2, true, 2, 0, 300, 100},
        {"NotAMember", 1, 2, false, 0, 0, 0, 0},
    };
    app.posConfig.ValuePerMark1 = 100;
    // With no value set for a point of kind 2, its count must come out as 0, while the 100 is
    // still added as a value.
    app.posConfig.ValuePerMark2 = 0;
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        app.posConfig.MARKCON = c.markCon;
        app.posConfig.MarkType = c.markType;
        till.member = c.member;
        till.sale.bill().Clear();
        till.payment.Clear();
        StartBill("C0001");
        till.AddLine("P01001", 1, 150.00);
        till.AddLine("P01002", 1, 150.00);
        const int promoted = till.AddLine("P01003", 1, 100.00);
        // line() gives a copy; the mark reaches the bill only through SetLine. P "1" moves the 100
        // from kind 1 to kind 2.
        CPosBillLine line = till.sale.bill().line(promoted);
        line.P = "1";
        till.sale.bill().SetLine(promoted, line);
        till.PayCash(400);
        const QString customer =
            "SELECT SumOfMark1, SumOfMark2, SumOfAmount1, SumOfAmount2 FROM KXAr WHERE Code = 'C0001'";
        // Read again for each case, because the cases save to the same customer and the points add
        // up from one to the next. The keys of the row are in lower case.
        const auto was = row(customer);

        ASSERT_TRUE(till.saver.SaveSale());

        ExpectRow(row("SELECT * FROM KXArInvoice WHERE DocNo = ?", {till.billNo}), {{"SumMarkCount1", c.count1},
                                                                                    {"SumMarkCount2", c.count2},
                                                                                    {"SumMarkValue1", c.value1},
                                                                                    {"SumMarkValue2", c.value2}});
        ExpectRow(row(customer), {{"SumOfMark1", was.at("sumofmark1").toInt() + c.count1},
                                  {"SumOfMark2", was.at("sumofmark2").toInt() + c.count2},
                                  {"SumOfAmount1", was.at("sumofamount1").toDouble() + c.value1},
                                  {"SumOfAmount2", was.at("sumofamount2").toDouble() + c.value2}});
        // The mark set on the third line is stored with it, as PriceStatus 1.
        EXPECT_EQ(
            value("SELECT PriceStatus FROM KXArInvoiceSub WHERE DocNo = ? AND LineNumber = 2", {till.billNo}).toInt(),
            1);
        // The bases are worked out in all five cases, even for a customer who is no member; only
        // the points given depend on membership.
        EXPECT_DOUBLE_EQ(till.payment.m_PointBase1, 300.0);
        EXPECT_DOUBLE_EQ(till.payment.m_PointBase2, 100.0);
    }
}

// The finish shows what was paid and what remains, and hands only a paid bill whose lines
// all have a price over to the save.
TEST_P(SaleSaverTest, FinishRefusesWhatIsNotReady)
{
    StartBill();
    till.AddLine("P01001", 1, 37.40);

    till.PayCash(30);
    EXPECT_FALSE(till.saver.FinishSale());
    EXPECT_EQ(till.status.toStdString(), "CASH_AMOUNT 30.00 CREDIT_AMOUNT_CHARGE 0 COUPON_AMOUNT 0  MESS_REMAIN 7.40");
    // 37.40 - 30 is not exactly 7.40 in binary, hence the small tolerance. The display shows what
    // is still due.
    EXPECT_NEAR(till.display, 7.40, 1e-9);

    // A line without a price passes only as a promotion or a voided line.
    const int row = till.AddLine("P01002", 1, 0);
    CPosBillLine line = till.sale.bill().line(row);
    line.P = "0";
    till.sale.bill().SetLine(row, line);
    // Paid in full, so that only the missing price can stop this finish.
    till.PayCash(37.40);
    EXPECT_FALSE(till.saver.FinishSale());
    EXPECT_EQ(messages, QStringList{"SAME_DETAIL_NOTPRICE"});

    // With no bill open, the finish refuses before it looks at the lines: the message about the
    // missing price does not come again, although that line is still there.
    till.billOpen = false;
    messages.clear();
    EXPECT_FALSE(till.saver.FinishSale());
    EXPECT_EQ(messages, QStringList{"MESS_COMMANDNOT_ACTIVE"});
    EXPECT_EQ(till.calls.last(), "ResetCommandLine");
    // Covers the three refusals above together: none of them stored a bill.
    EXPECT_EQ(count("KXArInvoice", "MachineNo = 'T9'"), 0);

    // The same copy of the line, now marked as a promotion. The payment of 37.40 still stands, so
    // the mark is all that has changed since the line was refused.
    till.billOpen = true;
    line.Mark = "P";
    line.P = "1";
    till.sale.bill().SetLine(row, line);
    messages.clear();
    EXPECT_TRUE(till.saver.FinishSale());
    // Paid to the satang: the change reads 0, not nothing.
    EXPECT_EQ(till.status.toStdString(), "CASH_AMOUNT 37.40 CREDIT_AMOUNT_CHARGE 0 COUPON_AMOUNT 0  SMALL_CHANGE 0");
    // The line without a price is stored as well, not dropped.
    EXPECT_EQ(count("KXArInvoiceSub", "DocNo = ?", {kFirstBill}), 2);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
}

// The till warns once a work day when the last stored bill is of another day, and sells;
// the large display shows the change while the note stands, not what is due below zero.
TEST_P(SaleSaverTest, WarnsOfAWorkDateAfterTheLastBill)
{
    // The clock and the work date both move on a day, so the new bill belongs to the 14th and the
    // last one stored does not.
    UiServices().now = [] { return kNow.addDays(1); };
    till.sale.SetWorkDate(kToday.addDays(1));
    StartBill();
    till.AddLine("P01001", 1, 10.00);
    till.PayCash(18);
    // Starts at a value the display cannot be expected to show, so a note that never comes fails
    // the check below.
    double shownWithNote = -1;
    // The display is read at the moment the note appears; after the finish it would be too late,
    // as the till has moved on to the next bill. Returning true answers the note.
    SetMessageRecorder([&](const QString& text) {
        messages << text;
        shownWithNote = till.display;
        return true;
    });

    ASSERT_TRUE(till.saver.FinishSale());

    EXPECT_EQ(messages, QStringList{"MSG_LAST_BILL_OTHER_DAY"});
    // 18 - 10 = 8 of change, shown as a positive figure and not as -8 due.
    EXPECT_DOUBLE_EQ(shownWithNote, 8.0);
    // The number follows the work date, and the count starts at 0001 again on the new day.
    EXPECT_EQ(till.billNo, "T9691214-0001");

    // Once a day: neither a refused nor the next payment of that day warns again.
    messages.clear();
    till.sale.bill().Clear();
    till.payment.Clear();
    StartBill();
    till.AddLine("P01001", 1, 10.00);
    till.PayCash(5);
    // An underpaid attempt on a day already warned about: it is refused for the money, with no
    // second note.
    EXPECT_FALSE(till.saver.FinishSale());
    till.PayCash(10);
    EXPECT_TRUE(till.saver.FinishSale());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();

    // The next work day warns again before its first sale is stored: once the payment is
    // whole, not while a part of it leaves money due.
    till.sale.SetWorkDate(kToday.addDays(2));
    // Only the work date has moved this time, not the clock, so it is the work date that brings
    // the warning back.
    till.sale.bill().Clear();
    till.payment.Clear();
    StartBill();
    till.AddLine("P01001", 1, 10.00);
    till.PayCash(5);
    // The refused part payment must not use up the day's warning, which the full payment below
    // still has to bring.
    EXPECT_FALSE(till.saver.FinishSale());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(", ").toStdString();
    till.PayCash(10);
    EXPECT_TRUE(till.saver.FinishSale());
    EXPECT_EQ(messages, QStringList{"MSG_LAST_BILL_OTHER_DAY"});
}

// Each suite runs once for each database engine, and the tests read the engine through GetParam.
// EveryRowTest is a fixture of its own and needs its own line, or its tests would not run.
INSTANTIATE_SAVING_ON_ENGINES(SaleSaverTest);
INSTANTIATE_SAVING_ON_ENGINES(EveryRowTest);

}  // namespace
