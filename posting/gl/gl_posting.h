#pragma once
// The ledger posting engine: turns saved documents into journal vouchers, one KXTrans
// header and its KXTransSub lines per document, built from the document's GL format
// (the cash and bank documents need none). Posting a document again replaces its
// voucher. A caller sets the selection members and runs one routine, or PostGL with a
// document-type index; every routine answers what it did (gl_result.h).
//
//     CGLPosting gl(db, company);
//     gl.IsRange = 1;
//     gl.DateFrom = QDate(2026, 1, 1);
//     gl.DateTo = QDate(2026, 1, 31);
//     gl.Source = 7;
//     CGLPostResult result = gl.PostPosReturns();
//
// Each document is posted in a transaction of its own (inside the caller's, when one is
// open): its row is locked, the old voucher deleted, the lines and then the header
// inserted; a failure leaves the old voucher as it was. The engine never writes to the
// document rows.

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "framework/core/company_config.h"
#include "platform/db/insert_batch.h"
#include "posting/gl/gl_helpers.h"
#include "posting/gl/gl_result.h"

class CZDataSource;
class CGLProgressSink;
class CGLStartWaiter;
struct CGLRoutine;
struct CGLGroupedLineSource;
class CGLConditionLine;
struct CGLRunCache;
struct CGLFormatLine;

class CGLPosting {
public:
    // Works on the company's main data source and settings.
    CGLPosting();
    // Works on db with the given company settings (a worker's own connection, tests).
    CGLPosting(CZDataSource& db, const CCompanyConfig& company);
    ~CGLPosting();
    CGLPosting(const CGLPosting&) = delete;
    CGLPosting& operator=(const CGLPosting&) = delete;

    // The selection. Members keep their values from one run to the next (a range run
    // leaves VoucherDocNo at the last document's number).
    QString VoucherDocNo;  // number whose stored voucher goes before posting (single mode: the caller's)
    QString DocNo;         // single mode: the document; range mode: the first number (alone: only that number)
    QDate DocDate;         // the caller's document date; the routines do not read it
    QString DocNoTo;       // range mode: the last number; ignored without DocNo
    QDate DateFrom;        // range mode: first and last document date, both required
    QDate DateTo;
    int IsRange = 0;     // 0 one document (DocNo), 1 a date range with an optional number range
    int Source = -100;   // origin code of every voucher row
    int NoWrite = 0;     // 1: the format-driven routines compute everything and write nothing
    int GLDocType = -1;  // document-type index that PostGL runs

    // Where progress goes (none by default) and who pauses while a till's goods return
    // waits for the stock job (by default a sleep that the stock job can end early).
    void SetProgressSink(CGLProgressSink* sink) { m_progress = sink; }
    CGLProgressSink* progressSink() const { return m_progress; }
    void SetStartWaiter(CGLStartWaiter* waiter) { m_waiter = waiter; }
    void SetStartMaxLooks(int looks) { m_maxLooks = looks; }

    CZDataSource& db() const { return m_db; }
    const CCompanyConfig& company() const { return m_company; }

    // Runs the routine of GLDocType; an index without a routine (-1, 28 to 33, any
    // outside 0 to 34) posts nothing and gives an empty result.
    CGLPostResult PostGL();

    // Routines by document-type index (the index table in gl_routine_index.cpp).
    CGLPostResult PostAPDeposit();         // 0
    CGLPostResult PostAPInvoice();         // 1
    CGLPostResult PostAPServiceInvoice();  // 2
    CGLPostResult PostStockRefund();       // 3
    CGLPostResult PostAPDebitNote();       // 4
    CGLPostResult PostARDeposit();         // 5
    CGLPostResult PostPosSales();          // 6
    CGLPostResult PostPosReturns();        // 7
    CGLPostResult PostARDebitNote();       // 8
    CGLPostResult PostPayment();           // 9
    CGLPostResult PostReceipt();           // 10
    CGLPostResult PostChqInPass();         // 11
    CGLPostResult PostCreditPass();        // 12
    CGLPostResult PostStockIssue();        // 13
    CGLPostResult PostChqInReturn();       // 14
    CGLPostResult PostChqInCancel();       // 15
    CGLPostResult PostCreditNote();        // 16
    CGLPostResult PostChqInSale();         // 17
    CGLPostResult PostChqOutPass();        // 18
    CGLPostResult PostChqOutCancel();      // 19
    CGLPostResult PostCashBankIn();        // 20
    CGLPostResult PostCashBankOut();       // 21
    CGLPostResult PostBankExpense();       // 22
    CGLPostResult PostBankIncome();        // 23
    CGLPostResult PostBankTransfer();      // 24
    CGLPostResult PostCreditCancel();      // 25
    CGLPostResult PostStockIssueReturn();  // 26
    CGLPostResult PostFinishGoods();       // 27
    CGLPostResult PostStockAdjust();       // 34
    CGLPostResult PostChequeDoc(const QString& table);

