// A form's title is a menu text with its marks ("Goods &Return"): the printed document,
// and the PDF file the print dialog proposes for it, are named without them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <QTimer>
#include <QTemporaryDir>

#include "framework/forms/print_runner.h"

TEST(PrintRunnerTitle, TheDocumentIsNamedWithoutTheMenuMarks)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ResetPrintRunner();
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
    const CPrintJob job{1, QStringLiteral("Goods &Return"), [](QPagedPaintDevice&, int, int) { return true; }};
    EXPECT_EQ(PrintRunner().print(nullptr, job, false), PrintOutcome::Printed);
    EXPECT_EQ(ProgramPrinter().docName().toStdString(), "Goods Return");
    ProgramPrinter().setOutputFileName(QString());
}

// Once a job went to a PDF file, the print dialog of the next proposes a file named after
// the job in the same folder: a goods return and its GL slip, printed one after the
// other, are two files.
TEST(PrintRunnerTitle, EachJobProposesAFileOfItsOwnName)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ResetPrintRunner();
    ProgramPrinter().setOutputFormat(QPrinter::PdfFormat);
    ProgramPrinter().setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
    QStringList proposed;
    for (const char* title : {"Goods &Return CN6912-0001", "GL slip Goods Return CN6912-0001"}) {
        QTimer::singleShot(0, [&proposed] {
            proposed << ProgramPrinter().outputFileName();
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        const CPrintJob job{1, QString::fromUtf8(title), [](QPagedPaintDevice&, int, int) { return true; }};
        EXPECT_EQ(PrintRunner().print(nullptr, job, true), PrintOutcome::Cancelled);
    }
    EXPECT_EQ(proposed, (QStringList{folder.filePath(QStringLiteral("Goods Return CN6912-0001.pdf")),
                                     folder.filePath(QStringLiteral("GL slip Goods Return CN6912-0001.pdf"))}));
    EXPECT_EQ(ProposedPdfFile(folder.filePath("a.pdf"), "Invoice A/1: x"), folder.filePath("Invoice A-1- x.pdf"));
    EXPECT_EQ(ProposedPdfFile(QString(), "Invoice"), QString());
    ProgramPrinter().setOutputFileName(QString());
}
