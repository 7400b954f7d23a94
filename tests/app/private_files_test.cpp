// Every file the program writes that holds company data is its owner's alone, whatever
// the umask: the SQL view's CSV, the list dialog's text, a report's CSV and PDF, a code
// table's text, receipts written to a plain file, and a report printed to a PDF file.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>

#include <sys/stat.h>

#include "framework/core/pos_info_list.h"
#include "framework/forms/print_runner.h"
#include "masters/setup/core/code_table_text.h"
#include "platform/core/csv_text.h"
#include "platform/device/device_ports.h"
#include "platform/report/report_export.h"
#include "platform/report/report_model.h"
#include "platform/report/report_page_layout.h"
#include "platform/report/report_painter.h"

namespace {

constexpr mode_t kAllRights = 0777;

// Answers the permission bits alone: st_mode also carries the file type, so a regular file stored
// as 0100644 comes back as 0644. A failed stat answers 0, which matches neither 0600 nor 0644, so
// a file that was not written fails the comparison.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & kAllRights : 0;
}

class PrivateFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Under 022 a plain create asks for 0666 and gets 0644, so a 0600 found later must come
        // from the writing code and not from the umask of whoever runs the tests. The umask
        // belongs to the whole process, hence the old one is kept for TearDown.
        m_umask = ::umask(022);
        // One column and one row give the report exports something to write.
        m_report.InsertColumnData(0, QStringLiteral("Item"), 100, 0);
        m_report.AddColumn(0);
        m_report.InsertRowData(0, u"rice 12.50");
        m_report.AddRow(QString(), 0, 0, 400);
    }
    void TearDown() override { ::umask(m_umask); }

    QString path(const QString& name) const { return QDir(m_dir.path()).filePath(name); }

    QTemporaryDir m_dir;
    mode_t m_umask = 0;
    CReportModel m_report;
};

TEST_F(PrivateFilesTest, ExportsAreTheOwnersAloneUnderUmask022)
{
    const struct {
        const char* file;
        std::function<bool(const QString&)> write;
    } exports[] = {
        {"query.csv", [](const QString& p) { return WriteCsvFile(p, {"code"}, QList<QStringList>{QStringList{"S01"}}); }},
        {"list.txt", [](const QString& p) { return ExportPosInfo(p, "code", {"S01"}, 1, nullptr); }},
        {"report.csv", [this](const QString& p) { return ExportReportCsv(m_report, p); }},
        {"report.pdf",
         [this](const QString& p) { return ExportReportPdf(m_report, CReportPageLayout(), ReportHeading{}, p); }},
        {"codes.txt", [](const QString& p) { return ExportCodeText(p, {CCodeLine{"A1", "Rice", {}}}); }},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.file);
        // Written new, and written over a file that was open to all.
        for (const bool existed : {false, true}) {
            // The prefix gives the second pass a path of its own, such as old-query.csv beside
            // query.csv, so it starts from the file made here and not from the export the first
            // pass left at 0600.
            const QString target = path(QString(existed ? "old-" : "") + e.file);
            if (existed) {
                QFile old(target);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.close();
                // Opening an existing file for writing keeps its mode, so an export that sets
                // rights only when it creates a file would leave 0644 here and fail below.
                ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0644), 0);
            }
            ASSERT_TRUE(e.write(target));
            EXPECT_GT(QFileInfo(target).size(), 0);
            EXPECT_EQ(modeOf(target), mode_t(0600)) << (existed ? "over an old file" : "new");
        }
    }
}

TEST_F(PrivateFilesTest, ReceiptsToAPlainFileAndReportsPrintedToPdfAreTheOwnersAlone)
{
    const QString receipts = path("receipts.txt");
    QFile made(receipts);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    // Proves the starting point: a file made the ordinary way is readable by all under this umask,
    // so the 0600 below is a real change.
    ASSERT_EQ(modeOf(receipts), mode_t(0644));
    const auto output = OpenDeviceFile(receipts);
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->Write("receipt\n"));
    // Checked while output is still held, so the rights must be narrow as soon as the first
    // receipt is written, not just after closing.
    EXPECT_EQ(modeOf(receipts), mode_t(0600));

    const QString printed = path("printed.pdf");
    ResetPrintRunner();
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(printed);
    // The job paints through the fixture's report and ignores the two numbers the runner hands it.
    const CPrintJob job{1, "report", [this](QPagedPaintDevice& device, int, int) {
                            return PaintReportPages(device, m_report, CReportPageLayout(), ReportHeading{}, 0, 0);
                        }};
    EXPECT_EQ(PrintRunner().print(nullptr, job, false), PrintOutcome::Printed);
    // The printer is shared by the program; an empty name ends its printing to this file, whose
    // directory goes with the fixture.
    ProgramPrinter().setOutputFileName(QString());
    EXPECT_GT(QFileInfo(printed).size(), 0);
    EXPECT_EQ(modeOf(printed), mode_t(0600));
}

}  // namespace
