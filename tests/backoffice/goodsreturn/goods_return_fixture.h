/*
 * Gives goods return tests a scratch company holding one known sale, and the helpers to load,
 * save, post, cancel or delete notes against it. SetUp connects, fills the settings and inserts
 * the bill; newNote then loads that bill into a note, save stores it, and saveAndPost also posts
 * it while the stock job works off the queue over a second connection. The helpers share the main
 * connection, the settings and the document detail, so a setting changed in a test acts on the
 * calls that follow. Results are read back from the tables as texts or numbers and compared before
 * and after.
 */
#pragma once
// Goods returns on the sample company, against a bill of this fixture's own: GRB0001 of
// member C0001 on 10 December 2026, taxed at 7%, with
//   line 0  P01001  5 x 10 = 50            (ordinary price)
//   line 1  P01002  2 x 20 = 40            (promotion price: pricestatus 1)
//   line 2  P01004  4 x 5  = 20, exempt
// every quantity still returnable. Every text reads as its key; the settings are the
// test's own (return warehouse WH1, shelf S01, refund in cash).

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>

#include "backoffice/core/goods_return_cancel.h"
#include "backoffice/core/goods_return_coupon.h"
#include "backoffice/core/goods_return_credit.h"
#include "backoffice/core/goods_return_load.h"
#include "backoffice/core/goods_return_points.h"
#include "backoffice/core/goods_return_save.h"
#include "framework/core/app_context.h"
#include "masters/qstring_printer.h"
#include "posting/core/document_detail.h"
#include "posting/stockjob/stock_queue.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"

// Every test gets a fresh object for each database engine. A derived suite with its own SetUp
// calls this one first and then checks HasFatalFailure() and IsSkipped(), because a failed ASSERT
// or a skip leaves only the function it stands in and the derived SetUp would otherwise go on
// without a connection.
class GoodsReturnTest : public ::testing::TestWithParam<DbEngine> {
protected:
    // snapshot() spells this number out in its SQL, so the two must change together.
    static constexpr const char* kBill = "GRB0001";
    // The fixture does not insert this member: counters() needs the row in KXAr to come with the
    // company's content.
    static constexpr const char* kMember = "C0001";
    // The keys whose texts the goods return shows or stores.
    static inline const QStringList kReturnTextKeys{"34000",
                                                    "MSG_CN_NO_CUSTOMER",
                                                    "MSG_CN_NO_ADDRESS",
                                                    "MESS_COUPON_ERROR",
                                                    "MSG_CN_COUPON_CODE_TAKEN %1",
                                                    "NOT_SAVE_FORMITEM",
                                                    "NOT_SET_UNITCODE",
                                                    "NOT_SET_SHELFCODE",
                                                    "NOT_SET_WHCODE",
                                                    "MSG_CN_NOT_MARKED",
                                                    "RETURN_COUPON_NAME",
                                                    "CN_TAX_DESCRIPTION",
                                                    "MSG_CN_QTY_OVER %1",
                                                    "MSG_CN_DISCOUNT_OVER %1",
                                                    "MSG_CN_CREDIT_OUT_OF_RANGE %1",
                                                    "MSG_CN_CREDIT_OVER_SALE %1",
                                                    "MSG_CN_CANCELLED_NO_CANCEL",
                                                    "MSG_CN_COUPON_SPENT %1",
                                                    "MSG_CN_FIGURES_UNSOUND %1",
                                                    "MSG_CN_DISCOUNT_UNPLACED %1 %2"};

    GoodsReturnTest() = default;
    // On another made content of the sample company (the drained sample, for one).
    explicit GoodsReturnTest(const testdb::Content& content) : m_content(&content) {}

