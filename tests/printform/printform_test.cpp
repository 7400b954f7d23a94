// The printed-form engine: reading layouts, paging documents over their detail rows,
// drawing through the callbacks onto a PDF that pdftotext reads back, and a device that
// fails mid-job.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "platform/printform/form_layout.h"
#include "platform/printform/kx_ob_form.h"
#include "support/pdf_text.h"

namespace {

// A small bill: a Thai title, fields on every page, a total on the last page only and a
// table of ten rows per page.
const char kBillLayout[] = R"({
  "page": {"size": "A5", "orientation": "portrait", "margins": [10, 10, 10, 10]},
  "font": {"family": "Garuda", "size": 10},
  "items": [
    {"type": "text", "x": 0, "y": 0, "w": 120, "h": 8, "text": "ใบกำกับภาษีอย่างย่อ", "font": {"size": 14, "bold": true}},
    {"type": "field", "x": 0, "y": 10, "w": 60, "h": 6, "name": "DOCNO"},
    {"type": "field", "x": 60, "y": 10, "w": 60, "h": 6, "name": "PAGE_1", "align": "right"},
    {"type": "box", "x": 0, "y": 0, "w": 128, "h": 20},
    {"type": "line", "x": 0, "y": 150, "w": 128, "h": 0},
    {"type": "text", "x": 0, "y": 155, "w": 60, "h": 6, "text": "รวมทั้งสิ้น", "pages": "last"},
    {"type": "field", "x": 60, "y": 155, "w": 60, "h": 6, "name": "$NETAMOUNT", "decimals": 2, "align": "right"}
  ],
  "tables": [
    {"name": "MAIN_DETAIL", "x": 0, "y": 25, "rowHeight": 6, "headerHeight": 7, "itemsPerPage": 10,
     "columns": [
       {"variable": "NO", "caption": "ลำดับ", "w": 12, "align": "center"},
       {"variable": "ITEMNAME", "caption": "รายการ", "w": 80},
       {"variable": "AMOUNT", "caption": "จำนวนเงิน", "w": 30, "align": "right", "decimals": 2}
     ]}
  ]
})";

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    return path;
}

// The pages of a printed PDF, in the form compared.
QStringList pdfPages(const QString& path)
{
    QStringList pages = PdfPageTexts(path);
    for (QString& page : pages)
        page = PdfComparable(page);
    return pages;
}

// Whether a page holds a text, Thai included.
bool holds(const QString& page, const QString& text) { return page.contains(PdfComparable(text)); }

// A document the owner prints: its number, lines and total.
struct Bill {
    int rowOrder;
    QString docNo;
    int lines;
    QString netAmount;
};

// The owner of a job: moves between bills, fills MAIN_DETAIL, answers variables, and
// records what the engine asked and what it said about the page.
struct BillOwner {
    CKXObForm* engine = nullptr;
    std::vector<Bill> bills;
    const Bill* current = nullptr;
    std::vector<int> movedTo;
    QStringList asked;  // "DOCNO@page last=0|1 pages=N items=N"

    static QString variable(void* owner, const QString& name, unsigned page)
    {
        auto* self = static_cast<BillOwner*>(owner);
        const CKXObForm& engine = *self->engine;
        if (name == QLatin1String("DOCNO"))
            self->asked << QStringLiteral("%1@%2 last=%3 pages=%4 items=%5")
                               .arg(self->current->docNo)
                               .arg(page)
                               .arg(int(engine.IsEndPageOfCurDoc()))
                               .arg(engine.CurDocPageCount())
                               .arg(engine.CurDocItemMax());
        if (name == QLatin1String("DOCNO"))
            return self->current->docNo;
        if (name == QLatin1String("PAGE_1"))
            return QStringLiteral("%1/%2").arg(page + 1).arg(engine.CurDocPageCount());
        if (name == QLatin1String("$NETAMOUNT"))
            return engine.IsEndPageOfCurDoc() ? self->current->netAmount : QString();
        return QString();
    }
    static int table(void* owner, CKXTableItem* table, const QString& name)
    {
        auto* self = static_cast<BillOwner*>(owner);
        if (name != QLatin1String("MAIN_DETAIL"))
            return 0;
        for (int i = 0; i < self->current->lines; ++i) {
            table->InsertData(QStringLiteral("NO"), QString::number(i + 1));
            table->InsertData(
                QStringLiteral("ITEMNAME"),
                QStringLiteral("%1-สินค้า%2").arg(self->current->docNo).arg(i + 1, 2, 10, QLatin1Char('0')));
            table->InsertData(QStringLiteral("AMOUNT"), QStringLiteral("1000"));
            table->AddNewRow();
        }
        return 1;
    }
    static int nextDoc(void* owner, int rowOrder)
    {
        auto* self = static_cast<BillOwner*>(owner);
        self->movedTo.push_back(rowOrder);
        self->current = nullptr;
        for (const Bill& bill : self->bills)
            if (bill.rowOrder == rowOrder)
                self->current = &bill;
        return self->current ? 1 : 0;
    }

