/*
 * Carries an engine's selection to a routine and serves the look-ups the routines share. While a
 * RunScope is alive, formats, account separations and item group accounts are kept in m_cache
 * after their first read; without one each call goes to the database. While a VoucherLinesScope is
 * alive, WriteVoucherLine collects rows for Flush instead of inserting them. Both scopes work by
 * setting a member of the engine, so nested ones must end in reverse order.
 */
#include "posting/gl/gl_posting.h"

#include "framework/core/app_context.h"
#include "platform/db/zoledb.h"
#include "posting/gl/gl_frame.h"
#include "posting/gl/gl_routine_index.h"
#include "posting/gl/gl_run_cache.h"
#include "posting/gl/gl_start_waiter.h"

CGLPosting::CGLPosting() : CGLPosting(App().MainDataSource, App().companyConfig) {}

// The data source is held by reference and must outlive the engine. The settings are copied, so
// later changes to the caller's company settings do not reach it.
CGLPosting::CGLPosting(CZDataSource& db, const CCompanyConfig& company)
    : m_db(db), m_company(company), m_waiter(InstalledGLStartWaiter()), m_maxLooks(kGLStartMaxLooks)
{
}

// Defined here because the header only declares CGLRunCache, and the unique_ptr needs the full
// type to delete it.
CGLPosting::~CGLPosting() = default;

CGLPostResult CGLPosting::PostGL()
{
    const CGLRoutineEntry* entry = FindGLRoutine(GLDocType);
    CGLPostResult result;
    if (!entry)
        return result;
    return (this->*entry->routine)();
}

bool CGLPosting::DeleteOldPostings(const QString& bookCode)
{
    // VoucherDocNo, not DocNo, picks the voucher, so it must be set first. The leading :: reaches
    // the free function; without it the name would find this member.
    return ::DeleteOldPostings(m_db, VoucherDocNo, bookCode, Source);
}

// Only the scope that finds no cache creates one and later drops it; an inner scope has m_owner
// false and leaves the outer run's cache alone.
CGLPosting::RunScope::RunScope(CGLPosting& engine) : m_engine(engine), m_owner(!engine.m_cache)
{
    if (m_owner)
        m_engine.m_cache = std::make_unique<CGLRunCache>();
}

CGLPosting::RunScope::~RunScope()
{
    if (m_owner)
        m_engine.m_cache.reset();
}

CGLPosting::VoucherLinesScope::VoucherLinesScope(CGLPosting& engine)
    : m_engine(engine), m_batch(QStringLiteral("KXTransSub")), m_outer(engine.m_voucherLines)
{
    m_engine.m_voucherLines = &m_batch;
}

// Puts back the outer batch but does not flush, so the caller must call Flush before the scope
// ends.
CGLPosting::VoucherLinesScope::~VoucherLinesScope() { m_engine.m_voucherLines = m_outer; }

bool CGLPosting::VoucherLinesScope::Flush() { return m_batch.Flush(m_engine.m_db); }

bool CGLPosting::WriteVoucherLine(const CMakeSQLScript& row)
{
    if (m_voucherLines)
        return m_voucherLines->Add(row, m_db.yearType());
    // The insert works on a copy, as the caller's row is const.
    CMakeSQLScript now = row;
    return now.InsertDB(m_db, QStringLiteral("KXTransSub"));
}

bool CGLPosting::LoadGLFormat(const QString& formatCode, QString& bookCode, QString& description)
{
    if (!m_cache)
        return ::LoadGLFormat(m_db, formatCode, bookCode, description);
    auto it = m_cache->formats.find(formatCode);
    // A format that was not found is kept too, with found false, so it is not looked up again in
    // the run. Call this before FormatLines for the same code: an entry made there would count
    // here as already looked up.
    if (it == m_cache->formats.end()) {
        CGLCachedFormat format;
        format.found = ::LoadGLFormat(m_db, formatCode, format.bookCode, format.description);
        it = m_cache->formats.insert(formatCode, format);
    }
    bookCode = it->bookCode;
    description = it->description;
    return it->found;
}

std::vector<CGLFormatLine> CGLPosting::FormatLines(const QString& formatCode)
{
    if (m_cache) {
        const auto it = m_cache->formats.constFind(formatCode);
        // LoadGLFormat makes entries without lines, so finding the entry is not enough and
        // linesLoaded decides.
        if (it != m_cache->formats.constEnd() && it->linesLoaded)
            return it->lines;
    }
    std::vector<CGLFormatLine> lines;
    CZRowset rs(&m_db);
    if (rs.Open(QStringLiteral("SELECT Condition, IsDebit, AccountCode, DepartCode, ProjectCode, AllocateCode "
                               "FROM KXGLFormatSub WHERE Code = ? ORDER BY LineNumber"),
                QVariantList{formatCode})) {
        // The column order of the SELECT must match both these indexes and the field order of
        // CGLFormatLine.
        for (int row = 0; row < rs.GetRecordCount(); ++row, rs.FetchRow())
            lines.push_back({rs.value(0).toInt(), rs.value(1).toInt(), rs.value(2).toString().trimmed(),
                             rs.value(3).toString().trimmed(), rs.value(4).toString().trimmed(),
                             rs.value(5).toString().trimmed()});
    }
    if (m_cache) {
        // Adds the lines to the entry in place, which keeps the book code and description
        // LoadGLFormat stored there.
        CGLCachedFormat& format = m_cache->formats[formatCode];
        format.lines = lines;
        format.linesLoaded = true;
    }
    return lines;
}

CAccountSeparation CGLPosting::GetAccountSeparation(const QString& account)
{
    if (!m_cache)
        return ::GetAccountSeparation(m_db, account);
    auto it = m_cache->separations.find(account);
    if (it == m_cache->separations.end())
        it = m_cache->separations.insert(account, ::GetAccountSeparation(m_db, account));
    return *it;
}

QString CGLPosting::GetMoneyRefNo(const QString& docNo, int kind, int saveFrom)
{
    return ::GetMoneyRefNo(m_db, docNo, kind, saveFrom);
}

QString CGLPosting::GetBankBookAccount(const QString& bookNo) { return ::GetBankBookAccount(m_db, bookNo); }

// The cost sums bypass the run cache and are read anew on each call.
double CGLPosting::SumInvoiceCost(const QString& docNo) { return ::SumInvoiceCost(m_db, docNo); }

double CGLPosting::SumCreditNoteCost(const QString& docNo) { return ::SumCreditNoteCost(m_db, docNo); }

double CGLPosting::SumDebitNoteCost(const QString& docNo) { return ::SumDebitNoteCost(m_db, docNo); }

double CGLPosting::SumLineCost(const QString& docNo, const QString& lineTable)
{
    return ::SumLineCost(m_db, docNo, lineTable);
}

bool CGLPosting::GetItemAccGroupAccounts(const QString& groupCode, QString& itemAccount, QString& revenueAccount,
                                         QString& costAccount)
{
    if (!m_cache)
        return ::GetItemAccGroupAccounts(m_db, groupCode, itemAccount, revenueAccount, costAccount);
    auto it = m_cache->groups.find(groupCode);
    if (it == m_cache->groups.end()) {
        CGLItemGroupAccounts accounts;
        accounts.found = ::GetItemAccGroupAccounts(m_db, groupCode, accounts.item, accounts.revenue, accounts.cost);
        it = m_cache->groups.insert(groupCode, accounts);
    }
    // All three accounts are overwritten even when the group was not found, so callers must go by
    // the returned flag.
    itemAccount = it->item;
    revenueAccount = it->revenue;
    costAccount = it->cost;
    return it->found;
}