    void SetUp() override
    {
        CONNECT_TO_CONTENT_OR_SKIP(scratch, db(), m_content);
        int decimals = 2;
        ASSERT_TRUE(app.companyConfig.Load(db(), decimals));
        db().SetYearType(YearCommon);
        db().SetDecimal(2);
        // With each key standing as its own text, a test can compare a message with the key
        // itself, as the second cancel does with MSG_CN_CANCELLED_NO_CANCEL. A key that the goods
        // return starts to use belongs in kReturnTextKeys too.
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kReturnTextKeys));
        app.UserCode = QStringLiteral("SA");
        // The totals are split at this rate, not at the rate stored with the sale: a note whose
        // TaxRate is set to 10 still gets 3.06 of VAT out of 46.82.
        settings.DefaultTaxRate = 7;
        settings.DefaultRetWH = QStringLiteral("WH1");
        settings.DefaultRetSH = QStringLiteral("S01");
        settings.CnPayType = 1;
        settings.UserCode = QStringLiteral("SA");
        // Created here and not with the other members because it is given the connection, which is
        // open only from this point on.
        detail = std::make_unique<CDocumentDetail>(&db());
        // The header agrees with the three lines below: 50 + 40 taxable make 90, the exempt 20
        // brings the net debt to 110, and nothing is paid off yet, so the balance is 110 as well.
        ASSERT_TRUE(testdb::insertRows(db(), "KXArInvoice",
                                       {memberBill(kBill, {{"TotalAmount", 90},
                                                           {"ExceptTaxAmount", 20},
                                                           {"DiscountAmount", 0},
                                                           {"NetDebtAmount", 110},
                                                           {"BILLBALANCE", 110}})}));
        billLine(0, "P01001", 5, 10, "0", 0);
        billLine(1, "P01002", 2, 20, "1", 0);
        billLine(2, "P01004", 4, 5, "0", 1);
    }

    // GoogleTest calls this after a failed or skipped SetUp too, so it also runs when the worker
    // never connected.
    void TearDown() override
    {
        m_worker.Disconnect();
        testsupport::StopRecordingAndResetUi();
    }

    CZDataSource& db() { return app.MainDataSource; }

    // The stock job's own connection to the company, as its worker has.
    CZDataSource& worker()
    {
        // Connects on first use and keeps the connection until TearDown. The check is an EXPECT
        // because an ASSERT cannot stand in a function that returns a value.
        if (!m_worker.IsConnect())
            EXPECT_TRUE(scratch.connect(m_worker));
        return m_worker;
    }
    // The stock job works off the queue on its own connection: at most maxUnits units
    // (notes first), all of them with -1. The notes it marked.
    int runStockJob(int maxUnits = -1)
    {
        // Never set, so the drain is not told to stop early and maxUnits is the limit the caller
        // controls.
        const std::atomic<bool> stop{false};
        const CStockDrainResult result = DrainStockQueue(worker(), stop, {}, maxUnits);
        EXPECT_EQ(result.failed, 0) << result.firstError.toStdString();
        return result.notes;
    }
    // Saves the note and posts it with the stock job running during the wait.
    bool saveAndPost(CGoodsReturnNote& note)
    {
        if (!save(note))
            return false;
        // Each call of the waiter's script lets the job do at most one unit, so the posting sees
        // the queue shrink step by step, as it would beside a running worker. Draining it all
        // before PostReturnGL would leave the wait untested.
        CGLStartScriptedWaiter waiter([this](int) { return runStockJob(1) >= 0; });
        QString error;
        const GoodsReturnPost posted = PostReturnGL(db(), note, *detail, waiter, kReturnMarkLooks, &error);
        EXPECT_EQ(posted, kReturnPosted) << error.toStdString();
        return posted == kReturnPosted;
    }

    // Turns member points on: a point per valuePerMark of ordinary goods.
    void earnPointsPer(double valuePerMark)
    {
        // Only the settings change, so call this before the work that counts points. ValuePerMark2
        // is left alone; a test that needs promotion points sets it itself.
        settings.MemberMode = 1;
        settings.MarkType = 0;
        settings.MARKCON = 0;
        settings.ValuePerMark1 = valuePerMark;
    }

    // A bill of the member's kept at the till, dated billDate, with the figures given.
    QVariantMap memberBill(const QVariant& docNo, QVariantMap figures) const
    {
        const QVariantMap header = {{"DocNo", docNo},
                                    {"DocDate", billDate},
                                    {"ArCode", kMember},
                                    {"ArName", "Bill's customer"},
                                    {"ArAddress", "1 Bill Road"},
                                    {"TaxType", 1},
                                    {"TaxRate", 7},
                                    {"PosStatus", 1},
                                    {"IsCreditnote", 0},
                                    {"IsCancel", 0},
                                    {"DepartCode", "D1"},
                                    {"ExchangeRate", 1}};
        // The fixed header wins: insert replaces a value already under the same key, so a TaxRate
        // passed in figures would still end up as 7. To vary a header field, update the row after
        // inserting it.
        for (auto field = header.begin(); field != header.end(); ++field)
            figures.insert(field.key(), field.value());
        return figures;
    }

    // Adds a line whose whole quantity is still returnable, CnQty being equal to Qty. The discount
    // is taken once from the line, not per unit: 4 x 5 less 2 stores 18. The bill's header is not
    // adjusted; a test adding lines of 7 and 27 raises the net debt from 110 to 144 itself.
    void billLine(int lineNumber, const char* item, double qty, double price, const char* priceStatus, int exceptTax,
                  double discount = 0, const char* bill = kBill)
    {
        ASSERT_TRUE(testdb::insertRows(db(), "KXARInvoiceSub",
                                       {{{"DocNo", bill},
                                         {"DocDate", billDate},
                                         {"LineNumber", lineNumber},
                                         {"ArCode", kMember},
                                         {"ItemCode", item},
                                         {"UnitCode", "BTL"},
                                         {"WHCode", "WH1"},
                                         {"ShelfCode", "S01"},
                                         {"Qty", qty},
                                         {"CnQty", qty},
                                         {"Price", price},
                                         {"DiscountAmount", discount},
                                         {"Amount", qty * price - discount},
                                         {"NetAmount", qty * price - discount},
                                         {"HomeAmount", qty * price - discount},
                                         {"PriceStatus", priceStatus},
                                         {"ExceptTax", exceptTax},
                                         {"PosStatus", 1},
                                         {"TransState", 0},
                                         {"IsCancel", 0},
                                         {"IsProcess", 1},
                                         {"PackingRate1", 1},
                                         {"DepartCode", "D1"},
                                         {"ExchangeRate", 1}}}));
    }

    // A new note against the fixture's bill with every returnable line (lines of them),
    // numbered docNo.
    CGoodsReturnNote newNote(const QString& docNo = QStringLiteral("CN-T001"), int lines = 3)
    {
        CGoodsReturnNote note;
        note.DocNo = docNo;
        note.DocDate = returnDate;
        note.TaxNo = docNo;
        note.TaxDate = returnDate;
        // The bill has to be loaded before its lines, since LoadSourceLines is given no bill
        // number and can find the sale only through the note.
        EXPECT_TRUE(LoadSourceBill(db(), kReturnSourceBill, QLatin1String(kBill), note, settings));
        // Lines that earlier notes have used up do not come back, and lines added to the bill do,
        // so the caller states the count it expects. A wrong count fails the test, but the note is
        // still returned.
        EXPECT_EQ(LoadSourceLines(db(), note, settings), lines);
        return note;
    }

    // A refused save fails the test here, so a test that expects a refusal calls SaveGoodsReturn
    // directly.
    bool save(CGoodsReturnNote& note)
    {
        QString error;
        const bool saved = SaveGoodsReturn(db(), note, *detail, settings, &error);
        EXPECT_TRUE(saved) << error.toStdString();
        return saved;
    }

    // The work in one transaction of its own, as the form's record work runs it.
    bool inTransaction(const std::function<bool(QString*)>& work)
    {
        CZTransaction transaction(db());
        QString error;
        // A start that fails and work that reports false both end in Abort, so nothing the work
        // wrote before its refusal stays. The error text is dropped: callers learn only true or
        // false, and a failed commit is false too.
        if (!transaction.StartTransaction() || !work(&error)) {
            transaction.Abort();
            return false;
        }
        return transaction.Commit();
    }

    void execute(const QString& sql, const QVariantList& values = {})
    {
        // Only a negative result fails; 0 passes. The ASSERT leaves this helper alone, so the test
        // body runs on after a failed statement, already marked as failed.
        ASSERT_GE(values.isEmpty() ? db().Execute(sql) : db().Execute(sql, values), 0)
            << sql.toStdString() << ": " << db().lastError().toStdString();
    }

    // The rows of a query, each its columns' texts joined by "|".
    QStringList rows(const QString& sql, const QVariantList& values = {})
    {
        return testdb::queryRows(db(), sql, values);
    }
    double number(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rowset(&db());
        // A failed query and an empty result both give -1, so a check for a count of 0 cannot pass
        // by accident when the SQL is wrong.
        if (!rowset.Open(sql, values) || rowset.IsEOF())
            return -1;
        return rowset.GetFieldValueDouble(1, 4);
    }

    // Everything a goods return writes, for comparing before and after.
    QStringList snapshot()
    {
        // Each query's text goes in before its rows, so rows cannot be mistaken for another
        // table's and a mismatch shows where it lies. The ORDER BY clauses keep the database's row
        // order from looking like a change. Columns not selected here are not compared: one that a
        // goods return starts to write must be added, or the tests that a failed change leaves
        // nothing behind will miss it.
        QStringList all;
        for (const char* sql :
             {"SELECT DocNo, DocDate, SumofDiffAmount, IsCancel, IsCompleteSave, GLStartPosting, CouponCode,"
              " BillBalance FROM KXCreditNote ORDER BY DocNo",
              "SELECT DocNo, LineNumber, ItemCode, DiscQty, Amount, IsCancel, IsProcess FROM KXCreditNoteSub"
              " ORDER BY DocNo, LineNumber",
              "SELECT CreditNoteNo, InvoiceNo, DiffAmount, IsCancel FROM KXInvCreditNote ORDER BY CreditNoteNo",
              "SELECT Code, CouponVal, CouponStatus, ExpireDate FROM KXCoupon ORDER BY Code",
              "SELECT ItemCode, DocDate, ProcessCase FROM ProcessStock ORDER BY ItemCode, DocDate, ProcessCase",
              "SELECT DocNo, DocType FROM processdoc ORDER BY DocNo",
              "SELECT Code, SumOfMark1, SumOfMark2, SumOfAmount1, SumOfAmount2 FROM KXAr ORDER BY Code",
              "SELECT DocNo, BILLBALANCE, IsCreditnote FROM KXArInvoice WHERE DocNo = 'GRB0001'",
              "SELECT LineNumber, CnQty, IsProcess FROM KXARInvoiceSub WHERE DocNo = 'GRB0001' ORDER BY LineNumber",
              "SELECT DocNo, TaxNo, IsCancel FROM KXOutputTax ORDER BY DocNo, TaxNo",
              "SELECT DocNo, Source, IsCancel FROM KXTrans ORDER BY DocNo, Source",
              "SELECT DocNo, LineNumber, Debit, Credit, IsCancel FROM KXTransSub ORDER BY DocNo, LineNumber"})
            all << QString::fromUtf8(sql) << rows(QString::fromUtf8(sql));
        return all;
    }

    // SumOfMark1|SumOfMark2|SumOfAmount1|SumOfAmount2 of the member.
    QString counters()
    {
        CZRowset row(&db());
        if (!row.Open("SELECT SumOfMark1, SumOfMark2, SumOfAmount1, SumOfAmount2 FROM KXAr WHERE Code = ?",
                      {kMember}) ||
            row.IsEOF())
            return QStringLiteral("?");
        // The figures are joined into one text so that a single comparison covers all four; "?"
        // stands for a member that could not be read and never equals a set of figures.
        QStringList figures;
        for (int column = 1; column <= 4; ++column)
            figures << QString::number(row.GetFieldValueDouble(column, 2));
        return figures.join(QLatin1Char('|'));
    }

    // Declared before the connections, so it is constructed first and destroyed after them.
    // GetParam() is already valid here because GoogleTest sets the parameter before it creates the
    // fixture.
    testdb::Scratch scratch{GetParam()};
    // Only the address is kept, so content handed to the constructor must outlive the test.
    const testdb::Content* m_content = &testsupport::SampleCompanyContent();
    CAppContext app;
    CZDataSource m_worker;
    CGoodsReturnSettings settings;
    std::unique_ptr<CDocumentDetail> detail;
    // Fixed dates, with the return two days after the sale, keep the results independent of the
    // day the tests run.
    const QDate billDate{2026, 12, 10};
    const QDate returnDate{2026, 12, 12};
};

// Use it once per suite, in the suite's own namespace: GoogleTest does not run TEST_P tests that
// are never instantiated. The engine's name becomes the end of the test name, so it must be unique
// and made of letters, digits or underscores.
#define GOODS_RETURN_ENGINES(Suite)                                                  \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::ValuesIn(testdb::engines()), \
                             [](const auto& info) { return testdb::engineName(info.param); })