    // Registers every bill as the framework does: pages = lines / items per page, rounded up.
    void registerBills(CKXObForm& form, const std::vector<Bill>& registered)
    {
        const int n = form.GetItemPerPage();
        for (const Bill& bill : registered)
            form.AddDocProperty((bill.lines + n - 1) / n, bill.rowOrder, bill.lines);
    }
    bool print(QPagedPaintDevice& device, int from = 0, int to = 0)
    {
        return engine->PrintJob(device, this, &variable, &table, &nextDoc, from, to);
    }
};

class PrintFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        layoutPath = writeFile(dir, QStringLiteral("bill.kfm"), kBillLayout);
        ASSERT_TRUE(form.GetFileData(layoutPath)) << form.LastError().toStdString();
        owner.engine = &form;
    }
    QTemporaryDir dir;
    QString layoutPath;
    CKXObForm form;
    BillOwner owner;
};

TEST_F(PrintFormTest, ALayoutReadsItsPageItemsAndTables)
{
    const CFormLayout& layout = *form.layout();
    EXPECT_EQ(layout.pageSize.id(), QPageSize::A5);
    EXPECT_EQ(layout.items.size(), 7u);
    ASSERT_EQ(layout.tables.size(), 1u);
    EXPECT_EQ(layout.tables[0].variables(), (QStringList{"NO", "ITEMNAME", "AMOUNT"}));
    EXPECT_EQ(form.GetItemPerPage(), 10);
}

// What a layout that cannot be used reports: the file, and the line of a syntax error.
// A failed load leaves no layout behind, so nothing prints from it.
TEST_F(PrintFormTest, ALayoutThatDoesNotLoadNamesTheFileAndLineAndLeavesNothingToPrint)
{
    struct Case {
        const char* file;
        QByteArray text;  // empty: the file is not written
        const char* expected;
    };
    const Case cases[] = {
        {"missing.kfm", "", "missing.kfm"},
        {"comma.kfm", "{\n  \"page\": {\"size\": \"A4\"},\n  \"items\": [\n    {\"type\": \"text\" \"x\": 1}\n  ]\n}",
         "line 4"},
        {"unclosed.kfm", "{\n\"page\": {}\n", "line 3"},
        {"kind.kfm", R"({"items": [{"type": "circle", "w": 5, "h": 5}]})", "circle"},
        {"paper.kfm", R"({"page": {"size": "A9000"}})", "A9000"},
        {"table.kfm", R"({"tables": [{"name": "MAIN_DETAIL", "columns": [{"variable": "NO", "w": 10}]}]})",
         "MAIN_DETAIL"},
        {"picture.kfm", R"({"items": [{"type": "picture", "w": 5, "h": 5, "file": "logo.png"}]})", "logo.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = QByteArray(c.text).isEmpty() ? dir.filePath(QString::fromLatin1(c.file))
                                                          : writeFile(dir, QString::fromLatin1(c.file), c.text);
        CKXObForm engine;
        ASSERT_TRUE(engine.GetFileData(layoutPath));
        EXPECT_FALSE(engine.GetFileData(path));
        EXPECT_TRUE(engine.LastError().contains(QString::fromLatin1(c.file))) << engine.LastError().toStdString();
        EXPECT_TRUE(engine.LastError().contains(QString::fromLatin1(c.expected))) << engine.LastError().toStdString();
        EXPECT_EQ(engine.layout(), nullptr);
        EXPECT_EQ(engine.GetItemPerPage(), 0);
        engine.AddDocProperty(1, 1, 1);
        QPdfWriter pdf(dir.filePath("none.pdf"));
        EXPECT_FALSE(engine.PrintJob(pdf, &owner, &BillOwner::variable, &BillOwner::table, &BillOwner::nextDoc));
    }
}

// Two bills, 25 lines and 4 lines at 10 per page: 3 pages and 1 page. Each page shows its
// own slice of the rows, the fields are asked with the page within the bill while the
// engine answers for that page, and the total prints on each bill's last page only.
TEST_F(PrintFormTest, AJobPagesEachDocumentOverItsRowsIntoOnePdf)
{
    owner.bills = {{7, "IV0007", 25, "25000"}, {9, "IV0009", 4, "4000"}};
    owner.registerBills(form, owner.bills);
    EXPECT_EQ(form.PageTotal(), 4);
    const QString pdfPath = dir.filePath("job.pdf");
    QPdfWriter pdf(pdfPath);
    ASSERT_TRUE(owner.print(pdf)) << form.LastError().toStdString();

    EXPECT_EQ(owner.movedTo, (std::vector<int>{7, 9}));
    EXPECT_EQ(owner.asked, (QStringList{"IV0007@0 last=0 pages=3 items=25", "IV0007@1 last=0 pages=3 items=25",
                                        "IV0007@2 last=1 pages=3 items=25", "IV0009@0 last=1 pages=1 items=4"}));

    const QStringList pages = pdfPages(pdfPath);
    ASSERT_EQ(pages.size(), 4) << pages.join("\n=====\n").toStdString();
    struct Page {
        const char* docNo;
        const char* pageText;
        int firstRow, lastRow;
        const char* total;  // empty: no total on the page
    };
    const Page expected[] = {{"IV0007", "1/3", 1, 10, ""},
                             {"IV0007", "2/3", 11, 20, ""},
                             {"IV0007", "3/3", 21, 25, "25,000.00"},
                             {"IV0009", "1/1", 1, 4, "4,000.00"}};
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        const QString& text = pages[p];
        const Page& e = expected[p];
        const QString docNo = QString::fromLatin1(e.docNo);
        EXPECT_TRUE(holds(text, QStringLiteral("ใบกำกับภาษีอย่างย่อ"))) << text.toStdString();
        EXPECT_TRUE(holds(text, QStringLiteral("ลำดับ")));
        EXPECT_TRUE(holds(text, docNo));
        EXPECT_TRUE(holds(text, QString::fromLatin1(e.pageText)));
        for (int row = 1; row <= 25; ++row) {
            const QString item = QStringLiteral("%1-สินค้า%2").arg(docNo).arg(row, 2, 10, QLatin1Char('0'));
            EXPECT_EQ(holds(text, item), row >= e.firstRow && row <= e.lastRow) << item.toStdString();
        }
        EXPECT_TRUE(holds(text, QStringLiteral("1,000.00")));
        const bool last = *e.total != 0;
        EXPECT_EQ(holds(text, QStringLiteral("รวมทั้งสิ้น")), last);
        if (last)
            EXPECT_TRUE(holds(text, QString::fromLatin1(e.total)));
    }
}

