// Held bills on the sample company, on each engine: the numbers of a machine and day, the
// rows a hold writes, the refusals, holding through the till session and recalling in
// place of the open bill, a recalled bill held again under its number, the held day as
// the work date, a hold that fails at any write, and a recalled bill whose sale fails.

#include <functional>
#include <set>

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "platform/db/dates.h"
#include "pos/core/bill_amounts.h"
#include "pos/core/bill_numbers.h"
#include "pos/core/held_bill_operations.h"
#include "pos/core/held_bills.h"
#include "pos/core/till_context.h"
#include "pos/core/till_session.h"
#include "session_fixture.h"

namespace {

CPosBillLine billLine(const char* item, double quantity, double price, const char* exceptTax = "0")
{
    CPosBillLine line;
    line.Code = line.ItemCode = QString::fromLatin1(item);
    line.UnitCode = QStringLiteral("BTL");
    line.Quantity = CBillNumber(quantity, 2);
    line.Price = CBillNumber(price, 2);
    line.Total = CBillNumber(quantity * price, 2);
    line.ExceptTax = QString::fromLatin1(exceptTax);
    line.TaxKind = TaxKindOf(line.ExceptTax);
    line.ModiPrice = QStringLiteral("0");
    return line;
}

// A line as the cashier sees it and as the save and the promotion pass read it.
QString describe(const CPosBillLine& line)
{
    return QStringList{line.Code,
                       line.Name,
                       QString::number(line.Quantity.Value()),
                       line.Unit,
                       QString::number(line.Price.Value()),
                       QString::number(line.Total.Value()),
                       line.Mark,
                       line.TaxKind,
                       line.ItemCode,
                       line.BarCode,
                       line.UnitCode,
                       line.DISCOUNTM,
                       line.ModiPrice,
                       line.User,
                       line.P.trimmed() == "1" ? "promotion" : "sale"}
        .join(QLatin1Char('|'));
}

QStringList describe(const CPosBill& bill)
{
    QStringList lines;
    for (const CPosBillLine& line : bill.lines())
        lines << describe(line);
    return lines;
}

class HeldBillTest : public SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        sampleHeld = heldNumbers("TRMHoldingBill");
    }
    void TearDown() override
    {
        session.reset();
        SessionTest::TearDown();
    }

    CZDataSource& db() { return App().MainDataSource; }

    // The rows of both held-bill tables, each as its text.
    QStringList heldRows()
    {
        QStringList rows;
        for (const char* sql :
             {"SELECT DocNo, DocDate, ArCode, NetDebtAmount, BillTime FROM TRMHoldingBill ORDER BY DocNo",
              "SELECT DocNo, LineNumber, ItemCode, Qty, Amount FROM TRMHoldingBillSUB"
              " ORDER BY DocNo, LineNumber"}) {
            CZRowset read(&db());
            EXPECT_TRUE(read.Open(QString::fromLatin1(sql)));
            for (bool more = !read.IsEOF(); more; more = read.FetchRow()) {
                QStringList values;
                for (int column = 1; column <= read.GetColumnCount(); ++column)
                    values << read.GetFieldValue(column);
                rows << values.join(QLatin1Char(' '));
            }
        }
        return rows;
    }
    // The held-bill numbers of the table's rows, one per row.
    QStringList heldNumbers(const char* table)
    {
        QStringList numbers;
        CZRowset read(&db());
        EXPECT_TRUE(read.Open(QStringLiteral("SELECT DocNo FROM %1 ORDER BY DocNo").arg(QLatin1String(table))));
        for (bool more = read.IsOpen() && !read.IsEOF(); more; more = read.FetchRow())
            numbers << read.GetFieldValue(1);
        return numbers;
    }
    // The rows of the table that belong to bills the test held, not to the sample company's.
    QStringList ownRows(const char* table)
    {
        QStringList own;
        for (const QString& number : heldNumbers(table))
            if (!sampleHeld.contains(number))
                own << number;
        return own;
    }
    QString ownCount(const char* table) { return QString::number(ownRows(table).size()); }
    QString first(const QString& sql, const QVariantList& values = {})
    {
        CZRowset read(&db());
        return read.Open(sql, values) && !read.IsEOF() ? read.GetFieldValue(1) : QStringLiteral("?");
    }

    // A session opened with its first bill, as the sale screen opens it.
    CTillSession& open()
    {
        session = std::make_unique<CTillSession>(view);
        session->Open();
        session->NewBill();
        return *session;
    }
    CPosBill& bill() { return session->Sale().bill(); }
    // "99" on the open bill; the number the hold message named, empty when none.
    QString hold()
    {
        messages.clear();
        session->RunCommand("99");
        const QString prefix = QStringLiteral("MESS_HOLDING_NO ");
        for (const QString& message : messages)
            if (message.startsWith(prefix))
                return message.mid(prefix.size());
        return {};
    }

    std::unique_ptr<CTillSession> session;
    QStringList sampleHeld;  // the bills the sample company holds already
};

