// Credit and debit notes, purchase invoices and returns to suppliers: each Condition's
// amount and account, the item lines by accounting group, the exempt and tax-part rules,
// the cost Conditions by inventory method and the bill-type split of purchase invoices.

#include "gl2_fixture.h"

namespace gl2test {
namespace {

// Checks the posting of item documents by writing a document with its lines, posting it and
// reading the voucher back. One table of column amounts and one table of routines feed the tests,
// so a routine's expected rows must agree with both. makeItemDocument turns a routine's entry into
// database rows; the format it names and the company settings must be in place before the post.
// The amounts here all differ, so a figure on the wrong account shows in the comparison. 107 and
// 214 are 100 and 200 with 7 per cent tax on top, which the tax cases rely on.
const QVariantMap kItemAmounts{
    {"SumofBeforeTax", 500},  {"SumOfExceptTax", 50},  {"SumOfTaxAmount", 35}, {"SumOfWTax", 30},
    {"NetDebtAmount", 585},   {"DiscountAmount", 107}, {"CouponAmount", 9},    {"SumofDiffAmount", 214},
    {"BeforeTaxAmount", 900}, {"ExceptTaxAmount", 60}, {"TaxAmount", 70},      {"SumOfDeposit2", 11},
    {"SumCashAmount", 400},   {"SumChqAmount", 300},   {"SumBankAmount", 200}, {"ExcessAmount1", 3},
    {"ExcessAmount2", 4},     {"OtherIncome", 6},      {"OtherExpense", 7},    {"SumOfItemAmount", 1200}};

struct ItemRoutine {
    const char* name;
    int index;
    const char* table;
    const char* lineTable;
    const char* partyColumn;
    // Every name needs an entry in kItemAmounts, because a missing one gives an empty QVariant
    // instead of an amount.
    QStringList amountColumns;
    QStringList lineColumns;  // amount columns of a line
    // The format covers Conditions up to this number. Those that add no debit row are absent from
    // expected, as 13 is for CreditNote and 4, the one for persons, is for APInvoice.
    int lastCondition;
    QMap<QString, double> expected;  // every format line on the debit side
    int transType;
};

const QStringList kNoteColumns{"SumofBeforeTax", "SumOfExceptTax", "SumOfTaxAmount", "SumOfWTax", "NetDebtAmount"};
const QStringList kInvoiceColumns{"BeforeTaxAmount", "ExceptTaxAmount", "TaxAmount",     "SumOfWTax",
                                  "SumOfDeposit2",   "SumCashAmount",   "SumChqAmount",  "SumBankAmount",
                                  "NetDebtAmount",   "ExcessAmount1",   "ExcessAmount2", "OtherIncome",
                                  "OtherExpense",    "SumOfItemAmount", "DiscountAmount"};

// The static list is built on the first call and then stays in place, so references handed out by
// ItemRoutineNamed remain valid for the rest of the run.
const QList<ItemRoutine>& ItemRoutines()
{
    // The figures hold for ExceptTax 1, InventoryMethod 1 and TaxType 0. In CreditNote, A3 is 500
    // + 50 = 550 because the exempt part is added, and A8 and A9 are the line costs 60 + 30 + 10 =
    // 100. Accounts such as 1130, 2110 and 1120 stand where the format line's own account is not
    // used, so CreditNote has 1130 and no A6.
    static const QList<ItemRoutine> routines{
        {"CreditNote",
         16,
         "KXCreditNote",
         "KXCreditNoteSub",
         "ArCode",
         kNoteColumns + QStringList{"DiscountAmount", "CouponAmount"},
         {"OLDAMOUNT", "HomeAmount", "SumOfCost"},
         13,
         {{"R-AG1", 100},
          {"R-AG2", 50},
          {"A2", 107},
          {"A3", 550},
          {"A4", 35},
          {"A5", 585},
          {"1130", 585},
          {"A7", 30},
          {"A8", 100},
          {"A9", 100},
          {"K-AG1", 60},
          {"K-AG2", 30},
          {"I-AG1", 60},
          {"I-AG2", 30},
          {"A12", 9}},
         0},
        {"ARDebitNote",
         8,
         "KXDebitNote1",
         "KXDebitNoteSub1",
         "ARCode",
         kNoteColumns,
         {"NetAmount", "HomeAmount", "SumOfCost"},
         11,
         {{"A1", 550},
          {"R-AG1", 100},
          {"R-AG2", 50},
          {"A3", 35},
          {"A4", 30},
          {"A5", 585},
          {"1130", 585},
          {"A7", 100},
          {"A8", 100},
          {"K-AG1", 60},
          {"K-AG2", 30},
          {"I-AG1", 60},
          {"I-AG2", 30}},
         0},
        {"APInvoice",
         1,
         "KXAPInvoice",
         "KXAPINVOICESUB",
         "ApCode",
         kInvoiceColumns,
         {"NetAmount", "HomeAmount"},
         18,
         {{"A1", 960},
          {"A2", 70},
          {"A3", 30},
          {"A5", 11},
          {"A6", 400},
          {"A7", 300},
          {"1120", 200},
          {"A9", 585},
          {"2110", 585},
          {"A11", 3},
          {"A12", 4},
          {"A13", 6},
          {"A14", 7},
          {"I-AG1", 100},
          {"I-AG2", 50},
          {"A16", 1260},
          {"A17", 107}},
         1},
        {"APServiceInvoice",
         2,
         "KXAPInvoice",
         "KXAPINVOICESUB",
         "ApCode",
         kInvoiceColumns,
         {"NetAmount", "HomeAmount"},
         18,
         {{"A1", 960},
          {"I-AG1", 100},
          {"I-AG2", 50},
          {"A3", 70},
          {"A4", 30},
          {"A6", 11},
          {"A7", 400},
          {"A8", 300},
          {"1120", 200},
          {"A10", 585},
          {"2110", 585},
          {"A12", 3},
          {"A13", 4},
          {"A14", 6},
          {"A15", 7},
          {"A16", 1260},
          {"A17", 107}},
         1},
        {"APDebitNote",
         4,
         "KXDebitNote2",
         "KXDebitNoteSub2",
         "ApCode",
         kNoteColumns,
         {"NetAmount", "HomeAmount", "SumOfCost"},
         8,
         {{"A1", 550}, {"R-AG1", 100}, {"R-AG2", 50}, {"A3", 35}, {"A4", 30}, {"A6", 585}, {"2110", 585}},
         1},
        {"StockRefund",
         3,
         "KxStkRefund",
         "KxStkRefundSub",
         "APCode",
         kNoteColumns + QStringList{"SumofDiffAmount", "DiscountAmount"},
         {"NetAmount", "HomeAmount"},
         10,
         {{"A1", 550},
          {"A2", 35},
          {"A3", 30},
          {"A5", 585},
          {"2110", 585},
          {"A7", 264},
          {"I-AG1", 100},
          {"I-AG2", 50},
          {"A9", 107}},
         1},
    };
    return routines;
}

// An unknown name throws, and GoogleTest reports the exception as a failed test, so a misspelt
// routine can't pass as a case that posts nothing.
const ItemRoutine& ItemRoutineNamed(const QString& name)
{
    for (const ItemRoutine& routine : ItemRoutines())
        if (name == routine.name)
            return routine;
    throw std::logic_error("no such routine");
}

class ItemDocumentsTest : public Gl2Fixture {
protected:
    // A document of the routine with its three item lines (the third without a group) and
    // a bank-transfer money row; BillType 2 for the service invoice, 1 otherwise.
    void makeItemDocument(const ItemRoutine& routine, const QString& docNo, const QString& format,
                          const QVariantMap& extra = {})
    {
        QVariantMap columns;
        for (const QString& column : routine.amountColumns)
            columns.insert(column, kItemAmounts.value(column));
        // AR1 or AP0 is the default party. AP0 counts as person type 0, so its withholding tax
        // falls on the Condition for companies.
        columns.insert(routine.partyColumn, routine.transType ? "AP0" : "AR1");
        columns.insert("TaxType", 0);
        columns.insert("TaxRate", 7);
        if (QString::fromLatin1(routine.table) == "KXAPInvoice")
            columns.insert("BillType", routine.index == 2 ? 2 : 1);
        // A note posted on its own needs this mark, otherwise the post would wait for the stock
        // job. The waiting test overrides it with 0.
        if (QString::fromLatin1(routine.table) == "KXCreditNote")
            columns.insert("GLStartPosting", 1);
        // Overrides go in last so that they replace the defaults. QMap keys are case-sensitive, so
        // a key must be spelled as in the routine's entry: ArCode beside ARCode would become a
        // second column.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            columns.insert(it.key(), it.value());
        makeDocument(routine.table, docNo, format, columns);
        // Rows are items and columns follow lineColumns by position, so a routine can name at most
        // three line columns. The third item's 7 must appear in no group row, while its cost of 10
        // still counts in the document's cost total.
        const double values[3][3] = {{100, 100, 60}, {50, 50, 30}, {7, 7, 10}};
        const char* items[3] = {"IT1", "IT2", "IT3"};
        QList<QVariantMap> itemLines;
        for (int i = 0; i < 3; ++i) {
            QVariantMap line{{"ItemCode", items[i]}};
            for (int c = 0; c < routine.lineColumns.size(); ++c)
                line.insert(routine.lineColumns[c], values[i][c]);
            itemLines << line;
        }
        // A line of a cancelled state never counts.
        QVariantMap cancelled{{"ItemCode", "IT1"}, {"TransState", 1}};
        // With 1000 in each amount column, a cancelled line that was counted would stand out, for
        // example as 1100 on R-AG1.
        for (const QString& column : routine.lineColumns)
            cancelled.insert(column, 1000);
        itemLines << cancelled;
        makeLines(routine.lineTable, docNo, itemLines);
        insert("KXPayMoney", {{{"DocNo", docNo}, {"SaveFrom", 1}, {"PaymentType", 3}, {"RefNo", "BB1"}}});
    }
};

TEST_P(ItemDocumentsTest, EveryConditionPostsItsAmountOnItsAccountAndRepostingReplaces)
{
    // With 0 here the exempt part would drop out, A1 of APInvoice being 900 instead of 960, and
    // with InventoryMethod 0 the cost rows would be missing.
    app.companyConfig.ExceptTax = 1;
    app.companyConfig.InventoryMethod = 1;
    for (const ItemRoutine& routine : ItemRoutines()) {
        SCOPED_TRACE(routine.name);
        const QString docNo = QStringLiteral("D-%1").arg(routine.name);
        const QString format = QStringLiteral("F-%1").arg(routine.name);
        makeEveryConditionFormat(format, routine.lastCondition);
        makeItemDocument(routine, docNo, format);
        // The second run meets the voucher of the first. Unchanged sums and a header count of 1
        // prove that it was replaced and not added to.
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(post(routine.index, docNo).posted, 1);
            EXPECT_EQ(sideByAccount(docNo, 0), routine.expected);
            const VoucherHeader head = header(docNo);
            EXPECT_EQ(head.count, 1);
            double total = 0;
            for (double amount : routine.expected)
                total += amount;
            // The header amount is the sum of all debit rows, for APDebitNote 550 + 100 + 50 + 35
            // + 30 + 585 + 585 = 1935.
            EXPECT_DOUBLE_EQ(head.amount, total);
            EXPECT_EQ(head.transType, routine.transType);
        }
        // Group rows sit inside their format line's numbers: strictly increasing throughout.
        int previous = 0;
        for (const VoucherLine& line : lines(docNo)) {
            EXPECT_GT(line.lineNumber, previous);
            previous = line.lineNumber;
        }
    }
}

// One Condition on the credit side with the company's and the document's tax settings.
TEST_P(ItemDocumentsTest, ExemptAndTaxPartRules)
{
    // Two settings act separately. ExceptTax 1 adds the exempt amount, and TaxType 1 takes the tax
    // out of the amounts that contain it. StockRefund Condition 7 shows both: 214 * 100 / 107 =
    // 200, plus 50 = 250.
    struct RuleCase {
        const char* routine;
        int condition;
        int exceptTax;
        int taxType;
        double amount;
    };
    const RuleCase cases[] = {
        {"CreditNote", 3, 1, 0, 550},  {"CreditNote", 3, 0, 0, 500},        {"CreditNote", 2, 0, 1, 100},
        {"CreditNote", 2, 0, 0, 107},  {"ARDebitNote", 1, 1, 1, 550},       {"ARDebitNote", 1, 0, 1, 500},
        {"APInvoice", 1, 0, 0, 900},   {"APInvoice", 16, 1, 0, 1260},       {"APInvoice", 16, 0, 0, 1200},
        {"APInvoice", 17, 0, 1, 100},  {"APServiceInvoice", 17, 0, 1, 100}, {"APServiceInvoice", 1, 1, 0, 960},
        {"APDebitNote", 1, 0, 0, 500}, {"StockRefund", 1, 1, 0, 550},       {"StockRefund", 7, 1, 1, 250},
        {"StockRefund", 7, 0, 1, 200}, {"StockRefund", 7, 0, 0, 214},       {"StockRefund", 9, 0, 1, 100},
    };
    int n = 0;
    for (const RuleCase& c : cases) {
        const ItemRoutine& routine = ItemRoutineNamed(c.routine);
        SCOPED_TRACE(::testing::Message() << c.routine << " Condition " << c.condition << " ExceptTax " << c.exceptTax
                                          << " TaxType " << c.taxType);
        app.companyConfig.ExceptTax = c.exceptTax;
        const QString docNo = QStringLiteral("T%1").arg(++n);
        // Side 1 is the credit side. The helper adds the balancing line on the other side, which
        // is why two lines are expected.
        makeFormatWithContra(docNo, {{c.condition, 1, "X"}});
        makeItemDocument(routine, docNo, docNo, {{"TaxType", c.taxType}});
        post(routine.index, docNo);
        const std::vector<VoucherLine> written = lines(docNo);
        ASSERT_EQ(written.size(), 2u);
        EXPECT_EQ(written[0].account, "X");
        EXPECT_DOUBLE_EQ(written[0].credit, c.amount);
        EXPECT_DOUBLE_EQ(written[0].fCredit, c.amount);
        EXPECT_DOUBLE_EQ(written[1].debit, c.amount);
        EXPECT_DOUBLE_EQ(header(docNo).amount, c.amount);  // the header totals the debit side only
    }
}

TEST_P(ItemDocumentsTest, CostConditionsPostOnlyWithPerpetualInventory)
{
    // Conditions 10 and 11 leave no A10 or A11, since group rows go to the accounts of the item's
    // group. They add up to 90 and not 100, because IT3 has no group.
    const QMap<QString, double> costRows{{"A8", 100},   {"A9", 100},   {"K-AG1", 60},
                                         {"K-AG2", 30}, {"I-AG1", 60}, {"I-AG2", 30}};
    const QMap<QString, double> debitNoteCostRows{{"A7", 100},   {"A8", 100},   {"K-AG1", 60},
                                                  {"K-AG2", 30}, {"I-AG1", 60}, {"I-AG2", 30}};
    struct InventoryCase {
        const char* routine;
        QList<int> conditions;
        const QMap<QString, double>* rows;
    };
    const InventoryCase cases[] = {{"CreditNote", {8, 9, 10, 11}, &costRows},
                                   {"ARDebitNote", {7, 8, 9, 10}, &debitNoteCostRows}};
    for (const InventoryCase& c : cases)
        for (int method : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << c.routine << " InventoryMethod " << method);
            app.companyConfig.InventoryMethod = method;
            const ItemRoutine& routine = ItemRoutineNamed(c.routine);
            const QString docNo = QStringLiteral("I-%1-%2").arg(c.routine).arg(method);
            QList<FormatLine> format;
            for (int condition : c.conditions)
                format << FormatLine{condition, 0, QStringLiteral("A%1").arg(condition)};
            makeFormatWithContra(docNo, format);
            makeItemDocument(routine, docNo, docNo);
            post(routine.index, docNo);
            // Without perpetual inventory no debit row may appear. The outer parentheses keep the
            // comma between the map's template arguments from splitting the macro's arguments.
            EXPECT_EQ(sideByAccount(docNo, 0), (method == 1 ? *c.rows : QMap<QString, double>()));
        }
}

