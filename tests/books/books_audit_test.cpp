// The books audit's own rules: a small company whose books agree, then one figure broken at
// a time, each reported by its rule with the document and the two figures; and the sample
// company after its first drain, which breaks no rule but those of known faults.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iostream>
#include <limits>
#include <map>
#include <set>

#include "framework/core/app_context.h"
#include "known_faults.h"
#include "posting/stockjob/stock_queue.h"
#include "support/books_audit.h"
#include "support/sample_company_fixture.h"

namespace {

using testsupport::AuditBooks;
using testsupport::BooksBreak;
using testsupport::BooksBreakLines;

// A till bill B1 of shift W1, made a full tax invoice with its own VAT row: 2 x A1 for
// 21.40 (VAT 1.40) paid with 100 in cash, change cut to 78.50, 2 points to member M1; a
// posted day of till T1 with no bills left in its VAT row; one A1 returned on note CN1 for
// 10.70, marked posted to the ledger, with its voucher V1 and VAT row; 5 A1 bought; lot item L1 bought 4 and held in one
// lot; the shift closed with 100 handed in.
class BooksAuditTest : public ::testing::TestWithParam<DbEngine> {
protected:
    // Builds books in which every figure agrees with the others, so that a case can change one and
    // expect its rule to speak. A figure changed here usually needs its partners changed too, and
    // the expected texts of the cases quote many of them.
    void SetUp() override
    {
        // Makes the scratch company and opens db on it, or skips the test when that is not
        // possible.
        MAKE_COMPANY_OR_SKIP(scratch, db);
        insert("KXConfigurations", {{{"QtyPoint", 2}, {"AmountPoint", 2}, {"CostPoint", 2}, {"LotStatus", 0}}});
        // A1 was bought 5, sold 2 and returned 1, which leaves 5 - 2 + 1 = 4 at a cost of 2. L1
        // was bought 4 and not sold. Its cost type of 1 goes with the lot row below.
        insert("KXItem", {item("A1", 0, 4, 2), item("L1", 1, 4, 1)});
        // The places of an item must add up to its StockQty, here 4 in a single place each. The
        // case of a short warehouse lowers A1's to 3.
        insert("KXStkWarehouse", {place("A1", 4), place("L1", 4)});
        insert("KXAPINVOICESUB", {bought("P1", "A1", 5), bought("P2", "L1", 4)});
        // The lot still holds all it received, so BalQty equals Qty and matches L1's StockQty of
        // 4.
        insert("KXLotMaster", {{{"ItemCode", "L1"},
                                {"LotNumber", "LOT1"},
                                {"DocNo", "P2"},
                                {"Qty", 4},
                                {"BalQty", 4},
                                {"Cost", 1},
                                {"Amount", 4},
                                {"BalAmount", 4}}});
        // The net of 21.40 is 20 plus 7 percent, 1.40. The cash kept is 100 - 78.50 = 21.50, so
        // DiffAmount takes the 0.10 by which it exceeds the net. BILLBALANCE is the net less the
        // credit note, 21.40 - 10.70 = 10.70.
        insert("KXArInvoice",
               {{{"DocNo", "B1"},         {"DocDate", kDay},      {"PosStatus", 2},          {"IsCancel", 0},
                 {"WorkNo", "W1"},        {"TaxRate", 7},         {"SumOfItemAmount", 21.4}, {"ExceptTaxAmount", 0},
                 {"TotalAmount", 21.4},
                 {"ZeroTaxAmount", 0},    {"DiscountAmount", 0},  {"AfterDiscount", 21.4},   {"NetDebtAmount", 21.4},
                 {"HomeAmount", 21.4},    {"BILLBALANCE", 10.7},  {"BeforeTaxAmount", 20},   {"TaxAmount", 1.4},
                 {"SumCashAmount", 21.5}, {"ChangeAmount", 78.5}, {"DiffAmount", 0.1},       {"CoupongAmount", 0},
                 {"SumCreditAmount", 0},  {"ArCode", "M1"},       {"SumMarkCount1", 2}}});
        // The 2 points equal SumMarkCount1 of the bill. No TRmConfig row is inserted here, and the
        // cases in which a return takes points back add one themselves.
        insert("KXAr", {{{"Code", "M1"}, {"MemberID", "M1"}, {"SumOfMark1", 2}}});
        insert("KXARInvoiceSub", {{{"DocNo", "B1"},
                                   {"DocDate", kDay},
                                   {"LineNumber", 0},
                                   {"ItemCode", "A1"},
                                   {"UnitCode", "PCS"},
                                   {"WHCode", "WH1"},
                                   {"ShelfCode", "S1"},
                                   {"Qty", 2},
                                   {"CnQty", 1},
                                   {"Amount", 21.4},
                                   {"PosStatus", 1},
                                   {"TransState", 0},
                                   {"IsCancel", 0},
                                   {"IsProcess", 1},
                                   {"SumOfCost", 4}}});
        // The money row holds the net of 21.40 and not the 21.50 kept in the drawer, because it is
        // compared with the net less coupons.
        insert("KXRECMONEY", {{{"DocNo", "B1"}, {"DocDate", kDay}, {"PAYAMOUNT", 21.4}, {"PAYMENTTYPE", 0}}});
        // Three kinds of VAT row are told apart by their columns. The bill and the day both have
        // -1 in SaveFrom and Source, with IsPos 2 marking the day's, and the note has 5 and 7. The
        // day's DocNo is the till T1 followed by the date as 261130. Its figures are 0 because no
        // bill belongs to that day.
        insert("KXOutputTax", {{{"DocNo", "B1"},
                                {"SaveFrom", -1},
                                {"Source", -1},
                                {"BeforeTaxAmount", 20},
                                {"TaxAmount", 1.4},
                                {"ExceptTaxAmount", 0}},
                               {{"DocNo", "T1261130"},
                                {"DocDate", QDate(2026, 11, 30)},
                                {"SaveFrom", -1},
                                {"Source", -1},
                                {"IsPos", 2},
                                {"BeforeTaxAmount", 0},
                                {"TaxAmount", 0}},
                               {{"DocNo", "CN1"},
                                {"SaveFrom", 5},
                                {"Source", 7},
                                {"BeforeTaxAmount", 10},
                                {"TaxAmount", 0.7},
                                {"ExceptTaxAmount", 0}}});
        // One of the two A1 goes back: 10 before tax plus 0.70 VAT is 10.70, half the bill.
        // IsPostGL is 1, so a live voucher has to exist for the note.
        insert("KXCreditNote", {{{"DocNo", "CN1"},
                                 {"DocDate", kDay},
                                 {"IsPos", 1},
                                 {"IsCancel", 0},
                                 {"IsCompleteSave", 1},
                                 {"IsPostGL", 1},
                                 {"PosDocNo", "B1"},
                                 {"SumofDiffAmount", 10.7},
                                 {"SumofBeforeTax", 10},
                                 {"SumOfTaxAmount", 0.7},
                                 {"SumOfExceptTax", 0}}});
        // InvoiceNo and RefLineNumber together point at the sale line, so the returned quantity
        // can be checked for each line and not only for each item.
        insert("KXCreditNoteSub", {{{"DocNo", "CN1"},
                                    {"DocDate", kDay},
                                    {"ItemCode", "A1"},
                                    {"UnitCode", "PCS"},
                                    {"InvoiceNo", "B1"},
                                    {"RefLineNumber", 0},
                                    {"DiscQty", 1},
                                    {"Amount", 10.7},
                                    {"TransState", 0},
                                    {"IsCancel", 0},
                                    {"StockProcess", 0}}});
        // Ties the note to the bill with the same 10.70 that the bill's balance was lowered by.
        insert("KXInvCreditNote", {{{"CreditNoteNo", "CN1"}, {"InvoiceNo", "B1"}, {"DiffAmount", 10.7}}});
        insert("KXTrans", {{{"DocNo", "CN1"}, {"BookCode", "G1"}, {"Source", 7}, {"Amount", 10.7}, {"IsCancel", 0}}});
        // The debits of 10 and 0.70 equal the credit of 10.70 and the header's Amount. A case that
        // lowers the credit to 10.69 leaves the header right and breaks only the two sides.
        insert("KXTransSub",
               {voucherLine(0, "4100", 10, 0), voucherLine(1, "2150", 0.7, 0), voucherLine(2, "1000", 0, 10.7)});
        // The drawer holds the float plus the cash kept less what was handed in: 500 + 21.50 - 100
        // = 421.50. SaleCount is 1 for the single live bill of W1.
        insert("TRMCashierShift", {{{"DocNo", "W1"},
                                    {"DocDate", kDay},
                                    {"CashierCode", "K01"},
                                    {"ShiftStatus", 1},
                                    {"BeginAmount", 500},
                                    {"CashInCase", 421.5},
                                    {"CashAmount", 21.5},
                                    {"SaleCount", 1}}});
        // The 100 handed in is a row of its own, tied to the shift by WorkNo. Without it the
        // drawer would be expected to hold 521.50.
        insert("TRMCashierInc", {{{"DocNo", "CI1"}, {"DocDate", kDay}, {"WorkNo", "W1"}, {"CashAmount", 100}}});
    }

