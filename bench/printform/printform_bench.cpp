// Printing 500 bills of 20 lines each through the shipped full tax invoice (one A4 page a
// bill) into one PDF file: the engine asks an owner for every field and fills the detail
// table of every bill from rows the owner holds, as a form does from its rowsets.
//
// Beside it, the floor: QPainter drawing the same texts, lines and frames at the same
// places onto a PDF of the same pages, from a list made before the clock starts (no
// layout, no callbacks, no paging). Engine and floor take turns; the summary prints the
// median time per page of both and the target line "ratio R (target <= 1.5)".
// Figures are printed, never asserted.
#include <benchmark/benchmark.h>
#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/bench_run.h"
#include "bench/support/smoke_run.h"
#include "bench/support/timing.h"
#include "platform/printform/form_layout.h"
#include "platform/printform/form_painter.h"
#include "platform/printform/kx_ob_form.h"
#include "platform/printform/shipped_layouts.h"

namespace {

// Times two ways of producing the same PDF pages and prints their ratio. The bills are built in
// memory and the layout is read once, before any timing; each iteration then runs the engine's
// job, in which Owner answers the callbacks, and after it replays a list of ready-made drawing
// steps. That list comes from the same layout and bills, placed with the scale of a writer that
// has the form's page layout. Documents must be added to the form before its page total is read or
// the job is printed. Samples reach main through the shared figures().
const int kBills = Sized(500, 10);
constexpr int kLines = 20;
const int kRuns = Runs(5);

// Keys of fields are upper case because Owner::variable raises the name it is asked for before
// looking it up. Keys of lines are matched exactly as the column's variable is spelled.
struct Bill {
    QHash<QString, QString> fields;              // the bill's row and common variables, by name
    std::vector<QHash<QString, QString>> lines;  // its detail rows, by variable
};

std::vector<Bill> makeBills()
{
    std::vector<Bill> bills(kBills);
    for (int b = 0; b < kBills; ++b) {
        Bill& bill = bills[size_t(b)];
        double total = 0;
        for (int l = 0; l < kLines; ++l) {
            // Quantities cycle through 1 to 4 and prices run from 12.50 to 101.50. In bill 0, line
            // index 5 gives quantity 2 at 17.50, an amount of 35.00.
            const double qty = 1 + (l % 4), price = 12.5 + (b + l) % 90;
            total += qty * price;
            // Item codes step by 31 a bill, more than the 20 lines, so no two lines share a code:
            // bill index 0 ends at 885100019 and index 1 starts at 885100031.
            bill.lines.push_back({{"NO", QString::number(l + 1)},
                                  {"ITEMCODE", QStringLiteral("885%1").arg(100000 + b * 31 + l)},
                                  {"ITEMNAME", QStringLiteral("น้ำดื่มตราช้าง ขนาด 600 มล. แพ็ค %1").arg(l + 1)},
                                  {"QTY", QString::number(qty, 'f', 2)},
                                  {"UNITNAME", QStringLiteral("ขวด")},
                                  {"PRICE", QString::number(price, 'f', 2)},
                                  {"DISCOUNTAMOUNT", QStringLiteral("0.00")},
                                  {"AMOUNT", QString::number(qty * price, 'f', 2)}});
        }
        // The total is taken as including 7% tax: 107.00 would split into 100.00 before tax and
        // 7.00 tax. The amount in words is stored under its whole formula as the key, so it is
        // answered by plain lookup and is the same text on every bill.
        bill.fields = {
            {"COMPANY_NAME", QStringLiteral("บริษัท ตัวอย่างการค้า จำกัด")},
            {"COMPANY_ADDRESS_1", QStringLiteral("99/1 ถนนพระราม 9 แขวงห้วยขวาง")},
            {"COMPANY_ADDRESS_2", QStringLiteral("เขตห้วยขวาง กรุงเทพมหานคร 10310")},
            {"COMPANY_ADDRESS_3", QString()},
            {"COMPANY_TEL", QStringLiteral("02-123-4567")},
            {"COMPANY_TAXNO", QStringLiteral("0105551234567")},
            {"CUSTOMER_NAME", QStringLiteral("คุณสมชาย ใจดี")},
            {"CUSTOMER_ADDRESS", QStringLiteral("12 หมู่ 3 ตำบลบางพูด อำเภอปากเกร็ด นนทบุรี 11120")},
            {"TAXNO", QStringLiteral("3100500123456")},
            {"DOCNO", QStringLiteral("IV6912-%1").arg(b + 1, 4, 10, QLatin1Char('0'))},
            {"DOCDATE_THAI", QStringLiteral("14 ธันวาคม 2569")},
            {"KXSALENAME", QStringLiteral("สมหญิง")},
            {"PAGE_1", QStringLiteral("1/1")},
            {"USER_ID", QStringLiteral("CASHIER01")},
            {"SUMOFITEMAMOUNT", QString::number(total, 'f', 2)},
            {"DISCOUNTAMOUNT", QStringLiteral("0.00")},
            {"BEFORETAXAMOUNT", QString::number(total / 1.07, 'f', 2)},
            {"TAXAMOUNT", QString::number(total - total / 1.07, 'f', 2)},
            {"NETAMOUNT", QString::number(total, 'f', 2)},
            {"=TO_WORDTHAI(NETAMOUNT)", QStringLiteral("หนึ่งพันสองร้อยสามสิบสี่บาทห้าสิบสตางค์")},
        };
    }
    return bills;
}

// The owner of the job: moves to a bill by its row order (its index + 1), fills its lines
// and answers its fields, "$" names on the bill's last page only.
struct Owner {
    const std::vector<Bill>* bills = nullptr;
    const CKXObForm* engine = nullptr;
    // Null until nextDoc has run; variable and table both read through it, so a bill must be
    // chosen before either is called.
    const Bill* current = nullptr;

