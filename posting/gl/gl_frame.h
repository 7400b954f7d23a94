#pragma once
// The frame every format-driven posting routine runs on. A routine is a description:
// its document table and selection terms, which header columns it reads and writes, and
// what each format line's Condition posts. The frame does the rest: the selection
// (single or range, every value bound), the wait for the stock job when asked, one
// transaction per document with its row locked, the format, the old voucher's delete,
// the amount rule, line numbers, NoWrite, progress and Cancel, and the result.
//
// How a routine is described (posting/gl/gl_post_<document>.cpp):
//
//     CGLPostResult CGLPosting::PostReceipt()
//     {
//         CGLRoutine routine;
//         routine.selection.table = QStringLiteral("KXReceipt1");
//         routine.partyColumn = QStringLiteral("ArCode");   // for the header's description
//         routine.condition = [this](CGLConditionLine& line) {
//             switch (line.condition) {
//             case 1:
//                 line.amount = line.Amount("SumHomeAmount1");
//                 line.homeIsAmount = true;                  // already home: no rate
//                 break;
//             case 2:
//                 line.amount = line.Amount("SumHomeAmount1");
//                 line.account = GetFieldByKey(db(), QStringLiteral("KXAr"), QStringLiteral("Code"),
//                                              QStringLiteral("AccountCode"), line.Text("ArCode"));
//                 break;
//             case 17:                                       // rows by item accounting group
//                 line.GroupRows(&CGLPosting::PostInvoiceLines, 1, 0);
//                 break;
//             }                                              // any other Condition: no row
//         };
//         return RunRoutine(routine);
//     }
//
// A line is written when its amount is above 0 and its account is not empty; its
// LineNumber is the format line's position (gaps where lines wrote nothing; group rows
// number themselves in between). The header's Amount and FAmount are the sums of the
// debit-side rows, group rows included. A voucher whose debits and credits differ is not
// written: the document fails with both sides, the difference and the likely cause (a
// line with an amount but no account, items without an accounting group).

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>

#include "posting/gl/gl_result.h"

class CGLPosting;
class CGLConditionLine;
class CZDataSource;
class CZRowset;

// Which department, project and allocation codes the rows carry (each kept only when
// the row's account separates it).
enum class GLLineCodes {
    Document,    // the document's DepartCode, ProjectCode, AllocateCode
    FormatLine,  // the format line's
    None,        // no code columns at all
};

// Whether a routine first waits for the stock job to take a credit note up (single
// document only).
enum class GLStartWaitKind { None, PosNote, AnyNote };

// Which documents a run takes: a fixed table and fixed terms (no outside values); the
// engine's selection members fill the rest.
struct CGLSelection {
    QString table;
    QString extraTerms;           // e.g. "IsPos = 1"; empty: none
    bool glTransDataTerm = true;  // only documents without hand-keyed lines (GLTransData 0)
};

struct CGLRoutine {
    CGLSelection selection;
    QString partyColumn;            // the code ExpandDescription takes; empty: none
    bool currency = true;           // reads CurrencyCode and ExchangeRate, writes FCurrency
    bool expandDescription = true;  // false: the header takes the document's own description
    bool transType = false;         // the header carries TransType 1
    bool linePercent = true;        // "%d%% PostGL" while the format lines are worked
    GLLineCodes codes = GLLineCodes::Document;
    GLStartWaitKind wait = GLStartWaitKind::None;
    std::function<void(CGLConditionLine&)> condition;
};

// One format line of one document, as a routine's Condition callback sees it.
class CGLConditionLine {
public:
    using GroupedLines = bool (CGLPosting::*)(const QString&, const QDate&, const QString&, int&, double&, double&, int,
                                              int, int);

    CGLConditionLine(CGLPosting& engine, const CZRowset& doc, int& lineCounter);

    CGLPosting& engine;
    const CZRowset& doc;
    int condition = 0;
    int isDebit = 0;            // 0 debit side, anything else credit side
    QString account;            // the format line's; a Condition may replace it
    double amount = 0.0;        // in the document's currency; 0 or less writes no row
    bool homeIsAmount = false;  // an amount already in home currency: Debit or Credit is the amount itself

    QString docNo;
    QDate docDate;
    QString bookCode;

    // Document columns: amounts with the company's amount decimals.
    double Amount(const char* column) const;
    QString Text(const char* column) const;
    int Int(const char* column) const;
    // The tax part of x at the document's TaxRate, rounded to the amount decimals.
    double TaxPart(double x) const;

    // Writes the rows by item accounting group of one of the engine's grouped-line
    // members here, and counts their debit side into the header.
    void GroupRows(GroupedLines member, int accountKind, int amountKind);
    // For the one-sum members: adds what they hand back to the header.
    void AddGroupSums(double home, double doc);
    // A group row that did not go in: the document fails.
    void Fail(const QString& error);

    double groupHome() const { return m_groupHome; }
    double groupDoc() const { return m_groupDoc; }
    bool failed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    int& lineCounter() { return m_lineCounter; }

private:
    int& m_lineCounter;
    double m_groupHome = 0.0;
    double m_groupDoc = 0.0;
    QString m_error;
};

// What one document's work came to.
struct CGLDocumentOutcome {
    enum Kind { Posted, Skipped, Failed } kind = Posted;
    GLSkipReason reason = GLSkipReason::NoFormat;
    QString error;
    bool headerWritten = false;
};

// The documents a selection finds under the engine's members, in date and number order.
// Range mode needs both dates (else it fails: false with why). All values bound.
bool SelectGLDocuments(CZDataSource& db, const CGLSelection& selection, const CGLPosting& engine, QStringList& docNos,
                       QString* why = nullptr);

// Runs work on each selected document, each in its own transaction (or the caller's when
// one is open) with the document row read again and locked; counts the outcomes, steps
// the progress and stops between documents when cancelled. The cash and bank routines,
// which have no format, use it directly.
using GLDocumentWork = std::function<CGLDocumentOutcome(CZRowset& doc)>;
CGLPostResult RunGLDocuments(CGLPosting& engine, const CGLSelection& selection, const GLDocumentWork& work);

// Before a document's new voucher: in range mode VoucherDocNo becomes the document's
// number; then the voucher under VoucherDocNo (a renumbered document's former number)
// and the one under the document's own number go, so a re-post never leaves two.
bool DeleteDocumentVoucher(CGLPosting& engine, const QString& docNo, const QString& bookCode);

// A voucher goes in only when its sides agree: the lines just written for docNo in the
// book under the engine's Source are summed where they are stored. Empty when they
// balance, else the sides, their difference and, after them, the likely cause that
// cause() names (asked only then).
QString VoucherImbalance(CGLPosting& engine, const QString& docNo, const QString& bookCode,
                         const std::function<QString()>& cause);

// Rounds half away from zero to the given decimals.
double RoundGLAmount(double value, int decimals);
