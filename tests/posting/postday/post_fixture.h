/*
 * Gives each posting test its own scratch company database, reached through app.MainDataSource,
 * with a fixed clock and recorded messages. SetUp writes the master data; a test then adds a
 * format with insertFormat and sales with insertBills, runs the posting, and reads the result back
 * with text, amount, count or voucherRows. The clock and the message recorder are global, so
 * TearDown has to take them away again.
 */
#pragma once
// A small company for the postings of till bills: the formats "POSCS" and "POS" on the
// book SJ, eight accounts, two item accounting groups (AG01 on 1201/4101, AG02 on
// 1202/4102) and an item without a group. Texts read as their keys; every message is
// recorded and every question answered by `answer`.

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"

namespace postday {

// The tests spell this day out in bill and voucher numbers such as T1691210 (2026 + 543 = 2569,
// then month and day), so changing it breaks those literals.
const QDate kDay(2026, 12, 10);

// The flag reads against its name: lines with isDebit 0 end up in the voucher's debit column and
// lines with 1 in its credit column, as the vouchers expected by the tests show.
inline QVariantMap formatLine(const char* code, int line, const char* account, int isDebit, int condition)
{
    return {
        {"Code", code}, {"LineNumber", line}, {"AccountCode", account}, {"IsDebit", isDebit}, {"Condition", condition}};
}

// A bill header of the day with its amounts; the rest of its columns as the till leaves them.
struct BillRow {
    const char* docNo;
    const char* machine;
    // 1 is a till bill, 2 a bill made into a full tax invoice, 3 a bill of a full-tax-invoice
    // till. insertBills copies it to the bill's lines.
    int posStatus;
    int isCancel;
    // beforeTax and tax also give TotalAmount, their sum, so a row cannot state a total that
    // disagrees with them.
    double beforeTax, tax, cash, change, diff;
};

// A bill line: item, net amount (also its home amount) and cost (negative: none).
struct LineRow {
    const char* docNo;
    const char* item;
    double net;
    // Zero is written as a real cost of 0; a negative value leaves the column out of the insert.
    double cost;
};

}  // namespace postday

