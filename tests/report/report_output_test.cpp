// The report's outputs: preview, paper and PDF break at the same rows; CSV reads back;
// the quick print writes text pages of the paper's width.
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/core/ui_services.h"
#include "platform/device/code_page_874.h"
#include "platform/preview/report_dialogs.h"
#include "platform/report/report_export.h"
#include "platform/report/report_text_print.h"
#include "report/recording_report.h"
#include "report/report_test_helpers.h"

namespace {

// Tests install process-wide hooks whose lambdas capture their own locals by reference, so
// TearDown puts the defaults back before another test could call into a finished one. Files go
// into m_dir, which is deleted with the fixture.
class ReportOutputTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ResetReportDialogs();
        ResetUiServices();
    }
    QTemporaryDir m_dir;
};

// The CSV's records (RFC 4180: quoted fields may hold commas, quotes and line breaks).
QList<QStringList> parseCsv(const QString& text)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote character, so this test must come
            // before the closing-quote test. The extra step of i skips the second quote: "a ""b"""
            // reads as a "b".
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += c, ++i;
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << field, field.clear();
        } else if (c == u'\n') {
            // A record is stored only at its line feed, so text after the last line feed is not
            // returned. The record count checked below therefore needs the export to end its last
            // row with a line break too.
            record << field, field.clear();
            records << record, record.clear();
        } else if (c != u'\r') {
            // A carriage return outside quotes is dropped, so CRLF and LF both end a record;
            // inside quotes it is kept as part of the field.
            field += c;
        }
    }
    return records;
}

// The model's own page breaks are the reference. The export writes one PDF, the print command a
// second one through a redirected printer, and the preview only counts its pages; both files are
// then compared page by page with the model.
TEST_F(ReportOutputTest, PreviewPaperAndPdfBreakAtTheSameRows)
{
    CRecordingReport report;
    report.script = MakeScript(200);
    ASSERT_EQ(report.RunReport(), 1);
    const CReportModel& model = report.Model();
    ASSERT_GE(model.pageCount(), 3);

    const QString pdf = m_dir.filePath(QStringLiteral("report.pdf"));
    // The CSV test runs the same export command, and only the file name chosen here differs.
    UiServices().saveFileName = [&](QWidget*, const QString&, const QString&, const QString&) { return pdf; };
    report.OnRepExportData();

    const QString paper = m_dir.filePath(QStringLiteral("paper.pdf"));
    int previewPages = 0;
    ReportDialogSet dialogs;
    dialogs.printDialog = [&](QWidget*, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(paper);
        return true;
    };
    dialogs.preview = [&](QWidget*, QPrinter& printer, const std::function<void(QPrinter*)>& paint, bool) {
        QPrintPreviewWidget preview(&printer);
        // The paint function has to be connected before updatePreview, which emits paintRequested
        // to draw the pages; only then does pageCount tell how many there are.
        QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, paint);
        preview.updatePreview();
        previewPages = preview.pageCount();
    };
    InstallReportDialogs(dialogs);
    report.OnFilePrint();
    report.OnFilePrintPreview();

    EXPECT_EQ(previewPages, model.pageCount());
    for (const QString& file : {pdf, paper}) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_EQ(PdfPageCount(file), model.pageCount());
        EXPECT_EQ(PdfFontsNotEmbedded(file), QStringList());
        for (int page = 0; page < model.pageCount(); ++page) {
            // The model counts pages from 0 and the PDF tools from 1, so page 0 of the model is
            // read as page 1 of the file.
            const QString text = PdfPageText(file, page + 1);
            const int first = model.pageFirstRow(page);
            // The row just above the page total is the last detail line of the page.
            const int lastLine = RowsWithText(model, page, QStringLiteral("PAGE TOTAL")).value(0) - 1;
            EXPECT_TRUE(text.contains(model.cell(first, 0).toString())) << page;
            EXPECT_TRUE(text.contains(ThaiSkeleton(model.cell(lastLine, 1).toString())))
                << page;  // Thai, shaped and read back
            EXPECT_TRUE(text.contains(ReportPageText(page + 1, model.pageCount()))) << page;
            // Equal page counts alone would not prove equal breaks, so the first document number
            // of the next page must be absent from this one. The last page has no next page to ask
            // about.
            if (page + 1 < model.pageCount())
                EXPECT_FALSE(text.contains(model.cell(model.pageFirstRow(page + 1), 0).toString())) << page;
        }
        EXPECT_TRUE(PdfPageText(file, 1).contains(ThaiSkeleton(QString::fromUtf8("บริษัท ทดสอบ จำกัด"))));
    }
}

