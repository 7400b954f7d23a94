#include "posting/gl/gl_posting.h"

#include "framework/core/app_context.h"
#include "posting/gl/gl_frame.h"
#include "posting/gl/gl_routine_index.h"
#include "posting/gl/gl_start_waiter.h"

CGLPosting::CGLPosting() : CGLPosting(App().MainDataSource, App().companyConfig) {}

CGLPosting::CGLPosting(CZDataSource& db, const CCompanyConfig& company)
    : m_db(db), m_company(company), m_waiter(InstalledGLStartWaiter()), m_maxLooks(kGLStartMaxLooks)
{
}

CGLPosting::~CGLPosting() = default;

CGLPostResult CGLPosting::PostGL()
{
    const CGLRoutineEntry* entry = FindGLRoutine(GLDocType);
    CGLPostResult result;
    if (!entry)
        return result;
    if (!entry->routine) {
        result.AddSkip(IsRange == 0 ? DocNo : QString(), GLSkipReason::NotBuilt);
        return result;
    }
    return (this->*entry->routine)();
}

bool CGLPosting::DeleteOldPostings(const QString& bookCode)
{
    return ::DeleteOldPostings(m_db, VoucherDocNo, bookCode, Source);
}

bool CGLPosting::LoadGLFormat(const QString& formatCode, QString& bookCode, QString& description)
{
    return ::LoadGLFormat(m_db, formatCode, bookCode, description);
}

CAccountSeparation CGLPosting::GetAccountSeparation(const QString& account)
{
    return ::GetAccountSeparation(m_db, account);
}

QString CGLPosting::GetMoneyRefNo(const QString& docNo, int kind, int saveFrom)
{
    return ::GetMoneyRefNo(m_db, docNo, kind, saveFrom);
}

QString CGLPosting::GetBankBookAccount(const QString& bookNo) { return ::GetBankBookAccount(m_db, bookNo); }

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
    return ::GetItemAccGroupAccounts(m_db, groupCode, itemAccount, revenueAccount, costAccount);
}
