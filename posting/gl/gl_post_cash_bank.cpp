// Cash and bank documents: money paid into and drawn from the bank, bank charges and
// income, transfers between two bank books. They need no GL format: each becomes a
// two-line voucher in the book the document names, between the account of a bank book and
// a second account, for the document's amount as it stands (zero and negative included).
// A side without an account would leave the voucher one-sided: the document fails.
// Every selected document is posted again on every run, whatever its GLTransData.

#include "framework/core/app_context.h"
#include "platform/db/make_sql_script.h"
#include "platform/db/zoledb.h"
#include "posting/gl/gl_frame.h"
#include "posting/gl/gl_posting.h"

namespace {

// One side of the voucher: the bank book in a column, or the account in a column.
struct CashBankSide {
    const char* column;
    bool bankBook;
};

struct CashBankKind {
    const char* table;
    CashBankSide debit;
    CashBankSide credit;
};

constexpr CashBankSide kBook{"BookNo", true};
constexpr CashBankSide kOwnAccount{"AccountCode", false};

constexpr CashBankKind kCashBankIn{"KXCashBankIn", kBook, kOwnAccount};
constexpr CashBankKind kBankIncome{"KXBankIncome", kBook, kOwnAccount};
constexpr CashBankKind kCashBankOut{"KXCashBankOut", kOwnAccount, kBook};
constexpr CashBankKind kBankExpense{"KXBankExpense", kOwnAccount, kBook};
constexpr CashBankKind kBankTransfer{"KXBankTransfer", {"ToBook", true}, {"FromBook", true}};

QString cashBankText(const CZRowset& doc, const char* column)
{
    return doc.value(QLatin1String(column)).toString().trimmed();
}

// The codes a line keeps: each is emptied once an account of the voucher does not
// separate it, and stays empty for the lines after.
struct CashBankCodes {
    QString depart, project, allocate;

    void keepFor(const CAccountSeparation& flags)
    {
        if (flags.DepartSeparate == 0)
            depart.clear();
        if (flags.ProjectSeparate == 0)
            project.clear();
        if (flags.AllocateSeparate == 0)
            allocate.clear();
    }
};

class CashBankVoucher {
public:
    CashBankVoucher(CGLPosting& engine, const CZRowset& doc)
        : m_engine(engine),
          m_docNo(cashBankText(doc, "DocNo")),
          m_bookCode(cashBankText(doc, "GLBookCode")),
          m_docDate(doc.dateValue(QStringLiteral("DocDate"))),
          m_amount(doc.value(QStringLiteral("Amount")).toDouble()),
          m_description(doc.value(QStringLiteral("MyDescription")).toString()),
          m_codes{cashBankText(doc, "DepartCode"), cashBankText(doc, "ProjectCode"), cashBankText(doc, "AllocateCode")}
    {
    }

    CGLDocumentOutcome post(const CZRowset& doc, const CashBankKind& kind)
    {
        CZDataSource& db = m_engine.db();
        const auto refused = [&db]() -> CGLDocumentOutcome {
            return {CGLDocumentOutcome::Failed, GLSkipReason::NoFormat,
                    db.lastError().isEmpty() ? QStringLiteral("write refused") : db.lastError(), false};
        };
        if (!DeleteDocumentVoucher(m_engine, m_docNo, m_bookCode) || !line(doc, kind.debit, 0) ||
            !line(doc, kind.credit, 1))
            return refused();
        const QString imbalance = VoucherImbalance(m_engine, m_docNo, m_bookCode, [this] { return m_missing; });
        if (!imbalance.isEmpty())
            return {CGLDocumentOutcome::Failed, GLSkipReason::NoFormat, imbalance, false};
        if (!header())
            return refused();
        return {CGLDocumentOutcome::Posted, GLSkipReason::NoFormat, QString(), true};
    }

private:
    // Line 0 is the debit, line 1 the credit; a side without an account writes nothing.
    bool line(const CZRowset& doc, const CashBankSide& side, int lineNumber)
    {
        const QString value = cashBankText(doc, side.column);
        const QString account = side.bankBook ? m_engine.GetBankBookAccount(value).trimmed() : value;
        if (account.isEmpty()) {
            m_missing = side.bankBook ? AppText("GL_CAUSE_BOOK_WITHOUT_ACCOUNT").arg(value)
                                      : AppText("GL_CAUSE_DOCUMENT_WITHOUT_ACCOUNT");
            return true;
        }
        m_codes.keepFor(m_engine.GetAccountSeparation(account));
        CMakeSQLScript row;
        row.AddFieldValue(QLatin1String(lineNumber == 0 ? "Debit" : "Credit"), m_amount);
        row.AddFieldForSave(QStringLiteral("LineNumber"), lineNumber);
        row.AddFieldForSave(QStringLiteral("BookCode"), m_bookCode, kFieldText);
        row.AddFieldValue(QStringLiteral("DocDate"), m_docDate);
        row.AddFieldForSave(QStringLiteral("DocNo"), m_docNo, kFieldText);
        row.AddFieldForSave(QStringLiteral("AccountCode"), account, kFieldText);
        row.AddFieldForSave(QStringLiteral("DepartCode"), m_codes.depart, kFieldText);
        row.AddFieldForSave(QStringLiteral("ProjectCode"), m_codes.project, kFieldText);
        row.AddFieldForSave(QStringLiteral("AllocateCode"), m_codes.allocate, kFieldText);
        row.AddFieldForSave(QStringLiteral("Source"), m_engine.Source);
        return row.InsertDB(m_engine.db(), QStringLiteral("KXTransSub"));
    }

    bool header()
    {
        CMakeSQLScript row;
        row.AddFieldForSave(QStringLiteral("BookCode"), m_bookCode, kFieldText);
        row.AddFieldValue(QStringLiteral("DocDate"), m_docDate);
        row.AddFieldForSave(QStringLiteral("DocNo"), m_docNo, kFieldText);
        row.AddFieldValue(QStringLiteral("Amount"), m_amount);
        row.AddFieldForSave(QStringLiteral("MyDescription"), m_description, kFieldText);
        row.AddFieldForSave(QStringLiteral("Source"), m_engine.Source);
        return row.InsertDB(m_engine.db(), QStringLiteral("KXTrans"));
    }

    CGLPosting& m_engine;
    QString m_docNo;
    QString m_bookCode;
    QDate m_docDate;
    double m_amount;
    QString m_description;
    CashBankCodes m_codes;
    QString m_missing;  // why a side has no row, when one has none
};

CGLPostResult postCashBank(CGLPosting& engine, const CashBankKind& kind)
{
    CGLSelection selection;
    selection.table = QLatin1String(kind.table);
    selection.glTransDataTerm = false;
    return RunGLDocuments(engine, selection,
                          [&engine, &kind](CZRowset& doc) { return CashBankVoucher(engine, doc).post(doc, kind); });
}

}  // namespace

CGLPostResult CGLPosting::PostCashBankIn() { return postCashBank(*this, kCashBankIn); }
CGLPostResult CGLPosting::PostCashBankOut() { return postCashBank(*this, kCashBankOut); }
CGLPostResult CGLPosting::PostBankExpense() { return postCashBank(*this, kBankExpense); }
CGLPostResult CGLPosting::PostBankIncome() { return postCashBank(*this, kBankIncome); }
CGLPostResult CGLPosting::PostBankTransfer() { return postCashBank(*this, kBankTransfer); }