// Qt's own preview offers its print command only to a user who may print the report.
TEST_F(ReportOutputTest, QtsPreviewOffersItsPrintOnlyWhenThePrintIsAllowed)
{
    // The text is looked up in Qt's own translation context, so the comparison also holds when a
    // translation of the dialog is loaded.
    const QString print = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (const bool mayPrint : {true, false}) {
        SCOPED_TRACE(mayPrint);
        QStringList shown;
        bool opened = false;
        // The preview call blocks in the dialog's own event loop, so the inspection is queued
        // beforehand and runs inside that loop. The captured locals are still alive then because
        // the call has not returned.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            opened = dialog != nullptr;
            if (!dialog)
                return;
            for (QAction* action : dialog->findChildren<QAction*>())
                if (action->isVisible() && !action->text().isEmpty())
                    shown << action->text();
            // Without this the modal dialog would stay open and the preview call would not return.
            dialog->reject();
        });
        QPrinter printer;
        ReportDialogs().preview(nullptr, printer, [](QPrinter*) {}, mayPrint);
        ASSERT_TRUE(opened);
        EXPECT_EQ(shown.contains(print), mayPrint) << shown.join(" | ").toStdString();
        // Page setup has to be there in both cases, which shows that only the print command is
        // withheld and that the list of actions was really read.
        EXPECT_TRUE(shown.contains(QCoreApplication::translate("QPrintPreviewDialog", "Page setup")));
    }
}

TEST_F(ReportOutputTest, CsvReadsBackWithThaiCommasQuotesAndNegatives)
{
    CRecordingReport report;
    // Amounts are in hundredths: -123450 is written as -1234.50, and -5 as -0.05, where the sign
    // must survive a whole part of zero. The texts hold a comma, quotes and a line break, the
    // characters that force quoting.
    report.script = {{QStringLiteral("D1"), QString::fromUtf8("ก๋วยเตี๋ยว, \"พิเศษ\""), -123450},
                     {QStringLiteral("D2"), QStringLiteral("two\nlines"), 100000000},
                     {QStringLiteral("D3"), QString::fromUtf8("น้ำ"), -5}};
    ASSERT_EQ(report.RunReport(), 1);
    const QString path = m_dir.filePath(QStringLiteral("report.csv"));
    UiServices().saveFileName = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
    report.OnRepExportData();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file opens with the three-byte UTF-8 byte order mark; mid(3) below cuts it off, or it
    // would stick to the first caption.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> records = parseCsv(QString::fromUtf8(bytes.mid(3)));
    ASSERT_EQ(records.size(), report.Model().rowCount() + 1);  // the captions first
    EXPECT_EQ(records[0],
              (QStringList{QString::fromUtf8("เลขที่"), QString::fromUtf8("รายการ"), QString::fromUtf8("จำนวนเงิน")}));
    const QList<QStringList> lines = {
        {QStringLiteral("D1"), QString::fromUtf8("ก๋วยเตี๋ยว, \"พิเศษ\""), QStringLiteral("-1234.50")},
        {QStringLiteral("D2"), QStringLiteral("two\nlines"), QStringLiteral("1000000.00")},
        {QStringLiteral("D3"), QString::fromUtf8("น้ำ"), QStringLiteral("-0.05")}};
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(records[i + 1], lines[i]);
    // The conditions row has a single field, so a row with fewer cells is not padded to the three
    // columns.
    EXPECT_EQ(records.last(), QStringList{QStringLiteral("ALL")});
}

TEST_F(ReportOutputTest, QuickPrintWritesTextPagesOfThePaperWidth)
{
    CRecordingReport report;
    report.script = MakeScript(150);
    // The script is changed before the run, since the run is what fills the model from it.
    report.script[3].text = QString::fromUtf8("ก๋วยเตี๋ยวน้ำใส");  // marks above and below
    report.m_QuickPrint = 1;
    ASSERT_EQ(report.RunReport(), 1);
    const QString device = m_dir.filePath(QStringLiteral("lpt1"));
    QFile(device).open(QIODevice::WriteOnly);  // an existing device file
    // Port 0 leads to the file in the test folder and any other port to an empty name.
    SetQuickPrintPortMap([&](int port) { return port == 0 ? device : QString(); });
    report.OnMyPrint();
    // TearDown does not touch the port map, and its lambda refers to a local of this test, so it
    // is removed here.
    SetQuickPrintPortMap({});

    QFile file(device);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = FromCodePage874(file.readAll());
    // Form feeds part the pages; skipping empty parts keeps one after the last page from counting
    // as a further page.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), report.Model().pageCount());
    const int width = QuickPrintLineChars(report.m_PrintSettings.PaperWidth, report.m_PrintSettings.CharPitch);
    int detailLines = 0;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        // The width is measured in printed columns and not in characters, because Thai marks above
        // and below a letter add characters without taking a column.
        EXPECT_LE(PrintedWidth(line), width) << line.toStdString();
        // Amounts stand right-aligned at the column's end, whatever marks the text has.
        if (line.startsWith(u'D')) {
            EXPECT_EQ(PrintedWidth(line), width) << line.toStdString();
            ++detailLines;
        }
    }
    // The count proves that the exact-width check ran for each of the 150 script lines and did not
    // pass by finding none.
    EXPECT_EQ(detailLines, 150);
    EXPECT_TRUE(text.contains(QString::fromUtf8("ก๋วยเตี๋ยวน้ำใส")));
}

}  // namespace
