#include "app/sample/sample_company.h"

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

bool LoadSampleCompany(CZDataSource& company, const QString& folder, QString* error)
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
    if (!LoadSampleTables(made, folder, error) || !ReadSampleCatalogue(made, catalogue, error) ||
        !WriteSampleBills(made, catalogue, error) || !WriteSampleReturns(made, error) ||
        !WriteSampleProfitLines(made, error) || !WriteSampleSalesExtra(made, catalogue, error) ||
        !WriteSampleFullTaxBills(made, catalogue, error) || !WriteSampleFullTaxInvoices(made, catalogue, error) ||
        !WriteSampleBillTimes(made, catalogue, error) || !WriteSampleReceipts(made, catalogue, error) ||
        !WriteSampleMembers(made, catalogue, error))
        return false;

    CZTransaction tx(company);
    if (!tx.StartTransaction())
        return SampleFailed(error, tx.lastError());
    return CopyCompanyRows(made, company, error) && (tx.Commit() || SampleFailed(error, tx.lastError())) &&
           WriteSampleHeldBills(company, catalogue, error) && WriteSampleStockReports(company, catalogue, error) &&
           WriteSampleShiftReports(company, catalogue, error) && WriteSampleIncome(company, error) &&
           WriteSampleReportExtras(company, catalogue, error) && WriteSampleCouponUse(company, catalogue, error) &&
           WriteSampleOpeningStock(company, error);
}