    // A failed assertion leaves only this helper, so SetUp carries on with the next table. The
    // message names the table and the reason, which keeps the first failure easy to find.
    void insert(const QString& table, const QList<QVariantMap>& rows)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(db, table, rows, &why)) << table.toStdString() << ": " << why.toStdString();
    }
    // Amount is worked out from quantity and cost, so the rule on stock amounts holds for any item
    // made here.
    static QVariantMap item(const char* code, int costType, double qty, double cost)
    {
        return {{"Code", code},         {"Name1", code},   {"DefStkUnitCode", "PCS"}, {"UnitType", 0},
                {"CostType", costType}, {"StockQty", qty}, {"AverageCost", cost},     {"Amount", qty * cost}};
    }
    // Puts the whole quantity in one warehouse and shelf, the same WH1 and S1 that the sale line
    // names.
    static QVariantMap place(const char* item, double qty)
    {
        return {{"ItemCode", item}, {"WHCode", "WH1"}, {"ShelfCode", "S1"}, {"UnitCode", "PCS"}, {"Qty", qty}};
    }
    // A purchase line that is live and not cancelled, which the audit counts as a movement into
    // stock.
    static QVariantMap bought(const char* docNo, const char* item, double qty)
    {
        return {{"DocNo", docNo}, {"DocDate", kDay}, {"ItemCode", item}, {"UnitCode", "PCS"},
                {"Qty", qty},     {"TransState", 0}, {"IsCancel", 0},    {"HomeAmount", qty}};
    }
    // The document, book and source repeat those of the header row in KXTrans. They have to match
    // for the lines to count as that voucher's.
    static QVariantMap voucherLine(int line, const char* account, double debit, double credit)
    {
        return {{"DocNo", "CN1"},         {"BookCode", "G1"}, {"Source", 7},      {"LineNumber", line},
                {"AccountCode", account}, {"Debit", debit},   {"Credit", credit}, {"IsCancel", 0}};
    }

    // Static because the static helper bought() uses it too, and inline so that it can be given
    // its value inside the class.
    static inline const QDate kDay{2026, 12, 1};
    // Members are destroyed in reverse order, so db goes before the scratch database it is
    // connected to. Keep the two in this order.
    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
};

