// Goods returns on the large generated company (20,000 items, 2,000 members, 200,000 bill
// lines; POS_BENCH_GR_LINES sets the lines), on SQLite and on PostgreSQL when the
// POS_TEST_PG_* variables name a server:
// - the first transaction of saving a new 20-line note with a coupon (SaveGoodsReturn:
//   header, lines with their packing rates, link, coupon, stock requests, the sale's
//   balance, the member's points), median and 99th percentile, beside its floor: the bare
//   inserts of the same rows, prepared once, in one transaction. Target: at most 3 times
//   the floor.
// - loading a bill's returnable lines (LoadSourceBill and LoadSourceLines of 20 lines).
// Each save, and each floor, takes back a bill of its own, in full. Work and floor take turns. Figures are
// printed, never asserted.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <cstdlib>

#include "backoffice/core/goods_return_credit.h"
#include "backoffice/core/goods_return_save.h"
#include "bench/support/bench_run.h"
#include "bench/support/large_company.h"
#include "bench/support/large_goodsreturn.h"
#include "bench/support/postgres_scratch.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "framework/core/app_context.h"
#include "platform/admin/company_schema.h"
#include "posting/core/document_detail.h"

namespace {

// Runs times saves per run fixes how many bills addBills must lay in: 3 runs of 40 saves need 120
// bills for the saves and 120 for their floors.
const int kRuns = Runs(3);
const int kSavesPerRun = Sized(40, 2);
constexpr int kLines = 20;
// Only printed beside the measured ratio; exceeding it does not fail the program.
constexpr double kFloorTarget = 3.0;

// The bill each save takes its goods back from, and the one its floor's note takes back
// from: each of its own, since a bill returned in full has nothing left to return.
QString billOf(int save) { return QStringLiteral("GRBENCH%1").arg(save, 4, 10, QLatin1Char('0')); }
// The number is padded to four digits: save 7 takes back GRBENCH0007 and its floor GRFLOOR0007.
QString floorBillOf(int save) { return QStringLiteral("GRFLOOR%1").arg(save, 4, 10, QLatin1Char('0')); }

bool addBills(CZDataSource& db, QString* why)
{
    // Counts from 1, as the serial in BM_GoodsReturn is raised before its first use. The first
    // bill that cannot be added ends the loop, with its reason left in why.
    for (int save = 1; save <= kRuns * kSavesPerRun; ++save)
        if (!AddLargeGoodsReturnBill(db, billOf(save), kLines, why) ||
            !AddLargeGoodsReturnBill(db, floorBillOf(save), kLines, why))
            return false;
    return true;
}

LargeCompanySize companySize()
{
    LargeCompanySize size;
    size.items = 20000;
    size.barcodes = 20000;
    size.promotionPrices = 0;
    size.promotionGroups = 0;
    size.promotionSets = 0;
    size.members = 2000;
    size.billLines = 200000;
    // Text that is not a number reads as 0 and is raised to 1, as is a negative count: "50000"
    // gives 50,000 lines, "abc" gives 1.
    if (const char* lines = std::getenv("POS_BENCH_GR_LINES"))
        size.billLines = std::max(1, std::atoi(lines));
    return size;
}

CGoodsReturnSettings benchSettings()
{
    // One set of settings serves both the loading and the saving. The user code is the same "SA"
    // that saveFloor writes as the creator.
    CGoodsReturnSettings settings;
    settings.DefaultRetWH = QStringLiteral("WH1");
    settings.DefaultRetSH = QStringLiteral("S01");
    settings.CnPayType = 0;
    settings.MemberMode = 1;
    settings.MarkType = 2;
    settings.ValuePerMark1 = 25;
    settings.ValuePerMark2 = 25;
    settings.UserCode = QStringLiteral("SA");
    return settings;
}

QSqlQuery prepared(CZDataSource& db, const QString& sql)
{
    QSqlQuery query(db.database());
    // Stops the program, since a floor that lacks some of its rows would make the ratio
    // meaningless.
    if (!query.prepare(sql))
        qFatal("the floor's statement does not prepare: %s", qPrintable(query.lastError().text()));
    return query;
}

void run(QSqlQuery& query, const QVariantList& values)
{
    // Values are bound by position from 0, so each list must follow the order of the question
    // marks in its statement.
    for (int n = 0; n < values.size(); ++n)
        query.bindValue(n, values.at(n));
    if (!query.exec())
        qFatal("the floor's statement fails: %s", qPrintable(query.lastError().text()));
}

// The rows a save writes, inserted bare: header, lines, link, coupon, requests and the
// stock job's row, every value bound, in one transaction.
void saveFloor(CZDataSource& db, const CGoodsReturnNote& note)
{
    // Preparing, inserting and committing all happen inside this function, and the caller times it
    // whole. For a note of 20 lines it writes 44 rows: a header, 20 lines, 20 stock requests, a
    // link, a coupon and a job.
    db.beginTransaction();
    QSqlQuery header = prepared(
        db, QStringLiteral("INSERT INTO KXCreditNote (DocNo, TaxNo, DocDate, TaxDate, ArCode, TaxRate, SumOldAmount,"
                           " SumTrueAmount, SumofDiffAmount, SumofBeforeTax, SumOfTaxAmount, SumOfTotalTax,"
                           " NetDebtAmount, ReturnMoney, IsPos, PosDocNo, CouponCode, CouponAmount, ArName, ArAddress,"
                           " CreatorCode, IsCompleteSave, GLStartPosting) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?,"
                           " ?, 1, 1, ?, ?, ?, ?, ?, ?, 1, 0)"));
    // Nineteen values for nineteen marks; ReturnMoney, IsPos, IsCompleteSave and GLStartPosting
    // are constants in the statement itself.
    run(header, {note.DocNo, note.TaxNo, note.DocDate, note.TaxDate, note.CustomerCode, note.TaxRate, note.SumOldAmount,
                 note.SumTrueAmount, note.SumofDiffAmount, note.SumofBeforeTax, note.SumOfTaxAmount, note.SumOfTotalTax,
                 note.NetDebtAmount, note.SourceNo, note.CouponCode, note.CouponAmount, note.CustomerName,
                 note.CustomerAddress, QStringLiteral("SA")});
    // Prepared once before the loop, like the request below, so each further line costs only its
    // binding and execution.
    QSqlQuery line = prepared(
        db, QStringLiteral("INSERT INTO KXCreditNoteSub (DocNo, TaxNo, DocDate, ArCode, ItemCode, InvoiceNo, UnitCode,"
                           " DiscQty, TempQty, Price, Amount, NetAmount, HomeAmount, BillQty, WHCode, ShelfCode,"
                           " LineNumber, TransState, IsPos, RefLineNumber, PackingRate1, PackingRate2, IsProcess)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?, 1, 1, 0)"));
    QSqlQuery request =
        prepared(db, QStringLiteral("INSERT INTO ProcessStock (ItemCode, DocDate, ProcessFlag,"
                                    " FlowStatus, ProcessType, ProcessCase) VALUES (?, ?, 0, 1, 12, 1)"));
    for (size_t n = 0; n < note.Lines.size(); ++n) {
        const CGoodsReturnLine& l = note.Lines[n];
        // The quantity fills both DiscQty and TempQty, and the amount fills Amount, NetAmount and
        // HomeAmount. Line numbers start at 0.
        run(line,
            {note.DocNo, note.TaxNo, note.DocDate, note.CustomerCode, l.ItemCode, note.SourceBillNo, l.UnitCode, l.Qty,
             l.Qty, l.Price, l.Amount, l.Amount, l.Amount, l.BillQty, l.WHCode, l.ShelfCode, int(n), l.RefLineNumber});
        run(request, {l.ItemCode, note.DocDate});
    }
    QSqlQuery link = prepared(db, QStringLiteral("INSERT INTO KXInvCreditNote (DocDate, ArCode, CreditNoteNo,"
                                                 " InvoiceNo, OldAmount, DiffAmount) VALUES (?, ?, ?, ?, ?, ?)"));
    run(link,
        {note.DocDate, note.CustomerCode, note.DocNo, note.SourceBillNo, note.SumOldAmount, note.SumofDiffAmount});
    QSqlQuery coupon = prepared(db, QStringLiteral("INSERT INTO KXCoupon (Code, CouponType, CouponVal, BeginDate,"
                                                   " CouponStatus) VALUES (?, 0, ?, ?, 0)"));
    run(coupon, {note.CouponCode, note.CouponAmount, note.DocDate});
    QSqlQuery job = prepared(db, QStringLiteral("INSERT INTO processdoc (DocNo, DocType) VALUES (?, 5)"));
    run(job, {note.DocNo});
    db.commitTransaction();
}

// Times in seconds for one engine, one entry per save, floor or load; main turns them into
// milliseconds.
struct Figures {
    WorkAndFloorTimes save;
    std::vector<double> load;
};

void BM_GoodsReturn(benchmark::State& state, const ConnectionSpec& spec)
{
    CAppContext app;
    CZDataSource& db = app.MainDataSource;
    QString why;
    // The steps depend on each other and stop at the first failure. The bills are added to the
    // generated company, and the planner's statistics are gathered last so that they cover all
    // these rows. None of this is timed.
    if (!db.Connect(spec) || !ApplyCompanySchema(db, &why) || !GenerateLargeCompany(db, companySize(), &why) ||
        !addBills(db, &why) || !GatherPlannerStatistics(db)) {
        // Both texts are joined because connecting and gathering statistics do not fill why.
        state.SkipWithError(qPrintable(why + db.lastError()));
        return;
    }
    const CGoodsReturnSettings settings = benchSettings();
    // A reference into the figures kept by engine name, so the times outlive this function and
    // main can print them.
    Figures& figures = FiguresByEngine<Figures>()[spec.engine == DbEngine::SQLite ? "SQLite" : "PostgreSQL"];
    // Lives outside the loop so that no bill is taken back twice. It must not pass kRuns *
    // kSavesPerRun, the last bill addBills laid in.
    int serial = 0;
    for (auto _ : state) {
        for (int n = 0; n < kSavesPerRun; ++n) {
            CGoodsReturnNote note;
            const QString number = QString::number(++serial);
            // Times the bill and its lines together. Any line count other than kLines stops the
            // program, as the save would then be measured on a smaller note than its floor target
            // assumes.
            figures.load.push_back(secondsOf([&] {
                if (!LoadSourceBill(db, kReturnSourceBill, billOf(serial), note, settings) ||
                    LoadSourceLines(db, note, settings) != kLines)
                    qFatal("the bench bill does not load: %s", qPrintable(db.lastError()));
            }));
            // Set after the load and outside its timing; work and floor both carry this date, the
            // day after the generated company's first day.
            note.DocDate = note.TaxDate = LargeCompanySize().firstDay.addDays(1);
            const auto work = [&] {
                note.DocNo = note.TaxNo = QStringLiteral("CNB-") + number;
                note.CouponCode = QStringLiteral("RCB-") + number;
                // Made before the clock starts, so only SaveGoodsReturn itself is timed.
                CDocumentDetail detail(&db);
                figures.save.work.push_back(secondsOf([&] {
                    QString error;
                    if (!SaveGoodsReturn(db, note, detail, settings, &error))
                        qFatal("the save failed: %s", qPrintable(error));
                }));
            };
            const auto bare = [&] {
                // Works on a copy: when the floor goes first, the save that follows still needs
                // the note with its own source bill.
                CGoodsReturnNote floorNote = note;
                // The prefixes keep the two apart in the same tables: serial 7 is saved as CNB-7
                // with coupon RCB-7, and its floor as CNF-7 with RCF-7.
                floorNote.DocNo = floorNote.TaxNo = QStringLiteral("CNF-") + number;
                floorNote.CouponCode = QStringLiteral("RCF-") + number;
                floorNote.SourceBillNo = floorBillOf(serial);
                figures.save.floor.push_back(secondsOf([&] { saveFloor(db, floorNote); }));
            };
            // Even turns start with the save and odd ones with the floor, so that neither side
            // always gains from pages the other has just read or pays for the tables' growth.
            if (n % 2 == 1) {
                bare();
                work();
            } else {
                work();
                bare();
            }
        }
    }
    db.Disconnect();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const BothEnginesRun run = RunOnBothEngines(&argc, argv, "GoodsReturn", BM_GoodsReturn, kRuns);
    // Ends before the report, so no figures are printed for a failed run.
    if (run.failed)
        return WorkFailed();
    std::printf("\nGoods returns on the large company (%d saves of a %d-line note; work and floor in turn):\n",
                kRuns * kSavesPerRun, kLines);
    for (const auto& [engine, figures] : FiguresByEngine<Figures>()) {
        // Medians keep a few slow saves from moving the ratio; the 99th percentile shows those
        // slow ones separately.
        const double work = median(figures.save.work) * 1e3, floor = median(figures.save.floor) * 1e3;
        const double p99 = percentile(figures.save.work, 0.99) * 1e3;
        const double floorP99 = percentile(figures.save.floor, 0.99) * 1e3;
        std::printf(
            "  %-10s save (first transaction)   median %7.2f ms  p99 %7.2f ms   floor median %7.2f ms"
            "  p99 %7.2f ms\n",
            engine.c_str(), work, p99, floor, floorP99);
        // Guards the division when the floor has no measured time. A save of 9 ms over a floor of
        // 3.6 ms prints a ratio of 2.50, within the target of 3.00.
        if (floor > 0)
            std::printf("  %-10s save against the floor: ratio %.2f (target <= %.2f)\n", engine.c_str(), work / floor,
                        kFloorTarget);
        std::printf("  %-10s loading a bill's %d returnable lines: median %7.2f ms  p99 %7.2f ms\n", engine.c_str(),
                    kLines, median(figures.load) * 1e3, percentile(figures.load, 0.99) * 1e3);
    }
    // Says so outright, so that a missing PostgreSQL row is not taken for a failed one.
    if (!run.measuredPostgres)
        std::printf("  PostgreSQL not measured: no POS_TEST_PG_* server given\n");
    benchmark::Shutdown();
    return 0;
}