TEST_P(ItemDocumentsTest, SupplierPersonTypeChoosesTheWithholdingTaxCondition)
{
    struct TaxCase {
        const char* routine;
        int forCompanies;  // Condition of person type 0 (and of a supplier not on file)
        int forPersons;    // Condition of person type 1
    };
    const TaxCase cases[] = {
        {"APInvoice", 3, 4}, {"APServiceInvoice", 4, 5}, {"APDebitNote", 4, 5}, {"StockRefund", 3, 4}};
    for (const TaxCase& c : cases)
        for (const char* supplier : {"AP0", "AP1", "AP-MISSING"}) {
            SCOPED_TRACE(std::string(c.routine) + "/" + supplier);
            const ItemRoutine& routine = ItemRoutineNamed(c.routine);
            const QString docNo = QStringLiteral("W-%1-%2").arg(c.routine, supplier);
            // Both Conditions stand in each format, and comparing the whole map below makes sure
            // that the one not chosen leaves no row.
            makeFormatWithContra(docNo, {{c.forCompanies, 0, "W0"}, {c.forPersons, 0, "W1"}});
            makeItemDocument(routine, docNo, docNo, {{routine.partyColumn, supplier}});
            post(routine.index, docNo);
            const QString account = QString::fromLatin1(supplier) == "AP1" ? "W1" : "W0";
            EXPECT_EQ(sideByAccount(docNo, 0), (QMap<QString, double>{{account, 30}}));
        }
}