// One way to break the intact books, with the rule that must notice it. The texts are compared as
// Latin-1, so they must not hold characters beyond that.
struct BrokenCase {
    const char* what;
    // Several cases may name the same rule, and each rule the audit offers needs at least one.
    const char* rule;
    const char* breaking;  // the statements that break the books, separated by "; "
    const char* line;      // how the break starts
};

// A case may break further rules, as only the expected line has to be among those reported. Where
// possible the partners of a figure change with it: a cost of -2 comes with an Amount of 4 x -2 =
// -8, so that the amount still agrees. In the reversal case the counter-voucher gives back only
// the 10.70 on account 1000, which leaves 0.70 on account 2150. In the return from the wrong
// member, 10.70 of the bill remains, worth one whole point at 10 each, so M1 should have 1 and not
// 2.
const BrokenCase kBroken[] = {
    {"stock beside its movements", "stock.movements", "UPDATE KXItem SET StockQty = 5, Amount = 10 WHERE Code = 'A1'",
     "stock.movements A1: StockQty 5.0000 vs movements 4.0000"},
    {"a place with two rows a period", "stock.place-periods",
     "INSERT INTO KXStkWHPeriodBal (ItemCode, PeriodNo, Qty) VALUES ('A1', 99, 0), ('A1', 99, 0)",
     "stock.place-periods A1: rows 2"},
    {"a warehouse short", "stock.warehouses", "UPDATE KXStkWarehouse SET Qty = 3 WHERE ItemCode = 'A1'",
     "stock.warehouses A1: StockQty 4.0000 vs warehouses 3.0000"},
    {"a lot short", "stock.lots", "UPDATE KXLotMaster SET BalQty = 3", "stock.lots L1: StockQty 4.0000 vs lots 3.0000"},
    {"a negative cost", "stock.cost-negative", "UPDATE KXItem SET AverageCost = -2, Amount = -8 WHERE Code = 'A1'",
     "stock.cost-negative A1: AverageCost -2.0000 vs at least 0.0000"},
    {"an amount beside quantity x cost", "stock.amount", "UPDATE KXItem SET Amount = 8.1 WHERE Code = 'A1'",
     "stock.amount A1: Amount 8.1000 vs StockQty x AverageCost 8.0000"},
    {"a negative CnQty", "sale.returnable", "UPDATE KXARInvoiceSub SET CnQty = -1",
     "sale.returnable B1 A1: CnQty -1.0000 vs sold less returned 1.0000; least line CnQty -1.0000 vs at least 0.0000"},
    {"more returned than sold", "sale.over-returned", "UPDATE KXCreditNoteSub SET DiscQty = 3",
     "sale.over-returned B1 A1: returned 3.0000 vs sold 2.0000"},
    {"a costed line without cost", "sale.cost", "UPDATE KXARInvoiceSub SET SumOfCost = 0",
     "sale.cost B1 A1: SumOfCost 0.0000 vs item's AverageCost 2.0000"},
    {"a balance off by one satang", "bill.balance", "UPDATE KXArInvoice SET BILLBALANCE = 10.69",
     "bill.balance B1: BILLBALANCE 10.6900 vs net less live returns 10.7000"},
    {"an unbalanced voucher", "voucher.balance", "UPDATE KXTransSub SET Credit = 10.69 WHERE Credit > 0",
     "voucher.balance CN1 G1: header Amount 10.7000 vs debits 10.7000; debits 10.7000 vs credits 10.6900"},
    {"a live voucher of a cancelled return", "voucher.of-cancelled", "UPDATE KXCreditNote SET IsCancel = 1",
     "voucher.of-cancelled CN1 G1: live vouchers 1.0000 vs of a cancelled document 0.0000"},
    {"a cancelled return's voucher beside a reversal that leaves something", "voucher.reversed-net",
     "UPDATE KXCreditNote SET IsCancel = 1; INSERT INTO KXTrans (DocNo, BookCode, Source, Amount, IsCancel)"
     " VALUES ('CN1-C', 'G1', 7, 10.7, 0); INSERT INTO KXTransSub (DocNo, BookCode, Source, LineNumber, AccountCode,"
     " Debit, Credit, IsCancel) VALUES ('CN1-C', 'G1', 7, 100, '1000', 10.7, 0, 0)",
     "voucher.reversed-net CN1 2150: net of a voucher and its reversal 0.7000 vs nothing 0.0000"},
    {"a cancelled voucher without its reversal", "voucher.cancelled-net", "UPDATE KXTrans SET IsCancel = 1",
     "voucher.cancelled-net CN1 1000: net of a cancelled voucher -10.7000 vs nothing 0.0000"},
    {"lines beside the bill", "bill.lines", "UPDATE KXARInvoiceSub SET Amount = 21.3",
     "bill.lines B1: lines' Amount 21.3000 vs taxable + exempt + zero-rated 21.4000"},
    {"a net beside the items", "bill.net", "UPDATE KXArInvoice SET DiscountAmount = 1",
     "bill.net B1: NetDebtAmount 21.4000 vs items less discount 20.4000"},
    {"the tender's amount kept", "bill.after-discount", "UPDATE KXArInvoice SET AfterDiscount = 25",
     "bill.after-discount B1: AfterDiscount 25.0000 vs NetDebtAmount 21.4000"},
    {"VAT beside the items", "bill.vat", "UPDATE KXArInvoice SET BeforeTaxAmount = 19.9, TaxAmount = 1.5",
     "bill.vat B1: BeforeTaxAmount + TaxAmount 21.4000 vs taxable items less their discount 21.4000; TaxAmount "
     "1.5000 vs VAT inside them 1.4000"},
    {"money rows beside the bill", "bill.money", "UPDATE KXRECMONEY SET PAYAMOUNT = 25",
     "bill.money B1: money rows 25.0000 vs net less coupons 21.4000"},
    {"change beside what was received", "bill.change", "UPDATE KXArInvoice SET SumCashAmount = 20",
     "bill.change B1: cash kept + coupons + card - DiffAmount 19.9000 vs NetDebtAmount 21.4000"},
    {"an output-tax row without the bill's VAT", "sale.output-tax",
     "UPDATE KXOutputTax SET TaxAmount = 0 WHERE DocNo = 'B1'",
     "sale.output-tax B1: live rows 1.0000 vs wanted 1.0000; row BeforeTaxAmount 20.0000 vs bill's 20.0000; row "
     "TaxAmount 0.0000 vs bill's 1.4000"},
    // Exempt and zero-rated goods of 10 each under a discount of 2 were charged 9 each:
    // their total is right, and each is below the bill's, yet a satang went to the wrong one.
    {"an output-tax row with a satang of zero-rated sales as exempt", "sale.output-tax",
     "UPDATE KXArInvoice SET ExceptTaxAmount = 10, ZeroTaxAmount = 10, DiscountAmount = 2;"
     " UPDATE KXOutputTax SET ExceptTaxAmount = 9.01, ZeroTaxAmount = 8.99 WHERE DocNo = 'B1'",
     "sale.output-tax B1: live rows 1.0000 vs wanted 1.0000; row BeforeTaxAmount 20.0000 vs bill's 20.0000; row "
     "TaxAmount 1.4000 vs bill's 1.4000; row ExceptTaxAmount 9.0100 vs as charged 9.0000; row ZeroTaxAmount 8.9900 "
     "vs as charged 9.0000"},
    {"a sale's VAT in two rows", "sale.output-tax",
     "INSERT INTO KXOutputTax (DocNo, SaveFrom, Source, BeforeTaxAmount, TaxAmount) VALUES ('B1', -1, -1, 20, 1.4)",
     "sale.output-tax B1: live rows 2.0000 vs wanted 1.0000"},
    {"an invoice without its row", "sale.output-tax", "DELETE FROM KXOutputTax WHERE DocNo = 'B1'",
     "sale.output-tax B1: live rows 0.0000 vs wanted 1.0000"},
    {"a day's row beside its bills", "day.output-tax", "UPDATE KXOutputTax SET TaxAmount = 5 WHERE IsPos = 2",
     "day.output-tax T1 2026-11-30: row BeforeTaxAmount 0.0000 vs its bills' 0.0000; row TaxAmount 5.0000 vs its "
     "bills' 0.0000"},
    // B1 made the posted day's only bill, with exempt and zero-rated goods of 10 each under a
    // discount of 2: charged 9 each, and the day's row holds 18 of them, a satang in the wrong class.
    {"a day's row with a satang of zero-rated sales as exempt", "day.output-tax",
     "UPDATE KXArInvoice SET PosStatus = 1, IsPostGL = 1, MachineNo = 'T1', DocDate = '2026-11-30',"
     " ExceptTaxAmount = 10, ZeroTaxAmount = 10, DiscountAmount = 2; UPDATE KXOutputTax SET BeforeTaxAmount = 20,"
     " TaxAmount = 1.4, ExceptTaxAmount = 9.01, ZeroTaxAmount = 8.99 WHERE IsPos = 2",
     "day.output-tax T1 2026-11-30: row BeforeTaxAmount 20.0000 vs its bills' 20.0000; row TaxAmount 1.4000 vs its "
     "bills' 1.4000; row ExceptTaxAmount 9.0100 vs its bills' 9.0000; row ZeroTaxAmount 8.9900 vs its bills' 9.0000"},
    {"a posted day without its row", "day.output-tax",
     "UPDATE KXArInvoice SET PosStatus = 1, IsPostGL = 1, MachineNo = 'T2'",
     "day.output-tax T2 2026-12-01: day rows 0.0000 vs a posted day's 1.0000"},
    {"a cancelled bill's points kept", "member.counters", "UPDATE KXArInvoice SET IsCancel = 1 WHERE DocNo = 'B1'",
     "member.counters M1: SumOfMark1 2.0000 vs live bills less returned and redeemed 0.0000"},
    {"a bill returned whole with the points it earned kept", "member.counters",
     "INSERT INTO TRmConfig (MemberMode, MarkType, MARKCON, ValuePerMark1, ValuePerMark2) VALUES (1, 0, 0, 100, 100);"
     " UPDATE KXCreditNoteSub SET DiscQty = 2, Amount = 21.4",
     "member.counters M1: SumOfMark1 2.0000 vs live bills less returned and redeemed 0.0000"},
    {"the points of a bill invoiced to a company gone with it", "member.counters",
     "UPDATE KXArInvoice SET ArCode = 'CO1', PointArCode = 'M1' WHERE DocNo = 'B1'; UPDATE KXAr SET Code = 'CO1'"
     " WHERE Code = 'M1'",
     "member.counters CO1: SumOfMark1 2.0000 vs live bills less returned and redeemed 0.0000"},
    {"a bill's points held by a company", "member.counters",
     "UPDATE KXArInvoice SET ArCode = 'CO1' WHERE DocNo = 'B1'; UPDATE KXAr SET Code = 'CO1', MemberID = NULL"
     " WHERE Code = 'M1'",
     "member.counters CO1: holds the points of B1 vs no member holds a bill's points"},
    {"a bill returned in part taking its points from another member than the one holding them", "member.counters",
     "INSERT INTO TRmConfig (MemberMode, MarkType, MARKCON, ValuePerMark1, ValuePerMark2) VALUES (1, 0, 0, 10, 10);"
     " INSERT INTO KXAr (Code, SumOfMark1) VALUES ('M2', -1); UPDATE KXCreditNote SET ArCode = 'M2'",
     "member.counters M1: SumOfMark1 2.0000 vs live bills less returned and redeemed 1.0000"},
    {"a bill marked posted in no voucher", "posted.in-voucher",
     "UPDATE KXArInvoice SET IsPostGL = 1, MachineNo = 'T1' WHERE DocNo = 'B1'",
     "posted.in-voucher T1 2026-12-01: live vouchers 0.0000 vs one 1.0000"},
    {"a voucher of a deleted note", "voucher.document", "DELETE FROM KXCreditNote WHERE DocNo = 'CN1'",
     "voucher.document CN1 G1: live vouchers 1.0000 vs with a document 0.0000"},
    {"a drawer off", "shift.cash", "UPDATE TRMCashierShift SET CashInCase = 343",
     "shift.cash W1 K01: CashInCase 343.0000 vs float + cash kept - handed in 421.5000"},
    {"a count beside the bills", "shift.counts", "UPDATE TRMCashierShift SET SaleCount = 2",
     "shift.counts W1 K01: SaleCount 2.0000 vs its live bills 1.0000"},
    {"a VAT reversal without the exempt total", "return.vat",
     "UPDATE KXOutputTax SET ExceptTaxAmount = 5 WHERE DocNo = 'CN1'",
     "return.vat CN1: row BeforeTaxAmount 10.0000 vs note's 10.0000; row TaxAmount 0.7000 vs note's 0.7000; row "
     "ExceptTaxAmount 5.0000 vs note's 0.0000"},
};