    static QString variable(void* owner, const QString& name, unsigned)
    {
        const auto* self = static_cast<Owner*>(owner);
        QString key = name.trimmed().toUpper();
        // Only the leading "$" is dropped, so "$NETAMOUNT" is looked up as "NETAMOUNT" on the last
        // page and gives an empty text on earlier ones. A name with no entry also comes back
        // empty.
        if (key.startsWith(QLatin1Char('$'))) {
            if (!self->engine->IsEndPageOfCurDoc())
                return QString();
            key.remove(0, 1);
        }
        return self->current->fields.value(key);
    }
    static int table(void* owner, CKXTableItem* table, const QString&)
    {
        const auto* self = static_cast<Owner*>(owner);
        for (const auto& line : self->current->lines) {
            // The table's own columns decide what is inserted; a column whose variable the row
            // lacks gets an empty text.
            for (int c = 0; c < table->GetColSize(); ++c)
                table->InsertData(table->GetColVariable(c), line.value(table->GetColVariable(c)));
            table->AddNewRow();
        }
        return 1;
    }
    static int nextDoc(void* owner, int rowOrder)
    {
        auto* self = static_cast<Owner*>(owner);
        // Row orders start at 1, so 1 selects bills[0]. The value must lie between 1 and the
        // number of bills, as nothing checks it here.
        self->current = &(*self->bills)[size_t(rowOrder - 1)];
        return 1;
    }
};

// What the floor draws: every text, line and frame of every page, in device units.
struct DrawText {
    // Index into the font list shared by all pages, valid only together with the vector that
    // fontIndex filled.
    int font;
    QRectF rect;
    int flags;
    QString text;
};
struct FloorPage {
    std::vector<DrawText> texts;
    std::vector<QLineF> lines;
    std::vector<QRectF> frames;
    std::vector<std::pair<QRectF, QColor>> fills;
};

// Returns the position of an equal font, adding it when new. Fonts are only appended, so indexes
// handed out earlier stay valid.
int fontIndex(std::vector<QFont>& fonts, const FormFont& font)
{
    const QFont qfont = FormQFont(font);
    for (size_t i = 0; i < fonts.size(); ++i)
        if (fonts[i] == qfont)
            return int(i);
    fonts.push_back(qfont);
    return int(fonts.size() - 1);
}

// The pages of all bills as one-page documents: what the engine draws, listed.
std::vector<FloorPage> floorPages(const CFormLayout& layout, const std::vector<Bill>& bills, const FormPageScale& s,
                                  std::vector<QFont>& fonts)
{
    std::vector<FloorPage> pages;
    // One millimetre in device units, kept free at the left and right of each table cell.
    const double pad = s.perMmX;
    for (const Bill& bill : bills) {
        FloorPage page;
        for (const FormItem& item : layout.items) {
            // Each bill is a single page here, which is also its last, so items meant for the
            // other pages are left out.
            if (item.pages == FormPages::NotLast)
                continue;
            const QRectF area = s.rect(item.x, item.y, item.width, item.height);
            if (item.fill.isValid())
                page.fills.emplace_back(area, item.fill);
            if (item.kind == FormItemKind::Line)
                page.lines.emplace_back(area.topLeft(), area.bottomRight());
            else if (item.kind == FormItemKind::Box)
                page.frames.push_back(area);
            else {
                // The text is copied because remove() changes its string in place. With one page a
                // bill, "$" fields are always due, so the mark is simply dropped.
                const QString text =
                    item.kind == FormItemKind::Text ? item.text : bill.fields.value(QString(item.text).remove('$'));
                page.texts.push_back(
                    {fontIndex(fonts, item.font), area, int(item.align) | (item.wrap ? Qt::TextWordWrap : 0), text});
            }
        }
        for (const FormTable& table : layout.tables) {
            double x = table.x;
            const double bodyTop = table.y + table.headerHeight;
            // Taken from the rows a page can hold, not from the bill's own, so the column rules
            // and the frame run to the foot of the table even under fewer rows.
            const double bottom = bodyTop + table.rowHeight * table.itemsPerPage;
            for (size_t c = 0; c < table.columns.size(); ++c) {
                const FormColumn& column = table.columns[c];
                // Captions follow the column's horizontal alignment but are always centred
                // vertically.
                page.texts.push_back({fontIndex(fonts, table.headerFont),
                                      s.rect(x, table.y, column.width, table.headerHeight).adjusted(pad, 0, -pad, 0),
                                      int((column.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter),
                                      column.caption});
                for (size_t r = 0; r < bill.lines.size(); ++r)
                    page.texts.push_back(
                        {fontIndex(fonts, table.font),
                         s.rect(x, bodyTop + double(r) * table.rowHeight, column.width, table.rowHeight)
                             .adjusted(pad, 0, -pad, 0),
                         int(column.align), bill.lines[r].value(column.variable)});
                x += column.width;
                // x has already moved on, so the rule falls on the column's right edge: a table at
                // 5 with a first column 10 wide gets it at 15. The last column needs none, as the
                // frame closes it.
                if (c + 1 < table.columns.size())
                    page.lines.emplace_back(s.point(x, table.y), s.point(x, bottom));
            }
            page.frames.push_back(s.rect(table.x, table.y, table.width(), bottom - table.y));
            page.lines.emplace_back(s.point(table.x, bodyTop), s.point(table.x + table.width(), bodyTop));
        }
        pages.push_back(std::move(page));
    }
    return pages;
}

struct Figures {
    std::vector<double> engine, floor;  // seconds per page
    int pages = 0;
    bool failed = false;
};

// One static instance, because the benchmark function has no return value through which main could
// receive the samples.
Figures& figures()
{
    static Figures f;
    return f;
}

void BM_PrintBills(benchmark::State& state, QString layoutPath, QString pdfFolder)
{
    const std::vector<Bill> bills = makeBills();
    CKXObForm form;
    if (!form.GetFileData(layoutPath)) {
        state.SkipWithError(qPrintable(form.LastError()));
        return;
    }
    Owner owner{&bills, &form, nullptr};
    const int perPage = form.GetItemPerPage();
    // Pages are rounded up: 20 lines at 12 a page give 31 / 12 = 2, at 20 a page 39 / 20 = 1. The
    // row order b + 1 is what Owner::nextDoc turns back into an index.
    for (int b = 0; b < kBills; ++b)
        form.AddDocProperty((kLines + perPage - 1) / perPage, b + 1, kLines);
    figures().pages = form.PageTotal();

    // The floor's list, made on a writer of the same pages.
    const QString floorPath = QDir(pdfFolder).filePath(QStringLiteral("floor.pdf"));
    std::vector<QFont> fonts;
    std::vector<FloorPage> pages;
    {
        // The scope ends painter and writer before the loop opens the same path again. The page
        // layout is applied before the painter starts, so the scale read from it fits the pages
        // drawn later.
        QPdfWriter writer(floorPath);
        form.ApplyPageLayout(writer);
        QPainter painter(&writer);
        pages = floorPages(*form.layout(), bills, FormPageScale::of(painter, *form.layout()), fonts);
    }
    QPen rule(Qt::black);

    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        {
            // The writer is destroyed before the clock is read, so finishing the file counts
            // towards the engine's time; the floor's block does the same.
            QPdfWriter writer(QDir(pdfFolder).filePath(QStringLiteral("engine.pdf")));
            if (!form.PrintJob(writer, &owner, &Owner::variable, &Owner::table, &Owner::nextDoc))
                figures().failed = true;
        }
        figures().engine.push_back(secondsSince(start) / figures().pages);

        start = std::chrono::steady_clock::now();
        {
            QPdfWriter writer(floorPath);
            form.ApplyPageLayout(writer);
            QPainter painter(&writer);
            // 0.2 mm in device units, which needs the writer's resolution: at 1200 dpi it is about
            // 9.4.
            rule.setWidthF(0.2 * writer.logicalDpiX() / 25.4);
            for (size_t p = 0; p < pages.size(); ++p) {
                // A writer starts with its first page open, so a new one is begun only between
                // pages.
                if (p > 0)
                    writer.newPage();
                const FloorPage& page = pages[p];
                // Fills go first, or they would cover the texts and lines.
                for (const auto& [rect, color] : page.fills)
                    painter.fillRect(rect, color);
                for (const DrawText& text : page.texts) {
                    if (text.text.isEmpty())
                        continue;
                    painter.setFont(fonts[size_t(text.font)]);
                    // Set again for each text, since the previous page left the wider rule pen in
                    // place.
                    painter.setPen(Qt::black);
                    painter.drawText(text.rect, text.flags, text.text);
                }
                painter.setPen(rule);
                painter.setBrush(Qt::NoBrush);
                for (const QLineF& line : page.lines)
                    painter.drawLine(line);
                for (const QRectF& frame : page.frames)
                    painter.drawRect(frame);
            }
        }
        figures().floor.push_back(secondsSince(start) / figures().pages);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this must come before it. A
    // value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // Holds the layouts and both PDFs, and is deleted with them when main returns.
    QTemporaryDir folder;
    if (!folder.isValid() || !InstallShippedLayouts(folder.path())) {
        std::fprintf(stderr, "the shipped layouts could not be installed\n");
        return 1;
    }
    const QString layoutPath = QDir(folder.path()).filePath(QStringLiteral("POSFULL_A4.kfm"));
    benchmark::RegisterBenchmark("PrintBillsToPdf", BM_PrintBills, layoutPath, folder.path())
        ->Iterations(kRuns)
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (!RunBenchmarks())
        return WorkFailed();
    const Figures& f = figures();
    // No samples means the benchmark stopped early, as when the layout could not be read, or was
    // not run at all; there is then no median to take.
    if (f.failed || f.engine.empty()) {
        std::printf("\nthe job failed\n");
        return 1;
    }
    const double engine = percentile(f.engine, 0.5) * 1e3, floor = percentile(f.floor, 0.5) * 1e3;
    std::printf(
        "\n%d bills of %d lines through the shipped full tax invoice into one PDF (%d pages), %d runs, "
        "engine and floor in turn:\n",
        kBills, kLines, f.pages, kRuns);
    std::printf("  engine median %.3f ms a page\n", engine);
    std::printf("  floor  median %.3f ms a page (QPainter drawing the same texts at the same places)\n", floor);
    if (floor > 0)
        std::printf("  engine against the floor: ratio %.2f (target <= 1.5)\n", engine / floor);
    return 0;
}
