#include "support/sample_cache/sample_company_cache.h"

#include <atomic>

#include "app/sample/sample_company.h"
#include "posting/stockjob/stock_queue.h"
#include "support/company_fixture.h"

namespace testsupport {
namespace {

bool loadShippedSample(CZDataSource& company, QString* why)
{
    return LoadSampleCompany(company, kSampleCompanyFolder, why);
}

bool drainStock(CZDataSource& company, QString* why)
{
    const std::atomic<bool> stop{false};
    const CStockDrainResult drained = DrainStockQueue(company, stop);
    if (drained.failed == 0)
        return true;
    if (why)
        *why = QStringLiteral("the sample's stock queue did not drain: ") + drained.firstError;
    return false;
}

}  // namespace

const testdb::Content& SampleCompanyContent()
{
    static const testdb::Content sample{QStringLiteral("sample"), &testdb::companyContent(), &loadShippedSample};
    return sample;
}

}  // namespace testsupport

namespace testsupport {

const testdb::Content& DrainedSampleCompanyContent()
{
    static const testdb::Content drained{QStringLiteral("drained"), &SampleCompanyContent(), &drainStock};
    return drained;
}

}  // namespace testsupport