// Goods returns against the sales they credit.
const BrokenCase kBrokenReturns[] = {
    {"a VAT reversal without the zero-rated total", "return.vat-zero-rated",
     "UPDATE KXOutputTax SET ZeroTaxAmount = 5 WHERE DocNo = 'CN1'",
     "return.vat-zero-rated CN1: row ZeroTaxAmount 5.0000 vs note's 0.0000"},
    {"a whole return giving back a satang of the sale's VAT as before-tax", "return.whole-sale",
     "UPDATE KXCreditNoteSub SET DiscQty = 2, Amount = 21.4; UPDATE KXCreditNote SET SumofBeforeTax = 20.01,"
     " SumOfTaxAmount = 1.39",
     "return.whole-sale B1: notes' before-tax 20.0100 vs sale's 20.0000; notes' VAT 1.3900 vs sale's 1.4000"},
    {"a whole return's exempt and zero-rated figures a satang apart", "return.whole-sale",
     "UPDATE KXCreditNoteSub SET DiscQty = 2, Amount = 21.4; INSERT INTO KXARInvoiceSub (DocNo, DocDate, LineNumber,"
     " ItemCode, Qty, Amount, ExceptTax, IsCancel) VALUES ('B1', '2026-12-01', 1, 'A1', 1, 1, 1, 0), ('B1',"
     " '2026-12-01', 2, 'A1', 1, 1, 2, 0); INSERT INTO KXCreditNoteSub (DocNo, DocDate, InvoiceNo, RefLineNumber,"
     " DiscQty, Amount, ExceptTax, TransState, IsCancel) VALUES ('CN1', '2026-12-01', 'B1', 1, 1, 1, 1, 0, 0),"
     " ('CN1', '2026-12-01', 'B1', 2, 1, 1, 2, 0, 0); UPDATE KXArInvoice SET"
     " ExceptTaxAmount = 1, ZeroTaxAmount = 1; UPDATE KXCreditNote SET SumofBeforeTax = 20, SumOfTaxAmount = 1.4,"
     " SumOfExceptTax = 1.01, SumOfZeroTax = 0.99",
     "return.whole-sale B1: notes' before-tax 20.0000 vs sale's 20.0000; notes' VAT 1.4000 vs sale's 1.4000; notes' "
     "exempt 1.0100 vs sale's 1.0000; notes' zero-rated 0.9900 vs sale's 1.0000"},
    {"a zero-rated figure on a note of taxable goods", "return.class-without-goods",
     "UPDATE KXCreditNote SET SumofBeforeTax = 9.99, SumOfZeroTax = 0.01",
     "return.class-without-goods CN1: taxable figures 10.6900 vs taxable goods 10.7000; exempt 0.0000 vs exempt goods "
     "0.0000; zero-rated 0.0100 vs zero-rated goods 0.0000"},
    {"a note posted to the ledger without its voucher", "return.posted-voucher",
     "DELETE FROM KXTrans WHERE DocNo = 'CN1'", "return.posted-voucher CN1: live vouchers 0.0000 vs of a posted note "
     "1.0000"},
    {"a negative credit", "return.credit-negative", "UPDATE KXCreditNote SET SumofDiffAmount = -1",
     "return.credit-negative CN1: SumofDiffAmount -1.0000 vs at least 0.0000"},
    {"credits above the net", "return.credits-over-net", "UPDATE KXCreditNote SET SumofDiffAmount = 30",
     "return.credits-over-net B1: live credits 30.0000 vs NetDebtAmount 21.4000"},
    {"a balance below 0", "bill.balance-range", "UPDATE KXArInvoice SET BILLBALANCE = -0.01",
     "bill.balance-range B1: BILLBALANCE -0.0100 vs 0 up to NetDebtAmount 21.4000"},
    {"a discount given back that the bill never gave", "return.discount-over",
     "UPDATE KXCreditNote SET DiscountAmount = 1",
     "return.discount-over B1: discount given back 1.0000 vs bill's discount 0.0000"},
    {"a sale line returned beyond what it sold", "sale.line-over-returned", "UPDATE KXCreditNoteSub SET DiscQty = 3",
     "sale.line-over-returned B1 A1: returned 3.0000 vs sold on the line 2.0000"},
};