// ---- numbers and rows ----

// The machine number, the work date as shown (yymmdd) and a run per machine and day,
// counted on from numbers of exactly that prefix and length.
TEST_P(HeldBillTest, NumbersRunPerMachineAndDay)
{
    ASSERT_TRUE(testdb::insertRows(db(), "TRMHoldingBill",
                                   {{{"DocNo", "01240305-00099"}},    // a longer number
                                    {{"DocNo", "0A240305-0042"}},     // what "0_" would match as a pattern
                                    {{"DocNo", "01240307-9999"}}}));  // the day's last number
    CPosBill held;
    held.AppendLine(billLine("P01001", 1, 10));
    held.SetTotals({10, 0, 0, 10});
    held.BillMember = "CASH";
    const CPosPaymentState payment;
    struct Case {
        const char* machine;
        QDate workDate;
        int yearType;
        const char* number;  // empty: refused
    };
    const Case cases[] = {
        {"01", {2024, 3, 5}, YearCommon, "01240305-0001"},
        {"01", {2024, 3, 5}, YearCommon, "01240305-0002"},    // the next bill
        {"01", {2024, 3, 6}, YearCommon, "01240306-0001"},    // the next day
        {"01", {2024, 3, 5}, YearBuddhist, "01670305-0001"},  // the year as the till shows it
        {"0_", {2024, 3, 5}, YearCommon, "0_240305-0001"},
        {" 01 ", {2024, 3, 5}, YearCommon, "01240305-0003"},
        {"01", {2024, 3, 7}, YearCommon, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.machine) + " " + c.workDate.toString(Qt::ISODate).toStdString());
        CCompanyConfig company = App().companyConfig;
        company.YearType = c.yearType;
        CPosConfig pos = App().posConfig;
        pos.MachineNo = c.machine;
        const CTillContext till{db(), company, pos, "K01", "K01", {}, {}};
        const HeldBillResult result = StoreHeldBill(till, {held, payment, c.workDate, "01", "10:00:00 ", now});
        EXPECT_EQ(result.number, c.number);
        if (result.number.isEmpty())
            EXPECT_EQ(result.message, "MSG_HELD_BILL_NO_USED_UP");
    }
    EXPECT_EQ(ownCount("TRMHoldingBill"), "9");
    EXPECT_EQ(ownCount("TRMHoldingBillSUB"), "6");
}

