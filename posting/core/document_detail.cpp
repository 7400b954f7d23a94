/*
 * Carries the common work under a document's detail rows: posting its voucher, running statements
 * and changing the lists in memory. Failed statements go through fail, which stores the reason and
 * answers false, so callers can return the result directly and stop there. A row's RowOrder steers
 * the writing: -1 leads to an insert, any other value to an update or delete of the stored row.
 * SetTaxLine and ForgetStoredRows matter to the next save because of what they do to that mark.
 */
#include "posting/core/document_detail.h"

#include "framework/core/app_context.h"
#include "framework/core/lookup_helpers.h"
#include "platform/db/make_sql_script.h"

// The engine and the detail rows get the same source. Only its address is kept in m_db, so a
// source passed in must outlive this object.
CDocumentDetail::CDocumentDetail(CZDataSource* db)
    : GLEngine(db ? *db : App().MainDataSource, App().companyConfig), m_db(db ? db : &App().MainDataSource)
{
}

bool CDocumentDetail::PostDocumentGL()
{
    LastError.clear();
    if (ManualGL == 1)
        return SaveManualGLLines(GLEngine.VoucherDocNo, GLEngine.DocNo, GLEngine.DocDate, GLEngine.Source);
    const CGLPostResult result = GLEngine.PostGL();
    return result.ok() || fail(result.firstError);
}

bool CDocumentDetail::fail(const QString& why)
{
    LastError = why;
    return false;
}

bool CDocumentDetail::execute(const QString& sql, const QVariantList& values)
{
    // Only a negative answer is a failure. A statement that touches 0 rows succeeds, so deleting
    // what is already gone is no error.
    if (m_db->Execute(sql, values) < 0)
        return fail(m_db->lastError());
    return true;
}

// A table name cannot be bound as a value and goes into the SQL text as it stands, so it must be a
// name fixed by the program.
bool CDocumentDetail::dropStoredRow(const QString& table, const QString& storedRow, const QVariantList& key,
                                    int rowOrder)
{
    return rowOrder == -1 ||
           execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(table) + storedRow, key + QVariantList{rowOrder});
}

bool CDocumentDetail::writeLineRow(CMakeSQLScript& script, const QString& table, const QString& storedRow,
                                   const QVariantList& key, int rowOrder)
{
    if (rowOrder == -1)
        return script.InsertDB(detailSource(), table) || fail(script.lastError());
    // A line that says it is stored and finds no row would vanish from the document while
    // the save says it stored it.
    const int updated = script.UpdateDB(detailSource(), table, storedRow, key + QVariantList{rowOrder});
    // Below 0 the statement itself failed and the script knows why; exactly 0 means it ran but
    // found no row, which needs a message of its own.
    if (updated < 0)
        return fail(script.lastError());
    return updated > 0 || fail(AppText("MSG_DOC_ROW_GONE").arg(table));
}

bool CDocumentDetail::open(CZRowset& rowset, const QString& sql, const QVariantList& values)
{
    rowset.SetDataSource(m_db);
    if (!rowset.Open(sql, values))
        return fail(m_db->lastError());
    return true;
}

QString CDocumentDetail::voucherBook() { return GetGLBookOfFormat(*m_db, GLFormatCode); }

void CDocumentDetail::SetTaxLine(const QString& taxNo, const QString& taxDate, double taxRate, double beforeTaxAmount,
                                 double exceptTaxAmount, double taxAmount, const QString& shortTaxDesc,
                                 const QString& taxGroup, double zeroTaxAmount)
{
    if (taxNo.isEmpty() || taxDate.isEmpty())
        return;
    if (TaxLines.empty()) {
        // The -1 marks the row as not stored, so the next save inserts it.
        TaxLines.emplace_back(taxNo, taxDate, shortTaxDesc, taxRate, beforeTaxAmount, taxAmount, taxGroup,
                              exceptTaxAmount, -1);
        TaxLines.back().ZeroTaxAmount = zeroTaxAmount;
        return;
    }
    // Changed in place so that its RowOrder survives and the next save rewrites the stored row
    // instead of adding a second one.
    _MULTITAX_LIST& first = TaxLines.front();
    first.TaxNo = taxNo;
    first.TaxDate = taxDate;
    first.TaxRate = taxRate;
    first.BeforeTaxAmount = beforeTaxAmount;
    first.TaxAmount = taxAmount;
    first.ExceptTaxAmount = exceptTaxAmount;
    first.ZeroTaxAmount = zeroTaxAmount;
    first.TaxGroup = taxGroup;
    if (first.ShortTaxDesc.isEmpty())
        first.ShortTaxDesc = shortTaxDesc;
}

void CDocumentDetail::AddGLLine(const QString& accountCode, const QString& description, const QString& departCode,
                                const QString& projectCode, const QString& allocateCode, double debit, double credit,
                                int rowOrder)
{
    GLLines.emplace_back(accountCode, description, departCode, projectCode, allocateCode, debit, credit, rowOrder);
}

std::function<void()> CDocumentDetail::KeepLists()
{
    // The cast copies only the lists part into the closure; the engine, the source and LastError
    // are not put back. The function may be called repeatedly, but it holds this and must not
    // outlive the document.
    return [this, kept = static_cast<const CDocumentLists&>(*this)] { static_cast<CDocumentLists&>(*this) = kept; };
}

void CDocumentDetail::ForgetStoredRows()
{
    const auto forget = [](auto& rows) {
        for (auto& row : rows)
            row.RowOrder = -1;
    };
    forget(TaxLines);
    forget(WTaxLines);
    forget(MoneyLines);
    forget(DepositLines);
    forget(GLLines);
    forget(SerialLines);
    forget(LotLines);
}

void CDocumentDetail::ClearMoneyLines()
{
    MoneyLines.clear();
    // The totals belong to the rows just dropped and would otherwise describe an empty list.
    MoneySummary.fill(0);
}

void CDocumentDetail::ClearAllLines()
{
    ClearLotLines();
    ClearSerialLines();
    ClearTaxLines();
    ClearWTaxLines();
    ClearMoneyLines();
    ClearDepositLines();
    ClearGLLines();
}
