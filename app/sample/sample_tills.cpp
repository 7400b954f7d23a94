/*
 * Prepares a point-of-sale configuration for each till of the catalogue and hands them out as till
 * contexts. load() copies the company's own settings for each till and overrides what differs;
 * context() joins one copy with the company, the cashier and the two Thai texts. load() must
 * therefore have succeeded before context() is called.
 */
#include "app/sample/sample_tills.h"

#include "app/sample/sample_failed.h"
#include "app/sample/sample_texts.h"

namespace {

const QString kDepartment = QStringLiteral("D01");
// Bill numbers start again at 1 every day (see bill_numbers.h).
constexpr int kNumberEachDay = 2;

}  // namespace

bool SampleTills::load(const SampleCatalogue& catalogue, QString* error)
{
    // Reading the company's settings sets the data source's number and date formats; the
    // caller's stay as they were.
    const int decimals = m_source.decimals();
    const int yearType = m_source.yearType();
    int largestDecimals = 0;
    const bool companyRead = m_company.Load(m_source, largestDecimals);
    // Put back before the result is looked at, so a failed load restores them too.
    m_source.SetDecimal(decimals);
    m_source.SetYearType(yearType);
    if (!companyRead || !m_companyTill.Load(m_source))
        return SampleFailed(error, "cannot read the sample company's settings: " + m_source.lastError());
    if (!ReadShippedThaiText(QStringLiteral("MESS_POS"), m_tillText, error) ||
        !ReadShippedThaiText(QStringLiteral("33000"), m_saleLogText, error))
        return false;

    m_tills.clear();
    for (const SampleTill& till : catalogue.tills) {
        CPosConfig pos = m_companyTill;
        pos.MachineNo = till.machineNo;
        pos.MachineCode = till.machineCode;
        pos.Department = kDepartment;
        pos.DefaultWH = catalogue.warehouse;
        pos.PriLev = 0;
        pos.TaxInvType = 0;
        pos.RunningFormat = kNumberEachDay;
        pos.RunningValue.clear();
        m_tills.push_back(pos);
    }
    return true;
}

CTillContext SampleTills::context(size_t till, const QString& cashier) const
{
    // The index is unchecked and follows the catalogue's order: with two tills only 0 and 1 are
    // valid.
    return {m_source, m_company, m_tills[till], cashier, cashier, m_tillText, m_saleLogText};
}