// The header and the lines as the back office reads them: the tax inside the taxable
// total, each held line with its item's codes, every text bound as it stands.
TEST_P(HeldBillTest, HoldWritesTheHeaderAndTheLinesThatCount)
{
    CPosBill held;
    CPosBillLine promotion = billLine("P01001", 1, 53.50);
    promotion.BarCode = "885'0001";
    promotion.ModiPrice = "1";
    promotion.User = "S'01";
    promotion.DISCOUNTM = "5%'ลด";
    promotion.P = "1";
    promotion.Mark = "P";
    held.AppendLine(promotion);
    CPosBillLine voided = billLine("P01002", 1, 30);
    voided.P = "C";
    held.AppendLine(voided);
    CPosBillLine noItem = billLine("", 1, 5);
    noItem.Code = "xyz";
    held.AppendLine(noItem);
    held.AppendLine(billLine("P01002", 1, 53.50));
    held.AppendLine(billLine("P01003", 2, 10, "1"));
    held.SetTotals({107, 20, 0, 127});
    held.BillMember = "O'Neil ลูกค้า";
    held.BillSales = "S01";
    CPosPaymentState payment;
    payment.m_BillDiscountWord = "10'ลด";
    payment.m_DiscountAmount = 10;
    payment.m_AfterDiscount = 117;
    CCompanyConfig company = App().companyConfig;
    company.DefaultTaxRate = 7;
    company.AmountPoint = 2;
    CPosConfig pos = App().posConfig;
    pos.MachineNo = "T'1";
    pos.MachineCode = "POS'1";
    pos.DefaultWH = "WH1";
    const CTillContext till{db(), company, pos, "K01", "U'1", {}, {}};

    const HeldBillResult result = StoreHeldBill(till, {held, payment, QDate(2026, 12, 10), "01", "10:00:00 ", now});

    ASSERT_EQ(result.number, "T'1691210-0001") << result.message.toStdString();
    CZRowset row(&db());
    ASSERT_TRUE(row.Open("SELECT * FROM TRMHoldingBill WHERE DocNo = ?", {result.number}));
    ASSERT_EQ(row.GetRecordCount(), 1);
    const auto text = [&row](const char* column) { return row.GetFieldValue(QLatin1String(column)).toStdString(); };
    const auto amount = [&row](const char* column) {
        return row.GetFieldValueDoubleSTR(QLatin1String(column), 2).toStdString();
    };
    EXPECT_EQ(row.dateValue("DocDate"), QDate(2026, 12, 10));
    EXPECT_EQ(text("ExpireCredit"), "1");
    EXPECT_EQ(text("CashierCode"), "K01");
    EXPECT_EQ(text("MachineNo"), "T'1");
    EXPECT_EQ(text("MachineCode"), "POS'1");
    EXPECT_EQ(text("ShiftCode"), "01");
    EXPECT_EQ(text("BillTime"), "10:00:00 ");
    EXPECT_EQ(text("ArCode"), "O'Neil ลูกค้า");
    EXPECT_EQ(text("SaleCode"), "S01");
    EXPECT_EQ(amount("TaxRate"), "7.00");
    EXPECT_EQ(amount("SumOfItemAmount"), "107.00");
    EXPECT_EQ(text("DiscountWord"), "10'ลด");
    EXPECT_EQ(amount("DiscountAmount"), "10.00");
    EXPECT_EQ(amount("AfterDiscount"), "117.00");
    EXPECT_EQ(amount("TaxAmount"), "7.00");
    EXPECT_EQ(amount("BeforeTaxAmount"), "100.00");
    EXPECT_EQ(amount("TotalAmount"), "107.00");
    EXPECT_EQ(amount("ExceptTaxAmount"), "20.00");
    EXPECT_EQ(amount("ZeroTaxAmount"), "0.00");
    EXPECT_EQ(amount("NetDebtAmount"), "127.00");
    EXPECT_EQ(text("CreatorCode"), "U'1");
    EXPECT_EQ(row.dateTimeValue("CreateDateTime"), now);

    ASSERT_TRUE(
        row.Open("SELECT LineNumber, ItemCode, WHCode, ShelfCode, Qty, Price, UserModify, USERCODE,"
                 " DiscountWord, Amount, NetAmount, UnitCode, ExceptTax, PriceStatus, PromoStatus, GroupCode,"
                 " BrandCode, TypeCode, FormatCode, BillTime, PosStatus, BarCode, CashierCode, DocDate"
                 " FROM TRMHoldingBillSUB WHERE DocNo = ? ORDER BY LineNumber",
                 {result.number}));
    QStringList lines;
    for (bool more = !row.IsEOF(); more; more = row.FetchRow()) {
        QStringList values;
        for (int column = 1; column <= row.GetColumnCount(); ++column)
            values << row.GetFieldValue(column);
        lines << values.join(QLatin1Char('|'));
    }
    const QString day = dates::toDisplay(QDate(2026, 12, 10), App().companyConfig.YearType);
    const QString rest = "|10:00:00 |1|%1|K01|" + day;
    EXPECT_EQ(lines, QStringList({"0|P01001|WH1|S01|1.00|53.50|1|S'01|5%'ลด|53.50|50.00|BTL|0|1|1|01|B01|01|01" +
                                      rest.arg("885'0001"),
                                  "3|P01002|WH1|S01|1.00|53.50|0|||53.50|50.00|BTL|0|0|0|01|B01|01|01" + rest.arg(""),
                                  "4|P01003|WH1|S01|2.00|10.00|0|||20.00||BTL|1|0|0|01|B01|01|01" + rest.arg("")}))
        << lines.join("\n").toStdString();
}

