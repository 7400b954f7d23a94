// Receipts, payments and deposits: each Condition's amount and account, the bank
// Condition, the supplier's person type, TransType on the supplier side, and the home
// amount of multi-currency receipts and payments.

#include "gl2_fixture.h"

namespace gl2test {
namespace {

// The amounts every header document is made with: distinct, so a row shows its column.
const QVariantMap kHeaderAmounts{{"SumHomeAmount1", 1000}, {"SumOfWTax", 30},        {"TaxAmount", 70},
                                 {"DiscountAmount", 107},  {"SumCashAmount", 400},   {"SumChqAmount", 300},
                                 {"SumBankAmount", 200},   {"SumCreditAmount", 100}, {"ChargeAmount", 5},
                                 {"ExcessAmount1", 3},     {"ExcessAmount2", 4},     {"ExcessAmount", 8},
                                 {"OtherIncome", 6},       {"OtherExpense", 7},      {"BeforeTaxAmount", 900}};

// Only the columns a table has.
QVariantMap HeaderAmountsOf(const QStringList& columns)
{
    // A column name that kHeaderAmounts lacks gives an invalid QVariant and no error, so a new
    // column needs its amount there too.
    QVariantMap row;
    for (const QString& column : columns)
        row.insert(column, kHeaderAmounts.value(column));
    return row;
}

// One kind of document as data for the tests that loop over HeaderRoutines. A new kind needs only
// a new entry, provided its party is a customer or a supplier and its bank transfer is found
// through a money row.
struct HeaderRoutine {
    const char* name;
    int index;
    const char* table;
    const char* partyColumn;
    const char* moneyTable;  // where the bank-transfer row is looked up
    // The SaveFrom value a money row needs to count for this document; the bank test adds a row
    // with this value plus 5 to show that it is ignored.
    int saveFrom;
    int bankCondition;
    // One above the highest Condition that posts, so the format also holds a line the routine has
    // no amount for: a receipt posts up to A14 and is given 15.
    int lastCondition;
    QStringList amountColumns;
    // The whole map is compared, so a row on an account not listed here fails the test as well.
    QMap<QString, double> expected;  // account -> debit, with every format line on the debit side
    // 0 for customer documents and 1 for supplier documents; the tests also use it as the flag for
    // the supplier side.
    int transType;
};

const QList<HeaderRoutine>& HeaderRoutines()
{
    // Accounts other than A1, A2 and so on are those a Condition puts in place of the format's
    // own. In receipts and payments Condition 2 repeats the home amount on the party's account,
    // 1130 or 2110, and the bank Condition goes to 1120 in all four. A4 is absent from both
    // supplier documents because AP0 has person type 0, which leaves the withholding tax on
    // Condition 3.
    static const QList<HeaderRoutine> routines{
        {"Receipt",
         10,
         "KXReceipt1",
         "ArCode",
         "KXRecMoney",
         2,
         8,
         15,
         {"SumHomeAmount1", "SumOfWTax", "TaxAmount", "DiscountAmount", "SumCashAmount", "SumChqAmount",
          "SumBankAmount", "SumCreditAmount", "ChargeAmount", "ExcessAmount1", "ExcessAmount2", "OtherIncome",
          "OtherExpense"},
         {{"A1", 1000},
          {"1130", 1000},
          {"A3", 30},
          {"A4", 70},
          {"A5", 107},
          {"A6", 400},
          {"A7", 300},
          {"1120", 200},
          {"A9", 100},
          {"A10", 5},
          {"A11", 3},
          {"A12", 4},
          {"A13", 6},
          {"A14", 7}},
         0},
        {"Payment",
         9,
         "KXPayment",
         "ApCode",
         "KXPayMoney",
         2,
         9,
         14,
         {"SumHomeAmount1", "SumOfWTax", "TaxAmount", "DiscountAmount", "SumCashAmount", "SumChqAmount",
          "SumBankAmount", "ExcessAmount1", "ExcessAmount2", "OtherIncome", "OtherExpense"},
         {{"A1", 1000},
          {"2110", 1000},
          {"A3", 30},
          {"A5", 70},
          {"A6", 107},
          {"A7", 400},
          {"A8", 300},
          {"1120", 200},
          {"A10", 3},
          {"A11", 4},
          {"A12", 6},
          {"A13", 7}},
         1},
        {"ARDeposit",
         5,
         "KXARDeposit",
         "ARCode",
         "KXRecMoney",
         0,
         7,
         10,
         {"BeforeTaxAmount", "TaxAmount", "SumOfWTax", "SumCashAmount", "SumCreditAmount", "SumChqAmount",
          "SumBankAmount", "ChargeAmount", "ExcessAmount"},
         {{"A1", 900},
          {"A2", 70},
          {"A3", 30},
          {"A4", 400},
          {"A5", 100},
          {"A6", 300},
          {"1120", 200},
          {"A8", 5},
          {"A9", 8}},
         0},
        {"APDeposit",
         0,
         "KXAPDeposit",
         "ApCode",
         "KXPayMoney",
         0,
         7,
         9,
         {"BeforeTaxAmount", "TaxAmount", "SumOfWTax", "SumCashAmount", "SumChqAmount", "SumBankAmount",
          "ExcessAmount2"},
         {{"A1", 900}, {"A2", 70}, {"A3", 30}, {"A5", 400}, {"A6", 300}, {"1120", 200}, {"A8", 4}},
         1},
    };
    return routines;
}

QString PartyOf(const HeaderRoutine& routine, const QString& supplier = "AP0")
{
    // The comparison ignores case, since the tables differ in how they spell their party columns.
    return QString::fromLatin1(routine.partyColumn).startsWith("Ap", Qt::CaseInsensitive) ? supplier : "AR1";
}

using HeaderDocumentsTest = Gl2Fixture;

// Each document is posted twice with the same checks after each run, so a second run that added to
// the first voucher would show as a second header or doubled sums.
TEST_P(HeaderDocumentsTest, EveryConditionPostsItsAmountOnItsAccountAndRepostingReplaces)
{
    for (const HeaderRoutine& routine : HeaderRoutines()) {
        SCOPED_TRACE(routine.name);
        const QString docNo = QStringLiteral("D-%1").arg(routine.name);
        const QString format = QStringLiteral("F-%1").arg(routine.name);
        // The contras put the same amounts on the credit side, so the voucher balances whichever
        // Conditions post.
        makeEveryConditionFormat(format, routine.lastCondition);
        QVariantMap columns = HeaderAmountsOf(routine.amountColumns);
        columns.insert(routine.partyColumn, PartyOf(routine));
        columns.insert("DepartCode", "D01");
        columns.insert("MyDescription", "note");
        makeDocument(routine.table, docNo, format, columns);
        // This row leads the bank Condition to its account: PaymentType 3 marks the transfer, and
        // RefNo names bank book BB1, whose account is 1120.
        insert(routine.moneyTable,
               {{{"DocNo", docNo}, {"SaveFrom", routine.saveFrom}, {"PaymentType", 3}, {"RefNo", "BB1"}}});

        for (int run = 0; run < 2; ++run) {
            const CGLPostResult result = post(routine.index, docNo);
            EXPECT_EQ(result.posted, 1);
            // Only the debit side is compared, because the contras repeat the amounts as credits.
            EXPECT_EQ(sideByAccount(docNo, 0), routine.expected);
            const VoucherHeader head = header(docNo);
            EXPECT_EQ(head.count, 1);
            // The header's amount is the total of one side. For the advance to a supplier that is
            // 900 + 70 + 30 + 400 + 300 + 200 + 4 = 1904.
            double total = 0;
            for (double amount : routine.expected)
                total += amount;
            EXPECT_DOUBLE_EQ(head.amount, total);
            EXPECT_EQ(head.transType, routine.transType);
            EXPECT_TRUE(head.description.contains(routine.transType ? "Supplier0" : "Somchai"))
                << head.description.toStdString();
        }
        // The format line's position survives an unknown Condition: the last line numbers
        // show it, and only the department-keeping account carries the department.
        for (const VoucherLine& line : lines(docNo))
            EXPECT_EQ(line.departCode, line.account == "A1" ? "D01" : "") << line.account.toStdString();
    }
}

// Each pair of document and money case gets its own number and format, so no voucher or money row
// of one case can reach another.
TEST_P(HeaderDocumentsTest, BankConditionTakesTheBookOfTheTransferRowOrPostsNothing)
{
    struct MoneyCase {
        const char* name;
        const char* refNo;    // nullptr: no money row
        const char* account;  // expected account, nullptr: no row
    };
    // BB9 is not among the bank books made in SetUp, so a transfer row is found but leads to no
    // account, with the same result as having no row.
    const MoneyCase cases[] = {
        {"NoMoneyRow", nullptr, nullptr}, {"BookWithAccount", "BB1", "1120"}, {"UnknownBook", "BB9", nullptr}};
    for (const HeaderRoutine& routine : HeaderRoutines())
        for (const MoneyCase& money : cases) {
            SCOPED_TRACE(std::string(routine.name) + "/" + money.name);
            const QString docNo = QStringLiteral("B-%1-%2").arg(routine.name, money.name);
            const QString format = QStringLiteral("FB-%1-%2").arg(routine.name, money.name);
            // Account 9999 should never appear on a voucher: if the line fell back on the format's
            // own account, it would show up in the comparison.
            makeFormatWithContra(format, {{routine.bankCondition, 0, "9999"}});
            QVariantMap columns = HeaderAmountsOf({"SumBankAmount"});
            columns.insert(routine.partyColumn, PartyOf(routine));
            makeDocument(routine.table, docNo, format, columns);
            // Without a refNo the document has only the two rows inserted next. Both name BB1, so
            // matching either by mistake would post to 1120 where no row is expected.
            if (money.refNo)
                insert(
                    routine.moneyTable,
                    {{{"DocNo", docNo}, {"SaveFrom", routine.saveFrom}, {"PaymentType", 3}, {"RefNo", money.refNo}}});
            // A row of another kind or another save never counts.
            insert(routine.moneyTable,
                   {{{"DocNo", docNo}, {"SaveFrom", routine.saveFrom}, {"PaymentType", 1}, {"RefNo", "BB1"}},
                    {{"DocNo", docNo}, {"SaveFrom", routine.saveFrom + 5}, {"PaymentType", 3}, {"RefNo", "BB1"}}});
            post(routine.index, docNo);
            const QMap<QString, double> expected =
                money.account ? QMap<QString, double>{{money.account, 200}} : QMap<QString, double>{};
            EXPECT_EQ(sideByAccount(docNo, 0), expected);
            // The header is expected in all three cases, even when neither the bank line nor its
            // contra gives a row.
            EXPECT_EQ(header(docNo).count, 1);
        }
}

// Conditions 3 and 4 carry the same amount, the withholding tax of 30, and the supplier's
// PersonType decides which of them posts.
TEST_P(HeaderDocumentsTest, SupplierPersonTypeChoosesTheWithholdingTaxCondition)
{
    for (const HeaderRoutine& routine : HeaderRoutines()) {
        if (!routine.transType)
            continue;  // customers have no person type
        // AP-MISSING has no row in KXAP; such a document is expected to post like one of person
        // type 0.
        for (const char* supplier : {"AP0", "AP1", "AP-MISSING"}) {
            SCOPED_TRACE(std::string(routine.name) + "/" + supplier);
            const QString docNo = QStringLiteral("W-%1-%2").arg(routine.name, supplier);
            const QString format = QStringLiteral("FW-%1-%2").arg(routine.name, supplier);
            // Both Conditions are in the format on different accounts, so the account shows the
            // choice. For AP1 the line on W0 gives no row and W1 gets 30; if both posted, the map
            // would hold two entries.
            makeFormatWithContra(format, {{3, 0, "W0"}, {4, 0, "W1"}});
            QVariantMap columns = HeaderAmountsOf({"SumOfWTax"});
            columns.insert(routine.partyColumn, supplier);
            makeDocument(routine.table, docNo, format, columns);
            post(routine.index, docNo);
            const QString account = QString::fromLatin1(supplier) == "AP1" ? "W1" : "W0";
            EXPECT_EQ(sideByAccount(docNo, 0), (QMap<QString, double>{{account, 30}}));
        }
    }
}

// A receipt or payment in a foreign currency: the document's home amount goes to the
// ledger as it stands on either side, the other amounts at the rate, so it balances.
TEST_P(HeaderDocumentsTest, HomeAmountIsNotConvertedOnEitherSide)
{
    // This has to be set before post, which creates its engine with the company settings of that
    // moment.
    app.companyConfig.MultiCurrency = 1;
    // A format of two lines and the voucher rows expected from it. No contras are needed, since
    // the two lines balance each other in home currency.
    struct RateCase {
        const char* name;
        int index;
        const char* table;
        const char* partyColumn;
        QList<FormatLine> format;
        std::vector<VoucherLine> expected;
    };
    // The cases put the home amount on the debit and on the credit side, for a receipt and for a
    // payment. Account x is a placeholder that Condition 2 replaces with the party's account,
    // while Condition 1 keeps HOME from the format.
    const RateCase cases[] = {
        {"ReceiptHomeOnCredit",
         10,
         "KXReceipt1",
         "ArCode",
         {{6, 0, "CASH"}, {2, 1, "x"}},
         {{1, "CASH", 500, 0, 1000, 0}, {2, "1130", 0, 1000, 0, 1000}}},
        {"ReceiptHomeOnDebit",
         10,
         "KXReceipt1",
         "ArCode",
         {{1, 0, "HOME"}, {6, 1, "CASH"}},
         {{1, "HOME", 1000, 0, 1000, 0}, {2, "CASH", 0, 500, 0, 1000}}},
        {"PaymentHomeOnDebit",
         9,
         "KXPayment",
         "ApCode",
         {{2, 0, "x"}, {7, 1, "CASH"}},
         {{1, "2110", 1000, 0, 1000, 0}, {2, "CASH", 0, 500, 0, 1000}}},
        {"PaymentHomeOnCredit",
         9,
         "KXPayment",
         "ApCode",
         {{7, 0, "CASH"}, {1, 1, "HOME"}},
         {{1, "CASH", 500, 0, 1000, 0}, {2, "HOME", 0, 1000, 0, 1000}}},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString docNo = QStringLiteral("R-%1").arg(c.name);
        makeFormat(QStringLiteral("FR-%1").arg(c.name), c.format);
        // The amounts fit the rate of 2: cash of 500 becomes 1000 and meets the home amount of
        // 1000. Were the home amount converted too, it would be 2000 and the voucher would not
        // balance.
        QVariantMap columns{{"SumHomeAmount1", 1000}, {"SumCashAmount", 500}};
        columns.insert(c.partyColumn, QString::fromLatin1(c.partyColumn) == "ApCode" ? "AP0" : "AR1");
        columns.insert("CurrencyCode", "USD");
        columns.insert("ExchangeRate", 2);
        makeDocument(c.table, docNo, QStringLiteral("FR-%1").arg(c.name), columns);
        post(c.index, docNo);
        const std::vector<VoucherLine> written = lines(docNo);
        // A fatal check, because the loop below uses one index for both vectors and would read
        // past the end of the shorter one.
        ASSERT_EQ(written.size(), c.expected.size());
        for (size_t i = 0; i < written.size(); ++i) {
            EXPECT_EQ(written[i].account, c.expected[i].account);
            EXPECT_DOUBLE_EQ(written[i].fDebit, c.expected[i].fDebit) << i;
            EXPECT_DOUBLE_EQ(written[i].fCredit, c.expected[i].fCredit) << i;
            EXPECT_DOUBLE_EQ(written[i].debit, c.expected[i].debit) << i;
            EXPECT_DOUBLE_EQ(written[i].credit, c.expected[i].credit) << i;
        }
        const VoucherHeader head = header(docNo);
        EXPECT_DOUBLE_EQ(head.amount, 1000);  // balanced: the debit total equals the credit total
        // The debit line comes first in every case, so the first expected row holds the whole
        // debit in document currency: 500 when cash is debited, 1000 when the home amount is.
        EXPECT_DOUBLE_EQ(head.fAmount, c.expected[0].fDebit);
        EXPECT_EQ(head.currency, "USD");
        EXPECT_DOUBLE_EQ(head.rate, 2);
    }
}

// Runs each test once per database engine that testdb reports; the fixture passes the parameter to
// its scratch database, and EngineName makes it readable in the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, HeaderDocumentsTest, ::testing::ValuesIn(testdb::engines()), EngineName);

}  // namespace
}  // namespace gl2test
