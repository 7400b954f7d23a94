// A preview of 2,000 barcode labels (200 barcodes, 10 labels each) through the shipped
// sheet of 24 into one PDF, as the label form runs it: the labels prepared from the
// grid's rows, every barcode checked, then the pages drawn, each field answered by the
// run and each barcode encoded and drawn as bars.
//
// Beside it, the floor: QPainter drawing the same texts and the same bars (laid out before
// the clock starts) at the same places onto a PDF of the same pages, with no layout, no
// callbacks and no encoding. Engine and floor take turns; the summary prints
// the median time of both and the line "ratio R (target <= 1.5)". Figures are printed, never asserted.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/bench_run.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "masters/setup/core/barcode_labels.h"
#include "platform/printform/form_barcode.h"
#include "platform/printform/form_layout.h"
#include "platform/printform/form_painter.h"
#include "platform/printform/kx_ob_form.h"
#include "platform/printform/shipped_layouts.h"

namespace {

const int kBarcodes = Sized(200, 10);
constexpr int kLabelsEach = 10;
constexpr int kPerPage = 24;
const int kRuns = Runs(5);

QList<CLabelLine> makeLines()
{
    QList<CLabelLine> lines;
    for (int b = 0; b < kBarcodes; ++b)
        lines.append({QStringLiteral("885%1").arg(1000000000 + b * 7919), kLabelsEach, QStringLiteral("น้ำดื่ม %1").arg(b),
                      QStringLiteral("น้ำดื่มตราช้าง ขนาด 600 มล. แพ็ค %1").arg(b), QString::number(7 + b % 90, 'f', 2),
                      QStringLiteral("ขวด")});
    return lines;
}

QString variable(void* owner, const QString& name, unsigned page)
{
    return static_cast<const CBarcodeLabelRun*>(owner)->FieldText(name, page);
}
int noRows(void*, CKXTableItem*, const QString&) { return 1; }
int oneSheet(void*, int) { return 1; }

struct Figures {
    std::vector<double> engine, floor;  // seconds per preview
    int pages = 0;
    bool failed = false;
};

Figures& figures()
{
    static Figures f;
    return f;
}

// What the floor draws: each field's text or bars at its place, page by page.
struct FloorItem {
    QFont font;
    QRectF rect;
    int flags;
    QString text;
    FormBarcode barcode;
    std::vector<QRectF> bars;  // a barcode's bars, laid out at their place
};

void BM_PreviewLabels(benchmark::State& state, QString layoutPath, QString pdfFolder)
{
    const QList<CLabelLine> lines = makeLines();
    CKXObForm form;
    if (!form.GetFileData(layoutPath)) {
        state.SkipWithError(qPrintable(form.LastError()));
        return;
    }

    // The floor's list, made on a writer of the same pages.
    CBarcodeLabelRun prepared;
    prepared.Prepare(lines, kPerPage);
    figures().pages = prepared.PageCount();
    const QString floorPath = QDir(pdfFolder).filePath(QStringLiteral("floor.pdf"));
    std::vector<std::vector<FloorItem>> pages(size_t(prepared.PageCount()));
    {
        QPdfWriter writer(floorPath);
        form.ApplyPageLayout(writer);
        QPainter painter(&writer);
        const FormPageScale scale = FormPageScale::of(painter, *form.layout());
        for (int p = 0; p < prepared.PageCount(); ++p)
            for (const FormItem& item : form.layout()->items) {
                const QString text = FormatFormNumber(prepared.FieldText(item.text, unsigned(p)), item.decimals);
                const QRectF area = scale.rect(item.x, item.y, item.width, item.height);
                pages[size_t(p)].push_back({FormQFont(item.font), area, int(item.align), text, item.barcode,
                                            FormBarcodeBars(item.barcode, text, area)});
            }
    }

    for (auto _ : state) {
        const double engine = secondsOf([&] {
            CBarcodeLabelRun run;
            run.Prepare(lines, kPerPage);
            form.DeleteContents();
            form.GetFileData(layoutPath);
            form.AddDocProperty(run.PageCount(), 0, run.LabelCount());
            QPdfWriter writer(QDir(pdfFolder).filePath(QStringLiteral("labels.pdf")));
            if (!form.CheckBarcodes(&run, &variable, &noRows, &oneSheet) ||
                !form.PrintJob(writer, &run, &variable, &noRows, &oneSheet))
                figures().failed = true;
        });
        figures().engine.push_back(engine);

        const double floor = secondsOf([&] {
            QPdfWriter writer(floorPath);
            form.ApplyPageLayout(writer);
            QPainter painter(&writer);
            for (size_t p = 0; p < pages.size(); ++p) {
                if (p > 0)
                    writer.newPage();
                for (const FloorItem& item : pages[p]) {
                    if (item.text.isEmpty())
                        continue;
                    if (item.barcode != FormBarcode::None) {
                        for (const QRectF& bar : item.bars)
                            painter.fillRect(bar, Qt::black);
                        continue;
                    }
                    painter.setFont(item.font);
                    painter.setPen(Qt::black);
                    painter.drawText(item.rect, item.flags, item.text);
                }
            }
        });
        figures().floor.push_back(floor);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !InstallShippedLayouts(folder.path())) {
        std::fprintf(stderr, "the shipped layouts could not be installed\n");
        return 1;
    }
    const QString layoutPath = QDir(folder.path()).filePath(QStringLiteral("BARCODE_LABEL24_A4.kfm"));
    benchmark::RegisterBenchmark("PreviewLabelsToPdf", BM_PreviewLabels, layoutPath, folder.path())
        ->Iterations(kRuns)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (!RunBenchmarks())
        return WorkFailed();
    const Figures& f = figures();
    if (f.failed || f.engine.empty()) {
        std::printf("\nthe preview failed\n");
        return 1;
    }
    const double engine = median(f.engine), floor = median(f.floor);
    std::printf("\n%d labels (%d barcodes) on the shipped sheet of %d into one PDF (%d pages), %d runs, median:\n",
                kBarcodes * kLabelsEach, kBarcodes, kPerPage, f.pages, int(f.engine.size()));
    std::printf("  preview of the labels: %.3f s\n", engine);
    std::printf("  floor (the same texts and bars drawn from a list): %.3f s\n", floor);
    std::printf("  preview against the floor: ratio %.2f (target <= 1.5)\n", engine / floor);
    return 0;
}