// The test parameter chooses the database engine, so a suite built on this class must be
// instantiated with the engines to run on.
class PostDayTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        // With keys as texts a test compares messages by key. The placeholders stay in the loaded
        // key so that counts can be filled in, as in "MESS_POST_GL_COUNTS 1 0 0".
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts, {"76000", "73000", "MESS_POST_GL_COMPLETE", "MESS_POST_GL_NOT_COMPLETE", "MESS_POST_GL_COUNTS %1 %2 %3",
                        "DEBIT_NETEQOUL_CERDIT_1", "DEBIT_NETEQOUL_CERDIT", "DEBIT_CERDIT_ZERO", "MESS_POST_GL_ERROR",
                        "MSG_POSTGL_FAIL", "MSG_POSTGL_COMPLETE", "MSG_POSTGL_SHOW_AGAIN", "MSG_POSTGL_DAY_CHANGED", "MESS_NOT_MACHINE",
                        "POS_EMPTY_COST", "POS_EMPTY_COST_DAY_NOTE", "MESS_POS_1", "MESS_POS", "DEBIT", "CREDIT"}));
        app.UserCode = QStringLiteral("SA");
        // The tests count rows in KXUserLogBook, so the log is switched on.
        app.companyConfig.LogBookUse = 1;
        app.companyConfig.AmountPoint = 2;
        // Goes with the Buddhist-era voucher numbers the tests expect: VoucherNoOf gives T1691210
        // for year type 0 and T1261210 for 1.
        app.companyConfig.YearType = 0;
        app.posConfig.MachineNo = QStringLiteral("T1");
        // Expected as DepartCode on the posted voucher rows.
        app.posConfig.Department = QStringLiteral("D01");
        app.posConfig.DefaultCustCode = QStringLiteral("CASH");
        UiServices().now = [] { return QDateTime(postday::kDay, QTime(18, 0)); };
        // The recorder holds this fixture's address, so it must not outlive the test. `answer` is
        // read at each call, which lets a test change it midway.
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return answer;
        });
        insert("KXGLBook", {{{"Code", "SJ"}, {"Name", "Sales"}}});
        insert("KXGLFormat", {{{"Code", "POSCS"}, {"GLBookCode", "SJ"}}, {{"Code", "POS"}, {"GLBookCode", "SJ"}}});
        QList<QVariantMap> accounts;
        for (const char* code : {"1101", "1201", "1202", "2102", "4101", "4102", "4122", "5101", "5103"})
            accounts << QVariantMap{{"Code", code}, {"Name1", QStringLiteral("Account %1").arg(code)}, {"IsHeader", 0}};
        insert("KXChartofAccount", accounts);
        insert("KXITEMACCGROUP", {{{"CODE", "AG01"}, {"ItemAccount", "1201"}, {"RevenueAccount", "4101"}},
                                  {{"CODE", "AG02"}, {"ItemAccount", "1202"}, {"RevenueAccount", "4102"}}});
        // A and B sit in different groups so that revenue by item group splits: 100 of A goes to
        // 4101 and 200 of B to 4102.
        insert("KXItem", {{{"Code", "A"}, {"Name1", "A"}, {"ACCGROUPCODE", "AG01"}},
                          {{"Code", "B"}, {"Name1", "B"}, {"ACCGROUPCODE", "AG02"}},
                          {{"Code", "C"}, {"Name1", "C"}}});
    }
    void TearDown() override
    {
        SetMessageRecorder({});
        ResetUiServices();
    }

    // A failed assertion ends this helper only; the calling test goes on unless it checks
    // HasFatalFailure.
    void insert(const QString& table, const QList<QVariantMap>& rows)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(app.MainDataSource, table, rows, &why)) << why.toStdString();
    }

    // One format's lines, in the given order; the "POSCS" lines with condition 1 on the
    // revenue, or 13 for item-group rows.
    void insertFormat(const char* code, int revenueCondition)
    {
        using postday::formatLine;
        insert("KXGLFormatSub", {formatLine(code, 0, "1101", 0, 5), formatLine(code, 1, "5101", 0, 11),
                                 formatLine(code, 2, "5103", 0, 15), formatLine(code, 3, "4101", 1, revenueCondition),
                                 formatLine(code, 4, "2102", 1, 2), formatLine(code, 5, "1201", 1, 12),
                                 formatLine(code, 6, "4122", 1, 14), formatLine(code, 7, "", 1, 3)});
    }

    // Writes the headers, then the lines, each of which takes till, status and cancel flag from
    // the bill with its document number, so header and lines agree.
    void insertBills(const std::vector<postday::BillRow>& bills, const std::vector<postday::LineRow>& lines)
    {
        QList<QVariantMap> headers;
        for (const postday::BillRow& b : bills)
            headers << QVariantMap{{"DocNo", b.docNo},
                                   {"DocDate", postday::kDay},
                                   {"MachineNo", b.machine},
                                   {"MachineCode", "POS"},
                                   {"ArCode", "CASH"},
                                   {"PosStatus", b.posStatus},
                                   {"IsCancel", b.isCancel},
                                   {"BeforeTaxAmount", b.beforeTax},
                                   {"TaxAmount", b.tax},
                                   {"SumCashAmount", b.cash},
                                   {"ChangeAmount", b.change},
                                   {"DiffAmount", b.diff},
                                   {"TotalAmount", b.beforeTax + b.tax},
                                   {"IsPostGL", 0}};
        insert("KXArInvoice", headers);
        QList<QVariantMap> rows;
        // Runs on through the whole call and does not restart at each bill: the four lines of
        // kDayLines get 0 to 3.
        int lineNumber = 0;
        for (const postday::LineRow& l : lines) {
            const postday::BillRow* bill = nullptr;
            for (const postday::BillRow& b : bills)
                if (QLatin1String(b.docNo) == QLatin1String(l.docNo))
                    bill = &b;
            // A line naming no bill of this call stops here, with the headers already inserted and
            // no line written.
            ASSERT_NE(bill, nullptr);
            QVariantMap row{{"DocNo", l.docNo},
                            {"LineNumber", lineNumber++},
                            {"DocDate", postday::kDay},
                            {"MachineNo", bill->machine},
                            {"ItemCode", l.item},
                            {"ItemName", l.item},
                            {"Qty", 1},
                            {"Price", l.net},
                            {"NetAmount", l.net},
                            {"HomeAmount", l.net},
                            {"PosStatus", bill->posStatus},
                            {"IsCancel", bill->isCancel},
                            {"TransState", 0}};
            // Without the key the insert does not name the column, which is how a line sold
            // without cost is made.
            if (l.cost >= 0)
                row.insert("SumOfCost", l.cost);
            rows << row;
        }
        insert("KXArInvoiceSub", rows);
    }

    // Returns the first column of the first row, or "?" when the query fails or finds no row, so
    // that a comparison with a real value fails visibly.
    QString text(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&app.MainDataSource);
        return rows.Open(sql, values) && !rows.IsEOF() ? rows.GetFieldValue(1) : QStringLiteral("?");
    }
    // -999 marks a failed query or an empty result, a value the expected amounts do not use.
    double amount(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&app.MainDataSource);
        return rows.Open(sql, values) && !rows.IsEOF() ? rows.GetFieldValueDouble(1, 2) : -999;
    }
    // Goes through text, so a query that fails or finds no row reads as 0.
    int count(const QString& sql, const QVariantList& values = {}) { return text(sql, values).toInt(); }

    // The rows of a voucher as "line account debit/credit", in line order.
    QStringList voucherRows(const QString& docNo)
    {
        QStringList list;
        CZRowset rows(&app.MainDataSource);
        rows.Open(QStringLiteral("SELECT LineNumber, AccountCode, Debit, Credit FROM KXTransSub WHERE DocNo = ? "
                                 "AND Source = -1 ORDER BY LineNumber, AccountCode"),
                  {docNo});
        // Field numbers start at 1, so 3 and 4 are Debit and Credit, written with two decimals: "0
        // 1101 321.00/0.00".
        for (; !rows.IsEOF(); rows.FetchRow())
            list << QStringLiteral("%1 %2 %3/%4")
                        .arg(rows.GetFieldValue(1), rows.GetFieldValue(2), rows.GetFieldValueDoubleSTR(3, 2),
                             rows.GetFieldValueDoubleSTR(4, 2));
        return list;
    }

    // Declared before app because members are destroyed in reverse order: app and its data source
    // go first, the scratch database after them.
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QStringList messages;
    bool answer = true;
};