// ---- through the till ----

TEST_P(HeldBillTest, RefusedBillsStayOnTheTill)
{
    struct Case {
        const char* name;
        std::function<void(CPosBill&)> prepare;
        const char* message;
    };
    const Case cases[] = {
        {"no lines", [](CPosBill&) {}, "MESS_ERROR_NOT_QTY"},
        {"every line voided",
         [](CPosBill& bill) {
             CPosBillLine line = bill.line(bill.AppendLine(billLine("P01001", 1, 10)));
             line.P = "C";
             bill.SetLine(0, line);
         },
         "MESS_ERROR_NOT_QTY"},
        {"no customer",
         [](CPosBill& bill) {
             bill.AppendLine(billLine("P01001", 1, 10));
             bill.BillMember.clear();
         },
         "MESS_ERROR_NOTARCODE"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->NewBill();
        c.prepare(bill());
        const QStringList lines = describe(bill());
        const QString number = session->BillNo();

        EXPECT_TRUE(hold().isEmpty());

        EXPECT_EQ(messages, QStringList{c.message});
        EXPECT_EQ(describe(bill()), lines);
        EXPECT_EQ(session->BillNo(), number);
        EXPECT_TRUE(ownRows("TRMHoldingBill").isEmpty() && ownRows("TRMHoldingBillSUB").isEmpty());
    }
}

// The cashier holds a bill, which leaves the till for the next; chosen again, it comes
// back as it was held under a new bill number, and saving it will remove its held copy.
TEST_P(HeldBillTest, HoldStartsTheNextBillAndRecallBringsItBack)
{
    open();
    session->RunCommand("2*p01002**");
    session->RunCommand("p01001**");
    ASSERT_EQ(bill().count(), 2);
    const QStringList lines = describe(bill());
    const CPosBillTotals totals = bill().totals();
    const QString billNo = session->BillNo();

    const QString number = hold();

    const QString prefix = "T1" + ShownDateCode(view.workDate) + "-";
    EXPECT_EQ(number, prefix + "0001");
    EXPECT_EQ(messages, QStringList{"MESS_HOLDING_NO " + number});
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_EQ(bill().BillMember, "CASH");
    EXPECT_EQ(session->BillNo(), billNo);  // nothing was sold: the same number is next
    EXPECT_EQ(first("SELECT COUNT(*) FROM TRMHoldingBillSUB WHERE DocNo = ?", {number}), "2");

    session->RunCommand("p01003**");  // the next customer's bill
    ASSERT_TRUE(RecallHeldBill(*session, number));

    EXPECT_EQ(describe(bill()), lines);
    EXPECT_DOUBLE_EQ(bill().totals().Taxable, totals.Taxable);
    EXPECT_DOUBLE_EQ(bill().totals().Grand, totals.Grand);
    EXPECT_DOUBLE_EQ(view.display, totals.Grand);
    EXPECT_EQ(bill().BillMember, "CASH");
    EXPECT_EQ(bill().BillSales, "K01");
    EXPECT_EQ(bill().HeldBillNo, number);
    EXPECT_TRUE(bill().HeldBillRecalled);
    EXPECT_TRUE(bill().DeleteHeldBill);
    EXPECT_EQ(view.status, "MESS_HOLDING_LIST " + number);
    EXPECT_EQ(session->BillNo(), billNo);
    EXPECT_TRUE(session->IsBillOpen());

    // Held again with a line more: the same number, the lines replaced by the new set.
    session->RunCommand("p01003**");
    ASSERT_EQ(bill().count(), 3);
    EXPECT_EQ(hold(), number);
    EXPECT_EQ(ownCount("TRMHoldingBill"), "1");
    CZRowset held(&db());
    ASSERT_TRUE(
        held.Open("SELECT LineNumber, ItemCode FROM TRMHoldingBillSUB WHERE DocNo = ? ORDER BY LineNumber", {number}));
    QStringList heldLines;
    for (bool more = !held.IsEOF(); more; more = held.FetchRow())
        heldLines << held.GetFieldValue(1) + " " + held.GetFieldValue(2);
    EXPECT_EQ(heldLines, QStringList({"0 P01002", "1 P01001", "2 P01003"}));
    EXPECT_FALSE(bill().HeldBillRecalled);
}

// A company that counts whole units holds a quantity of 2.5 as the bill holds it, and
// the recalled line is the one held.
TEST_P(HeldBillTest, AQuantityIsHeldAndRecalledAsTheBillHoldsIt)
{
    App().companyConfig.QtyPoint = 0;
    open();
    session->RunCommand("p01001**");
    ASSERT_EQ(bill().count(), 1);
    CPosBillLine line = bill().line(0);
    line.Quantity = CBillNumber(2.5, QuantityWriteDecimals());
    bill().SetLine(0, line);
    session->Sale().LineAmount(0);
    const double amount = bill().line(0).Total.Value();
    const QString number = hold();
    ASSERT_FALSE(number.isEmpty());
    EXPECT_EQ(first("SELECT Qty FROM TRMHoldingBillSUB WHERE DocNo = ?", {number}).toDouble(), 2.5);
    ASSERT_TRUE(RecallHeldBill(*session, number));
    EXPECT_DOUBLE_EQ(bill().line(0).Quantity.Value(), 2.5);
    EXPECT_DOUBLE_EQ(bill().line(0).Total.Value(), amount);
}

// A held bill of an earlier day, written by another till: its lines come back in the
// order they were held, with their marks and a keyed price with its approver (so the
// promotion pass leaves it alone), and the held day becomes the bill's work date.
TEST_P(HeldBillTest, RecallPutsAHeldBillOfAnEarlierDayBackAsHeld)
{
    const QDate heldDay(2026, 12, 8);
    ASSERT_TRUE(testdb::insertRows(db(), "TRMHoldingBill",
                                   {{{"DocNo", "T1691208-0001"},
                                     {"DocDate", heldDay},
                                     {"ArCode", "CASH"},
                                     {"SaleCode", "K01"},
                                     {"DiscountWord", "5'ลด"},
                                     {"DiscountAmount", 5.0},
                                     {"AfterDiscount", 102.0},
                                     {"TotalAmount", 107.0},
                                     {"NetDebtAmount", 107.0}}}));
    ASSERT_TRUE(testdb::insertRows(db(), "TRMHoldingBillSUB",
                                   {{{"DocNo", "T1691208-0001"},
                                     {"LineNumber", 1},
                                     {"ItemCode", "P01002"},
                                     {"UnitCode", "BTL"},
                                     {"Qty", 2.0},
                                     {"Price", 10.0},
                                     {"Amount", 20.0}},
                                    {{"DocNo", "T1691208-0001"},
                                     {"LineNumber", 0},
                                     {"ItemCode", "P01001"},
                                     {"BarCode", "8850001"},
                                     {"UnitCode", "BTL"},
                                     {"Qty", 1.0},
                                     {"Price", 87.0},
                                     {"Amount", 87.0},
                                     {"UserModify", 1},
                                     {"USERCODE", "S'01"},
                                     {"DiscountWord", "5%"},
                                     {"PriceStatus", 1},
                                     {"PromoStatus", 1}}}));
    App().posConfig.ShowBarCode = 0;  // the code column shows barcodes, item codes without one
    open();
    const QString shownDate = view.workDate;

    ASSERT_TRUE(RecallHeldBill(*session, "T1691208-0001"));

    EXPECT_EQ(
        describe(bill()),
        QStringList({"8850001|" + GetItemName("P01001") + "|1|ขวด|87|87|P|V|P01001|8850001|BTL|5%|1|S'01|promotion",
                     "P01002|" + GetItemName("P01002") + "|2|ขวด|10|20||V|P01002||BTL||0||sale"}));
    EXPECT_EQ(session->WorkDate(), heldDay);
    EXPECT_EQ(session->WorkDateText(), dates::toDisplay(heldDay, App().companyConfig.YearType));
    EXPECT_EQ(view.workDate, shownDate);
    EXPECT_EQ(session->Payment().m_BillDiscountWord, "5'ลด");
    EXPECT_DOUBLE_EQ(session->Payment().m_AfterDiscount, 102.0);

    // Held again, it stays a bill of its own day.
    EXPECT_EQ(hold(), "T1691208-0001");
    EXPECT_EQ(first("SELECT DocDate FROM TRMHoldingBill WHERE DocNo = ?", {"T1691208-0001"}),
              dates::toDisplay(heldDay, App().companyConfig.YearType));
}

TEST_P(HeldBillTest, ABillNoLongerHeldIsNotRecalled)
{
    open();
    session->RunCommand("p01001**");
    const QStringList lines = describe(bill());

    EXPECT_FALSE(RecallHeldBill(*session, "T1691210-0009"));

    EXPECT_EQ(messages, QStringList{"MSG_HELD_BILL_GONE"});
    EXPECT_EQ(describe(bill()), lines);
}

// Whichever write of a hold fails, the held-bill tables stay as they were and the bill
// stays on the till as it was: a new hold, then a recalled bill held again.
TEST_P(HeldBillTest, FailureAtAnyWriteOfAHoldKeepsTheTablesAndTheBill)
{
    open();
    session->RunCommand("2*p01002**");
    session->RunCommand("p01001**");
    const auto failEachWrite = [this](const std::set<QString>& kinds) {
        const QStringList before = heldRows();
        const QStringList lines = describe(bill());
        const QString billNo = session->BillNo();
        const bool recalled = bill().HeldBillRecalled;
        QStringList writes;
        for (int failAt = 0;; ++failAt) {
            SCOPED_TRACE(failAt);
            writes.clear();
            messages.clear();
            const bool held = HoldBillCommand(*session, view, [&](const QString& write) {
                writes << write;
                return writes.size() != failAt + 1;
            });
            if (held)
                break;
            ASSERT_EQ(writes.size(), failAt + 1);
            EXPECT_EQ(messages, QStringList{"MSG_HELD_BILL_NOT_SAVED\n" + writes.last() + ": refused"});
            EXPECT_EQ(heldRows(), before);
            EXPECT_EQ(describe(bill()), lines);
            EXPECT_EQ(session->BillNo(), billNo);
            EXPECT_EQ(bill().HeldBillRecalled, recalled);
        }
        EXPECT_EQ(std::set<QString>(writes.begin(), writes.end()), kinds);
        EXPECT_NE(heldRows(), before);
        EXPECT_TRUE(bill().isEmpty());
    };

    failEachWrite({"TRMHoldingBill", "TRMHoldingBillSUB"});
    ASSERT_EQ(ownRows("TRMHoldingBill").size(), 1);
    const QString number = ownRows("TRMHoldingBill").first();
    ASSERT_TRUE(RecallHeldBill(*session, number));
    session->RunCommand("p01003**");
    failEachWrite({"TRMHoldingBill", "TRMHoldingBillSUB delete", "TRMHoldingBillSUB"});
    EXPECT_EQ(first("SELECT COUNT(*) FROM TRMHoldingBillSUB WHERE DocNo = ?", {number}), "3");
}

// The number is taken under the machine's numbering lock, held until the hold is stored.
TEST_P(HeldBillTest, HoldTakesItsNumberUnderTheNumberingLock)
{
    if (GetParam() == DbEngine::SQLite)
        GTEST_SKIP() << "a SQLite till holds the write lock from taking the number to the commit";
    open();
    session->RunCommand("p01001**");
    CZDataSource otherTill;
    ASSERT_TRUE(otherTill.Connect(scratch.spec()));
    int locks = -1;
    const int tillProcess = testdb::backendPid(db());
    ASSERT_TRUE(HoldBillCommand(*session, view, [&](const QString&) {
        CZRowset rows(&otherTill);
        locks = rows.Open(
                    QString("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND granted AND pid = %1")
                        .arg(tillProcess))
                    ? rows.value(0).toInt()
                    : -1;
        return true;
    }));
    EXPECT_EQ(locks, 1);
}

// A sale of a recalled bill that fails keeps the held copy and the recalled bill on the
// till; stored, the sale is of the held day and its held copy goes with it.
TEST_P(HeldBillTest, TheSaleOfARecalledBillRemovesItsHeldCopyOnlyWhenStored)
{
    open();
    session->RunCommand("p01001**");
    const QString number = hold();
    ASSERT_FALSE(number.isEmpty());
    const QDate heldDay = now.date();
    now = now.addDays(1);
    session->NewBill();
    ASSERT_TRUE(RecallHeldBill(*session, number));
    answers["MESS_PROCESS_PROMOTION"] = false;  // sold as held
    const auto pay = [this] {
        CPosPaymentState& payment = session->Payment();
        const double total = bill().totals().Grand;
        payment.m_CashAmount = 1000;
        payment.m_ItemsAmount = payment.m_AfterDiscount = payment.m_AmountDue = total;
        session->RunCommand("07");
    };

    ASSERT_GE(db().Execute("ALTER TABLE KXUserLogBook RENAME TO KXUserLogBookAway"), 0);
    pay();
    EXPECT_EQ(first("SELECT COUNT(*) FROM TRMHoldingBill WHERE DocNo = ?", {number}), "1");
    EXPECT_EQ(first("SELECT COUNT(*) FROM TRMHoldingBillSUB WHERE DocNo = ?", {number}), "1");
    const QString stored = "SELECT COUNT(*) FROM KXArInvoice WHERE DocDate = ? AND CreateDateTime = ?";
    EXPECT_EQ(first(stored, {heldDay, now}), "0");
    EXPECT_EQ(bill().count(), 1);
    EXPECT_TRUE(bill().DeleteHeldBill);
    EXPECT_EQ(bill().HeldBillNo, number);

    ASSERT_GE(db().Execute("ALTER TABLE KXUserLogBookAway RENAME TO KXUserLogBook"), 0);
    pay();
    EXPECT_EQ(first(stored, {heldDay, now}), "1") << messages.join(" | ").toStdString();
    EXPECT_EQ(ownCount("TRMHoldingBill"), "0");
    EXPECT_EQ(ownCount("TRMHoldingBillSUB"), "0");
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_EQ(session->WorkDate(), now.date());  // the next bill is of the day again
}

INSTANTIATE_TILL_TEST(HeldBillTest);

}  // namespace
