#include "bench/support/bill_lines_company.h"

#include <cstdio>

#include "bench/support/timing.h"
#include "framework/forms/my_base_report_dialog.h"
#include "platform/admin/company_schema.h"

CBillLinesCompany::CBillLinesCompany(const std::function<bool(CZDataSource&, QString*)>& extra,
                                     const LargeCompanySize& size)
{
    m_app.companyConfig.AmountPoint = 2;
    ConnectionSpec spec;
    spec.fileOrHost = m_folder.filePath(QStringLiteral("company.db"));
    QString why;
    const double made = secondsOf([&] {
        m_made = Source().Connect(spec) && ApplyCompanySchema(Source(), &why) &&
                 GenerateLargeCompany(Source(), size, &why) && (!extra || extra(Source(), &why));
    });
    if (!m_made) {
        std::fprintf(stderr, "the company could not be made: %s\n", qPrintable(why));
        return;
    }
    std::printf("company of %d bill lines, %d items and %d members made in %.1f s (SQLite)\n", size.billLines,
                size.items, size.members, made);
}

CMyBaseReportView::DialogRunner StartKeepingStatement(CReportStatement& statement)
{
    return [&statement](CMyBaseReportDialog& dialog) {
        dialog.OnRepStart();
        statement = dialog.GetSQLScript();
        return dialog.result();
    };
}