// The ground for all the cases: if the untouched books broke a rule, a later report could come
// from the fixture and not from the change.
TEST_P(BooksAuditTest, IntactBooksBreakNoRule)
{
    const std::vector<BooksBreak> breaks = AuditBooks(db);
    EXPECT_TRUE(breaks.empty()) << BooksBreakLines(breaks).toStdString();
}

TEST_P(BooksAuditTest, EachBrokenFigureIsReportedByItsRule)
{
    // Collects the rules that had a case, for the comparison with the audit's own list at the end.
    std::set<QString> covered;
    std::vector<BrokenCase> cases(std::begin(kBroken), std::end(kBroken));
    // The returns have their own table but run through the same loop, so a case may stand in
    // either.
    cases.insert(cases.end(), std::begin(kBrokenReturns), std::end(kBrokenReturns));
    for (const BrokenCase& broken : cases) {
        // Adds the case's description to any failure inside the loop, since all cases share these
        // lines.
        SCOPED_TRACE(broken.what);
        covered.insert(QLatin1String(broken.rule));
        // The transaction is what makes the cases independent: none sees the changes of the one
        // before, and their order does not matter.
        CZTransaction tx(db);
        ASSERT_TRUE(tx.StartTransaction());
        // The split is on a semicolon followed by a space, so no value in a statement may contain
        // that pair. A statement that changes no row stops the test, because the audit would then
        // be looking at books that were not broken as described.
        for (const QString& statement : QString::fromLatin1(broken.breaking).split(QStringLiteral("; ")))
            ASSERT_GE(db.Execute(statement), 1) << db.lastError().toStdString();
        // The audit reads over the same connection, so it sees the changes although they are not
        // committed.
        const std::vector<BooksBreak> breaks = AuditBooks(db);
        // The rollback comes before the check, as the found breaks are already in memory. A failed
        // expectation therefore leaves the books intact for the next case.
        tx.Abort();
        // Both the rule and the start of the line must match. Comparing only the start lets a case
        // leave out what follows the two figures.
        const auto reported = std::find_if(breaks.begin(), breaks.end(), [&broken](const BooksBreak& b) {
            return b.rule == QLatin1String(broken.rule) && b.line.startsWith(QLatin1String(broken.line));
        });
        // On a failure the whole report is printed, which shows whether the rule was silent or
        // only worded its line differently.
        EXPECT_NE(reported, breaks.end()) << "expected: " << broken.line << "\nreported:\n"
                                          << BooksBreakLines(breaks).toStdString();
    }
    // An infinite figure, written past the data layer (which refuses one) as another program
    // could write it.
    const char* infinite = db.engine() == DbEngine::PostgreSQL ? "'Infinity'" : "9e999";
    // PostgreSQL has a word for infinity, while the other engine gets a number too large for a
    // double. The value is written into the statement itself instead of being bound. No
    // transaction surrounds this change, so it has to stay after the cases.
    ASSERT_EQ(db.Execute(QStringLiteral("UPDATE KXItem SET AverageCost = %1 WHERE Code = 'A1'").arg(infinite)), 1)
        << db.lastError().toStdString();
    const std::vector<BooksBreak> breaks = AuditBooks(db);
    // The check stops at the column name, because how an infinite value is printed is not part of
    // what is tested.
    EXPECT_TRUE(std::any_of(breaks.begin(), breaks.end(), [](const BooksBreak& b) {
        return b.rule == "numbers.finite" && b.line.startsWith("numbers.finite KXItem A1 AverageCost:");
    })) << BooksBreakLines(breaks).toStdString();
    // Added by hand, as this rule has no entry in the two tables.
    covered.insert(QStringLiteral("numbers.finite"));

    // A rule added to the audit without a case fails here, so the tables have to grow with the
    // list of rules.
    for (const QString& rule : testsupport::BooksAuditRules())
        EXPECT_TRUE(covered.count(rule)) << "no broken fixture for " << rule.toStdString();
}

