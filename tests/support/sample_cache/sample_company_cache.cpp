#include "support/sample_cache/sample_company_cache.h"

#include "app/sample/sample_company.h"
#include "support/company_fixture.h"

namespace testsupport {
namespace {

bool loadShippedSample(CZDataSource& company, QString* why)
{
    return LoadSampleCompany(company, kSampleCompanyFolder, why);
}

}  // namespace

const testdb::Content& SampleCompanyContent()
{
    static const testdb::Content sample{QStringLiteral("sample"), &testdb::companyContent(), &loadShippedSample};
    return sample;
}

}  // namespace testsupport