// A note's voucher carries the costs the stock job works out: one note posted on its own
// waits for the job's mark, POS note or not; a range posts at once.
TEST_P(ItemDocumentsTest, CreditNoteWaitsForTheStockJobWhenPostedAlone)
{
    struct WaitCase {
        const char* name;
        int markAtLook;  // the stock job marks the note before this look; 1: already marked, 0: never
        bool cancel;     // the user cancels the first pause
        bool range;
        // A pause comes between two looks, so a note found marked at look 3 has cost 2 pauses, and
        // a note never marked costs one pause fewer than kGLStartMaxLooks.
        int pauses;
        bool posted;
        GLSkipReason reason;
    };
    const WaitCase cases[] = {
        {"AlreadyMarked", 1, false, false, 0, true, GLSkipReason::NotMarked},
        {"MarkedDuringTheWait", 3, false, false, 2, true, GLSkipReason::NotMarked},
        {"NeverMarked", 0, false, false, kGLStartMaxLooks - 1, false, GLSkipReason::NotMarked},
        {"Cancelled", 0, true, false, 1, false, GLSkipReason::WaitCancelled},
        {"RangeDoesNotWait", 0, false, true, 0, true, GLSkipReason::NotMarked},
    };
    const ItemRoutine& routine = ItemRoutineNamed("CreditNote");
    makeFormatWithContra("FN", {{5, 0, "A5"}});
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The range case would take in the notes of earlier cases as well, and posted would then
        // be above 1.
        db().Execute("DELETE FROM KXCreditNote");
        db().Execute("DELETE FROM KXTrans");
        const QString docNo = QStringLiteral("CN-%1").arg(c.name);
        // Overrides the mark that makeItemDocument sets. With a value of 1 the first look
        // succeeds, so the scripted job below is never called.
        makeItemDocument(routine, docNo, "FN", {{"GLStartPosting", c.markAtLook == 1 ? 1 : 0}, {"IsPos", 0}});
        // Called at each pause with the number of the coming look, so the update lands just before
        // that look. Returning false ends the wait.
        CGLStartScriptedWaiter scripted([&](int look) {
            if (look == c.markAtLook)
                db().Execute("UPDATE KXCreditNote SET GLStartPosting = 1 WHERE DocNo = ?", {docNo});
            return !c.cancel;
        });
        // The waiter lives for one pass of the loop, so each pass must set the pointer again
        // before it posts.
        startWaiter = &scripted;
        const CGLPostResult result = c.range ? postRange(16) : post(16, docNo);
        EXPECT_EQ(scripted.pauses(), c.pauses);
        EXPECT_EQ(result.posted, c.posted ? 1 : 0);
        EXPECT_EQ(header(docNo).count, c.posted ? 1 : 0);
        if (!c.posted)
            EXPECT_EQ(result.SkipCount(c.reason), 1);
    }
}

