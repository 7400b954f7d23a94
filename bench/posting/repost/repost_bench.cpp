// The re-post of one month of till goods returns (a range run of the ledger posting,
// Source 7) on a company of 40,000 three-line returns over thirteen monthly periods, in
// notes per second. Measured on SQLite, and on PostgreSQL when the POS_TEST_PG_* variables
// name a server. Beside it, the floor: for every note of the same month, the bare
// statements the work needs, each a QSqlQuery prepared once on the same database in the
// same run: the note (locked on PostgreSQL, as a posting must hold it), its customer's
// name for the voucher's description, its lines with their item accounting groups, the
// two deletes of the old voucher and the inserts of the new one, one transaction per note
// as the posting keeps, planned afresh on PostgreSQL for the tables as they are. Re-post and floor take
// turns. The summary prints the notes per second of both; its target line ends
// "ratio R (target <= T)": the floor's rate against the re-post's (at most 2). Figures
// are printed, never asserted.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/bench_run.h"
#include "bench/support/large_returns.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "framework/core/company_config.h"
#include "platform/admin/company_schema.h"
#include "posting/gl/gl_posting.h"
#include "posting/gl/gl_progress.h"

namespace {

const int kRuns = Runs(3);
constexpr double kTargetRatio = 2.0;
constexpr int kSource = 7;
// The month re-posted: the sixth of the thirteen periods.
const QDate kMonthStart(2026, 5, 1);
const QDate kMonthEnd(2026, 5, 31);

struct FormatLine {
    int condition;
    bool debit;
    QString account;
};

// The bare statements of one note's re-post, prepared once.
class BareRepost {
public:
    BareRepost(const QSqlDatabase& db, bool postgres) : m_db(db)
    {
        QSqlQuery format(db);
        format.exec("SELECT GLDescription FROM KXGLFormat WHERE Code = 'POSCN'");
        if (format.next())
            m_description = format.value(0).toString();
        format.exec(
            "SELECT Condition, IsDebit, AccountCode FROM KXGLFormatSub WHERE Code = 'POSCN' ORDER BY LineNumber");
        while (format.next())
            m_format.push_back({format.value(0).toInt(), format.value(1).toInt() == 0, format.value(2).toString()});
        prepare(m_notes,
                "SELECT DocNo FROM KXCreditNote WHERE DocDate BETWEEN ? AND ? AND COALESCE(GLTransData, 0) = 0"
                " AND IsPos = 1 ORDER BY DocDate, DocNo");
        prepare(m_note, postgres ? "SELECT * FROM KXCreditNote WHERE DocNo = ? FOR UPDATE"
                                 : "SELECT * FROM KXCreditNote WHERE DocNo = ?");
        prepare(m_customer, "SELECT Name1 FROM KXAr WHERE Code = ?");
        prepare(m_lines,
                "SELECT KXCreditNoteSub.HomeAmount, KXCreditNoteSub.SumOfCost, KXITEMACCGROUP.ItemAccount"
                " FROM KXCreditNoteSub, KXITEM, KXITEMACCGROUP WHERE KXCreditNoteSub.TransState = 0"
                " AND KXCreditNoteSub.ItemCode = KXITEM.Code AND KXITEM.ACCGROUPCODE = KXITEMACCGROUP.CODE"
                " AND KXCreditNoteSub.DocNo = ? ORDER BY KXITEMACCGROUP.CODE");
        prepare(m_deleteHeader, "DELETE FROM KXTrans WHERE DocNo = ? AND Source = ?");
        prepare(m_deleteLines, "DELETE FROM KXTransSub WHERE DocNo = ? AND Source = ?");
        prepare(m_insertLine,
                "INSERT INTO KXTransSub (FDebit, FCredit, Debit, Credit, LineNumber, BookCode, DocDate, DocNo,"
                " AccountCode, Source) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        prepare(m_insertHeader,
                "INSERT INTO KXTrans (BookCode, DocDate, DocNo, Amount, FAmount, FExchangeRate, MyDescription, Source)"
                " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    }

    // Re-posts the month; the notes done.
    int run()
    {
        bind(m_notes, {kMonthStart, kMonthEnd});
        std::vector<QString> docNos;
        while (m_notes.next())
            docNos.push_back(m_notes.value(0).toString());
        for (const QString& docNo : docNos) {
            m_db.transaction();
            post(docNo);
            m_db.commit();
        }
        return int(docNos.size());
    }

private:
    static void bind(QSqlQuery& query, const QVariantList& values)
    {
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        query.exec();
    }

    void prepare(QSqlQuery& query, const char* sql)
    {
        query = QSqlQuery(m_db);
        query.setForwardOnly(true);
        query.prepare(QString::fromLatin1(sql));
    }

    void post(const QString& docNo)
    {
        bind(m_note, {docNo});
        m_note.next();
        const QDate date = m_note.value("DocDate").toDate();
        const double beforeTax = m_note.value("SumofBeforeTax").toDouble();
        const double tax = m_note.value("SumOfTaxAmount").toDouble();
        const bool coupon = !m_note.value("CouponCode").toString().isEmpty();
        const double refund = m_note.value("NetDebtAmount").toDouble();
        const double couponAmount = m_note.value("CouponAmount").toDouble();
        bind(m_customer, {m_note.value("ArCode")});
        const QString name = m_customer.next() ? m_customer.value(0).toString() : QString();
        // The format's description with the customer's name and the note's own text.
        const QString description = QString(m_description)
                                        .replace(QLatin1String("&AR_NAME&"), name)
                                        .replace(QLatin1String("&BILLDESC&"), m_note.value("MyDescription").toString()) +
                                    QLatin1Char(' ');
        bind(m_lines, {docNo});
        std::map<QString, double> costByAccount;
        double cost = 0;
        while (m_lines.next()) {
            costByAccount[m_lines.value(2).toString()] += m_lines.value(1).toDouble();
            cost += m_lines.value(1).toDouble();
        }
        bind(m_deleteHeader, {docNo, kSource});
        bind(m_deleteLines, {docNo, kSource});
        int lineNumber = 0;
        double debits = 0;
        const auto line = [&](bool debit, const QString& account, double amount) {
            bind(m_insertLine, {debit ? amount : 0.0, debit ? 0.0 : amount, debit ? amount : 0.0, debit ? 0.0 : amount,
                                lineNumber, QStringLiteral("RJ"), date, docNo, account, kSource});
            if (debit)
                debits += amount;
        };
        for (const FormatLine& format : m_format) {
            ++lineNumber;
            switch (format.condition) {
            case 3:
                line(format.debit, format.account, beforeTax);
                break;
            case 4:
                line(format.debit, format.account, tax);
                break;
            case 5:
                if (!coupon)
                    line(format.debit, format.account, refund);
                break;
            case 12:
                if (coupon)
                    line(format.debit, format.account, couponAmount);
                break;
            case 11:
                for (const auto& [account, amount] : costByAccount) {
                    ++lineNumber;
                    line(format.debit, account, amount);
                }
                break;
            case 9:
                line(format.debit, format.account, cost);
                break;
            }
        }
        bind(m_insertHeader, {QStringLiteral("RJ"), date, docNo, debits, debits, 1.0, description, kSource});
    }

    QSqlDatabase m_db;
    QString m_description;
    std::vector<FormatLine> m_format;
    QSqlQuery m_notes, m_note, m_customer, m_lines, m_deleteHeader, m_deleteLines, m_insertLine, m_insertHeader;
};

// The progress a run reports and the Cancel it asks for between notes, as the dialog's
// bar takes them, without a window.
class CountingProgress : public CGLProgressSink {
public:
    void Begin(const QString&, int documents) override { m_total = documents; }
    void SetText(const QString& text) override { m_text = text; }
    void Step() override { ++m_done; }
    void End() override {}
    bool Cancelled() const override { return m_done > m_total; }

private:
    QString m_text;
    int m_total = 0;
    int m_done = 0;
};

struct RepostFigures {
    std::vector<double> work;   // seconds per run
    std::vector<double> floor;  // seconds per run
    int notes = 0;
};

void BM_RepostMonth(benchmark::State& state, const ConnectionSpec& spec)
{
    CAppContext app;  // the texts the progress shows
    CZDataSource db;
    QString why;
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !GenerateLargeReturns(db, LargeReturnsSize(), &why) ||
        !GatherPlannerStatistics(db)) {
        state.SkipWithError(qPrintable(why.isEmpty() ? db.lastError() : why));
        return;
    }
    CCompanyConfig company;
    int decimals = 2;
    company.Load(db, decimals);
    auto bare = std::make_unique<BareRepost>(db.database(), spec.engine == DbEngine::PostgreSQL);
    RepostFigures& figures =
        FiguresByEngine<RepostFigures>()[spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL"];
    for (auto _ : state) {
        CGLPosting engine(db, company);
        engine.IsRange = 1;
        engine.DateFrom = kMonthStart;
        engine.DateTo = kMonthEnd;
        engine.Source = kSource;
        CountingProgress progress;
        engine.SetProgressSink(&progress);
        auto start = std::chrono::steady_clock::now();
        const CGLPostResult result = engine.PostPosReturns();
        figures.work.push_back(secondsSince(start));
        if (!result.ok() || result.posted == 0) {
            state.SkipWithError(qPrintable("the re-post failed: " + result.firstError));
            break;
        }
        figures.notes = result.posted;
        state.PauseTiming();
        // The floor's statements were prepared once, and PostgreSQL may have settled on
        // plans it made while the voucher tables were small; fresh statistics make it plan
        // them again for the tables as they are, so the floor is the bare statements at
        // their best.
        if (spec.engine == DbEngine::PostgreSQL)
            db.Execute(QStringLiteral("ANALYZE KXTrans, KXTransSub"));
        start = std::chrono::steady_clock::now();
        const int bareNotes = bare->run();
        figures.floor.push_back(secondsSince(start));
        if (bareNotes != result.posted)
            state.SkipWithError("the floor saw other notes than the re-post");
        state.ResumeTiming();
    }
    bare.reset();  // its queries go before their connection
    db.Disconnect();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (RunOnBothEngines(&argc, argv, "RepostMonthOfReturns", BM_RepostMonth, kRuns).failed)
        return WorkFailed();
    std::printf("\nThe re-post of one month of till goods returns (%d runs each; 40,000 three-line returns):\n", kRuns);
    for (const auto& [name, times] : FiguresByEngine<RepostFigures>()) {
        const double work = median(times.work), floor = median(times.floor);
        if (work <= 0 || floor <= 0)
            continue;
        const double workRate = times.notes / work, floorRate = times.notes / floor;
        std::printf("  %-10s re-post           %5d notes   %8.0f notes/s\n", name.c_str(), times.notes, workRate);
        std::printf("  %-10s bare statements   %5d notes   %8.0f notes/s\n", name.c_str(), times.notes, floorRate);
        std::printf("  %-10s re-post against the floor: ratio %.2f (target <= %.2f)\n", name.c_str(),
                    floorRate / workRate, kTargetRatio);
    }
    benchmark::Shutdown();
    return 0;
}