    // The shared look-ups on the engine's data source (gl_helpers.h).
    bool DeleteOldPostings(const QString& bookCode);  // the voucher of VoucherDocNo under Source
    bool LoadGLFormat(const QString& formatCode, QString& bookCode, QString& description);
    CAccountSeparation GetAccountSeparation(const QString& account);
    QString GetMoneyRefNo(const QString& docNo, int kind, int saveFrom);
    QString GetBankBookAccount(const QString& bookNo);
    double SumInvoiceCost(const QString& docNo);
    double SumCreditNoteCost(const QString& docNo);
    double SumDebitNoteCost(const QString& docNo);
    double SumLineCost(const QString& docNo, const QString& lineTable);
    bool GetItemAccGroupAccounts(const QString& groupCode, QString& itemAccount, QString& revenueAccount,
                                 QString& costAccount);

    // Rows by item accounting group (gl_grouped_lines.h). Each writes one KXTransSub row
    // per group of the document's lines, raises lineCounter for every line read and every
    // row written, and hands back the debit-side sums (home, document currency) for the
    // voucher header. accountKind: 0 item, 1 revenue, 2 cost account; amountKind: 0 the
    // lines' home amount, else their cost; side: the format line's IsDebit. False when a
    // row could not be written.
    bool PostInvoiceLines(const QString& docNo, const QDate& docDate, const QString& bookCode, int& lineCounter,
                          double& homeSum, double& docSum, int accountKind, int amountKind, int side);
    bool PostCreditNoteLines(const QString& docNo, const QDate& docDate, const QString& bookCode, int& lineCounter,
                             double& homeSum, double& docSum, int accountKind, int amountKind, int side);
    bool PostARDebitNoteLines(const QString& docNo, const QDate& docDate, const QString& bookCode, int& lineCounter,
                              double& homeSum, double& docSum, int accountKind, int amountKind, int side);
    bool PostAPDebitNoteLines(const QString& docNo, const QDate& docDate, const QString& bookCode, int& lineCounter,
                              double& homeSum, double& docSum, int accountKind, int amountKind, int side);
    // Always on the groups' item accounts; with an amountKind other than 0 the rows carry
    // no home amounts.
    bool PostAPInvoiceLines(const QString& docNo, const QDate& docDate, const QString& bookCode, int& lineCounter,
                            double& homeSum, double& docSum, int accountKind, int amountKind, int side);
    // One sum (the lines' home amount) in all four amount columns, on the item accounts.
    bool PostStockRefundLines(const QString& docNo, const QDate& docDate, const QString& bookCode, int& lineCounter,
                              double& homeSum, double& docSum, int side);
    // One sum: the lines' Amount of one AdjMark; accountKind 0 item, 1 cost.
    bool PostStockAdjustLines(const QString& docNo, const QDate& docDate, const QString& bookCode, int& lineCounter,
                              double& sum, int accountKind, int side, int adjMark);
    // One sum: Amount for finished goods, SumOfCost for the other stock line tables.
    bool PostStockDocLines(const QString& docNo, const QDate& docDate, const QString& bookCode, int& lineCounter,
                           double& sum, int accountKind, int side, const QString& lineTable);
    // The items of docNo's live lines, in the line tables the rows by accounting group have
    // read during the engine's life, that have no accounting group (and so are in no group row).
    QStringList ItemsWithoutAccGroup(const QString& docNo);

    // The common frame (gl_frame.h): posts every document the routine's selection finds.
    CGLPostResult RunRoutine(const CGLRoutine& routine);

    // The lines of a GL format in LineNumber order (kept for the run when one is going).
    std::vector<CGLFormatLine> FormatLines(const QString& formatCode);

    // Writes one KXTransSub row of the voucher being built: while a document's voucher is
    // collected (VoucherLinesScope) the row waits for the document's one write of its lines,
    // else it is written now. False when the row cannot be written.
    bool WriteVoucherLine(const CMakeSQLScript& row);

    // Collects the voucher lines of one document for the length of the scope.
    class VoucherLinesScope {
    public:
        explicit VoucherLinesScope(CGLPosting& engine);
        ~VoucherLinesScope();
        // Writes the collected lines; false (with the database's reason) when they did not go in.
        bool Flush();
        const QString& lastError() const { return m_batch.lastError(); }

    private:
        CGLPosting& m_engine;
        CInsertBatch m_batch;
        CInsertBatch* m_outer;
    };

    // Keeps look-ups for the length of a run; nested runs share the outer one's.
    class RunScope {
    public:
        explicit RunScope(CGLPosting& engine);
        ~RunScope();

    private:
        CGLPosting& m_engine;
        bool m_owner;
    };

private:
    friend class CGLConditionLine;
    bool postGroupedLines(const CGLGroupedLineSource& source, const QString& docNo, const QDate& docDate,
                          const QString& bookCode, int& lineCounter, double& homeSum, double& docSum, int accountKind,
                          int amountKind, int side, int adjMark = 0);

    CZDataSource& m_db;
    CCompanyConfig m_company;
    CGLProgressSink* m_progress = nullptr;
    CGLStartWaiter* m_waiter = nullptr;
    int m_maxLooks;
    std::unique_ptr<CGLRunCache> m_cache;
    CInsertBatch* m_voucherLines = nullptr;
    QStringList m_groupedLineTables;  // the line tables the rows by group have read
};
