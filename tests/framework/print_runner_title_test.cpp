// A form's title is a menu text with its marks ("Goods &Return"): the printed document,
// and the PDF file the print dialog proposes for it, are named without them.

#include <gtest/gtest.h>

#include <QPrinter>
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
