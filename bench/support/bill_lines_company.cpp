/*
 * Makes the generated company a report benchmark measures and drives that benchmark once per
 * engine. ReportBenchmarkMain sets up Qt and calls MeasureOnEachEngine, which installs a message
 * recorder before the first measure. Messages the program shows gather in one process-wide list,
 * which RunSucceeded reads and empties at the end of a run.
 */
#include "bench/support/bill_lines_company.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

#include "app/local_config_db.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/timing.h"
#include "framework/forms/my_base_report_dialog.h"
#include "platform/admin/company_schema.h"
#include "platform/core/message_service.h"

CBillLinesCompany::CBillLinesCompany(const ConnectionSpec* server,
                                     const std::function<bool(CZDataSource&, QString*)>& extra,
                                     const LargeCompanySize& size)
{
    m_app.companyConfig.AmountPoint = 2;
    m_app.UserCode = QStringLiteral("BENCH");  // the report views keep print settings per user
    ConnectionSpec spec;
    if (server)
        spec = *server;
    else
        spec.fileOrHost = m_folder.filePath(QStringLiteral("company.db"));
    QString why;
    const double seconds = secondsOf([&] {
        // The && chain stops at the first failure, so extra works on a company whose schema and
        // rows are already there.
        m_made = Source().Connect(spec) && ApplyCompanySchema(Source(), &why) &&
                 GenerateLargeCompany(Source(), size, &why) && (!extra || extra(Source(), &why));
    });
    if (!m_made) {
        std::fprintf(stderr, "the company could not be made: %s\n", qPrintable(why));
        return;
    }
    // The workstation's own database, where the report views keep their print settings.
    m_made = OpenLocalDatabase(m_app.LocalDatabase, m_folder.path(), &why) &&
             RunUpgradeScript(m_app.LocalDatabase, QStringLiteral(":/local/dodududu.sql"));
    if (!m_made) {
        std::fprintf(stderr, "the workstation database could not be made: %s\n", qPrintable(why));
        return;
    }
    const LargeCompanySize sized = SmokeSized(size);
    std::printf("company of %d bill lines, %d items and %d members made in %.1f s (%s)\n", sized.billLines, sized.items,
                sized.members, seconds, server ? "PostgreSQL" : "SQLite");
}

namespace {

QStringList& shownMessages()
{
    static QStringList shown;
    return shown;
}

}  // namespace

bool RunSucceeded(bool floorsRan)
{
    for (const QString& message : shownMessages())
        std::fprintf(stderr, "the program said: %s\n", qPrintable(message));
    if (!floorsRan)
        std::fprintf(stderr, "a floor statement failed\n");
    // Taken before the list is emptied, which keeps one engine's messages from failing the next
    // engine's run.
    const bool succeeded = floorsRan && shownMessages().isEmpty();
    shownMessages().clear();
    return succeeded;
}

int MeasureOnEachEngine(const std::function<int(const ConnectionSpec* server)>& measure)
{
    SetMessageRecorder([](const QString& text) {
        shownMessages() << text;
        return false;
    });
    std::printf("\nSQLite:\n");
    int status = measure(nullptr);
    // Lives to the end of the function, since measure gets a pointer to its spec.
    const PostgresScratch postgres;
    if (!postgres.isValid()) {
        std::printf("\nPostgreSQL not measured: no POS_TEST_PG_* server given\n");
        return status;
    }
    std::printf("\nPostgreSQL:\n");
    // Only a failure touches status: SQLite answering 1 and PostgreSQL 0 still gives 1.
    if (measure(&postgres.spec()) != 0)
        status = 1;
    return status;
}

CMyBaseReportView::DialogRunner StartKeepingStatement(CReportStatement& statement)
{
    // Holds statement by reference, so the caller's variable must outlive the view's use of the
    // runner. The script is read after OnRepStart, which builds it.
    return [&statement](CMyBaseReportDialog& dialog) {
        dialog.OnRepStart();
        statement = dialog.GetSQLScript();
        return dialog.result();
    };
}

int ReportBenchmarkMain(int argc, char** argv, const std::function<int(const ConnectionSpec* server)>& measure)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Must come before the QApplication, which picks its platform plugin as it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    return MeasureOnEachEngine(measure);
}
