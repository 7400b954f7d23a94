#include "app/sample/sample_company.h"

#include <iterator>

#include "app/sample/sample_bill_times.h"
#include "app/sample/sample_bills.h"
#include "app/sample/sample_coupon_use.h"
#include "app/sample/sample_failed.h"
#include "app/sample/sample_full_tax_bills.h"
#include "app/sample/sample_full_tax_invoices.h"
#include "app/sample/sample_held_bills.h"
#include "app/sample/sample_income.h"
#include "app/sample/sample_members.h"
#include "app/sample/sample_opening_stock.h"
#include "app/sample/sample_profit_lines.h"
#include "app/sample/sample_receipts.h"
#include "app/sample/sample_report_extras.h"
#include "app/sample/sample_returns.h"
#include "app/sample/sample_sales_extra.h"
#include "app/sample/sample_shift_reports.h"
#include "app/sample/sample_stock_reports.h"
#include "platform/admin/company_copy.h"
#include "platform/admin/company_schema.h"
#include "platform/admin/sample_company_catalogue.h"

namespace {

bool openInMemory(CZDataSource& made, QString* error)
{
    ConnectionSpec memory;
    memory.fileOrHost = QStringLiteral(":memory:");
    if (!made.Connect(memory))
        return SampleFailed(error, "cannot open a company database in memory: " + made.lastError());
    return ApplyCompanySchema(made, error);
}

}  // namespace

bool LoadSampleCompany(CZDataSource& company, const QString& folder, QString* error, const SampleProgress& progress)
{
    // The sample is made in a company database in memory, since the till's code runs about
    // a hundred thousand statements to make its sales and a server would answer each with
    // a round trip; the finished company is then copied in a row per statement.
    CZDataSource made;
    if (!openInMemory(made, error))
        return false;
    // Inside a transaction the statements the sales repeat are prepared once. It is never
    // committed: the database goes with its data source.
    CZTransaction making(made);
    if (!making.StartTransaction())
        return SampleFailed(error, making.lastError());
    SampleCatalogue catalogue;
    int steps = 0;
    int done = 0;
    const std::function<void()> stepDone = [&] {
        if (progress)
            progress(++done, steps);
    };
    // The sales, by far the longest part, count a step a day.
    const std::function<bool()> makeInMemory[] = {
        [&] { return LoadSampleTables(made, folder, error); },
        [&] { return ReadSampleCatalogue(made, catalogue, error); },
        [&] { return WriteSampleBills(made, catalogue, error, stepDone); },
        [&] { return WriteSampleReturns(made, error); },
        [&] { return WriteSampleProfitLines(made, error); },
        [&] { return WriteSampleSalesExtra(made, catalogue, error); },
        [&] { return WriteSampleFullTaxBills(made, catalogue, error); },
        [&] { return WriteSampleFullTaxInvoices(made, catalogue, error); },
        [&] { return WriteSampleBillTimes(made, catalogue, error); },
        [&] { return WriteSampleReceipts(made, catalogue, error); },
        [&] { return WriteSampleMembers(made, catalogue, error); },
    };
    const std::function<bool()> writeInCompany[] = {
        [&] { return WriteSampleHeldBills(company, catalogue, error); },
        [&] { return WriteSampleStockReports(company, catalogue, error); },
        [&] { return WriteSampleShiftReports(company, catalogue, error); },
        [&] { return WriteSampleIncome(company, error); },
        [&] { return WriteSampleReportExtras(company, catalogue, error); },
        [&] { return WriteSampleCouponUse(company, catalogue, error); },
        [&] { return WriteSampleOpeningStock(company, error); },
    };
    steps = int(std::size(makeInMemory)) + SampleBillDays() + CompanyCopySteps() + int(std::size(writeInCompany));
    const auto run = [&](const auto& parts) {
        for (const std::function<bool()>& part : parts) {
            if (!part())
                return false;
            stepDone();
        }
        return true;
    };
    if (!run(makeInMemory))
        return false;
    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return SampleFailed(error, tx.lastError());
    return CopyCompanyRows(made, company, error, stepDone) && (tx.Commit() || SampleFailed(error, tx.lastError())) &&
           run(writeInCompany);
}