TEST_P(ItemDocumentsTest, PurchaseInvoicesSplitByBillType)
{
    makeFormatWithContra("FP", {{1, 0, "A1"}});
    // All three invoices come from the goods entry because both routines read one table. The
    // BillType override decides which routine takes an invoice, and IsPostGL keeps PI-POSTED from
    // both.
    const ItemRoutine& goods = ItemRoutineNamed("APInvoice");
    makeItemDocument(goods, "PI-GOODS", "FP", {{"BillType", 1}});
    makeItemDocument(goods, "PI-SERVICE", "FP", {{"BillType", 2}});
    makeItemDocument(goods, "PI-POSTED", "FP", {{"BillType", 1}, {"IsPostGL", 1}});
    struct SplitCase {
        int index;
        const char* docNo;
        bool posted;
    };
    const SplitCase cases[] = {{1, "PI-GOODS", true},   {1, "PI-SERVICE", false}, {2, "PI-GOODS", false},
                               {2, "PI-SERVICE", true}, {1, "PI-POSTED", false},  {2, "PI-POSTED", false}};
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "index " << c.index << " " << c.docNo);
        db().Execute("DELETE FROM KXTrans");
        EXPECT_EQ(post(c.index, c.docNo).posted, c.posted ? 1 : 0);
        EXPECT_EQ(header(c.docNo).count, c.posted ? 1 : 0);
    }
    // A date range takes each invoice by its own routine only.
    for (int index : {1, 2}) {
        db().Execute("DELETE FROM KXTrans");
        // Exactly 1 also shows that the range leaves PI-POSTED out; taking it with index 1 would
        // give 2.
        EXPECT_EQ(postRange(index).posted, 1);
        EXPECT_EQ(header("PI-GOODS").count, index == 1 ? 1 : 0);
        EXPECT_EQ(header("PI-SERVICE").count, index == 2 ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ItemDocumentsTest, ::testing::ValuesIn(testdb::engines()), EngineName);

}  // namespace
}  // namespace gl2test