// A document the owner no longer finds is left out; a page range prints only its pages.
TEST_F(PrintFormTest, AGoneDocumentAndAPageRangeLeaveTheirPagesOut)
{
    owner.bills = {{1, "IV0001", 12, "1"}, {3, "IV0003", 3, "3"}};
    owner.registerBills(form, {{1, "IV0001", 12, "1"}, {2, "IV0002", 5, "2"}, {3, "IV0003", 3, "3"}});
    const QString whole = dir.filePath("whole.pdf");
    {
        QPdfWriter pdf(whole);
        ASSERT_TRUE(owner.print(pdf));
    }
    EXPECT_EQ(owner.movedTo, (std::vector<int>{1, 2, 3}));
    const QStringList pages = pdfPages(whole);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(holds(pages[2], QStringLiteral("IV0003")));

    owner.movedTo.clear();
    const QString range = dir.filePath("range.pdf");
    {
        QPdfWriter pdf(range);
        ASSERT_TRUE(owner.print(pdf, 2, 2));
    }
    EXPECT_EQ(owner.movedTo, (std::vector<int>{1}));
    const QStringList second = pdfPages(range);
    ASSERT_EQ(second.size(), 1);
    EXPECT_TRUE(holds(second[0], QStringLiteral("2/2")));
    EXPECT_TRUE(holds(second[0], QStringLiteral("IV0001-สินค้า11")));
}

// A PDF writer whose device refuses the next page, as a printer that fails mid-job does.
class RefusingWriter : public QPdfWriter {
public:
    using QPdfWriter::QPdfWriter;
    bool newPage() override { return false; }
};

TEST_F(PrintFormTest, ADeviceThatFailsIsReportedNotCountedAsPrinted)
{
    owner.bills = {{1, "IV0001", 25, "1"}};
    owner.registerBills(form, owner.bills);
    RefusingWriter refusing(dir.filePath("refused.pdf"));
    EXPECT_FALSE(owner.print(refusing));
    EXPECT_FALSE(form.LastError().isEmpty());

    // A file that cannot be made fails at the start.
    QPdfWriter unwritable(dir.filePath("no/such/folder/x.pdf"));
    EXPECT_FALSE(owner.print(unwritable));
}

// PrintForm draws single pages (as a preview asks for them, in any order): the document
// is moved to and its tables filled only when the page belongs to another document.
TEST_F(PrintFormTest, PrintFormDrawsAnyPageOfTheJob)
{
    owner.bills = {{1, "IV0001", 25, "1"}, {2, "IV0002", 3, "2"}};
    owner.registerBills(form, owner.bills);
    QPdfWriter pdf(dir.filePath("pages.pdf"));
    form.ApplyPageLayout(pdf);
    QPainter painter(&pdf);
    form.OnPrepareFormPrinting();
    for (int page : {2, 1, 3, 0})
        EXPECT_TRUE(
            form.PrintForm(painter, page, &owner, &BillOwner::variable, &BillOwner::table, &BillOwner::nextDoc));
    EXPECT_FALSE(form.PrintForm(painter, 4, &owner, &BillOwner::variable, &BillOwner::table, &BillOwner::nextDoc));
    painter.end();
    EXPECT_EQ(owner.movedTo, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(owner.asked, (QStringList{"IV0001@2 last=1 pages=3 items=25", "IV0001@1 last=0 pages=3 items=25",
                                        "IV0002@0 last=1 pages=1 items=3", "IV0001@0 last=0 pages=3 items=25"}));
}

}  // namespace