// The sample company as the first log-on leaves it: the till's queue worked off.
class SampleBooksTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override { MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, db); }

    // Declared first, so it is built before the database members and outlives them. The test body
    // does not name it, but the job needs it to exist.
    CAppContext app;  // the stock job's texts
    testdb::Scratch scratch{GetParam()};
    CZDataSource db;
};

// Works off the queue, audits the whole company and sorts the breaks in two: those of rules on the
// known list are printed, and others fail the test.
TEST_P(SampleBooksTest, AfterTheFirstDrainOnlyKnownFaultsBreakTheBooks)
{
    // Nothing sets this flag, so the drain goes on until it ends by itself.
    const std::atomic<bool> stop{false};
    const CStockDrainResult drained = DrainStockQueue(db, stop, {});
    // A failed queue entry would leave stock and costs behind their documents, and the audit would
    // then report the drain's failure as broken books. The test stops here instead.
    ASSERT_EQ(drained.failed, 0) << drained.firstError.toStdString();
    QStringList unknown;
    std::map<QString, QStringList> known;
    for (const BooksBreak& broken : AuditBooks(db)) {
        // The list works by rule and not by document, so a new break under a listed rule is
        // printed but does not fail the test. A rule has to be taken off the list before the test
        // guards it again.
        if (books::kRulesBrokenUntilMended.contains(broken.rule))
            known[broken.rule] << broken.line;
        else
            unknown << broken.line;
    }
    // All the unexpected lines are shown at once, joined by line breaks, and not just the first.
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(QLatin1Char('\n')).toStdString();
    // A rule enters the map together with its first line, so the list has at least one entry and
    // first() may be called.
    for (const auto& [rule, lines] : known)
        std::cout << "[ known faults ] " << rule.toStdString() << ": " << lines.size()
                  << " breaks, the first: " << lines.first().toStdString() << std::endl;
}

// The two fixtures can share the prefix Engines because the full test name also contains the
// fixture's name.
INSTANTIATE_TEST_SUITE_P(Engines, BooksAuditTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });
INSTANTIATE_TEST_SUITE_P(Engines, SampleBooksTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
