// The layouts the program ships: each loads, the sale's print the till's detail table and
// the totals on the last page only, and installing them never overwrites the shop's own.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "platform/printform/form_layout.h"
#include "platform/printform/kx_ob_form.h"
#include "platform/printform/shipped_layouts.h"
#include "support/pdf_text.h"

namespace {

// Every field prints its own name (as a shop checks a layout), every cell its variable
// and row: what reaches the page shows which names the layout asks for and where.
QString nameAsValue(void*, const QString& name, unsigned) { return name; }

int rowsOfNames(void*, CKXTableItem* table, const QString&)
{
    for (int row = 1; row <= 30; ++row) {
        for (int c = 0; c < table->GetColSize(); ++c)
            table->InsertData(table->GetColVariable(c), QStringLiteral("%1%2").arg(table->GetColVariable(c)).arg(row));
        table->AddNewRow();
    }
    return 1;
}

int found(void*, int) { return 1; }

TEST(ShippedLayoutsTest, EachShippedLayoutInstallsOnceLoadsAndPrints)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString forms = dir.filePath(QStringLiteral("forms"));
    ASSERT_TRUE(InstallShippedLayouts(forms));

    struct Case {
        const char* file;
        const char* table;
        QStringList columns;   // the table's columns, at least
        QStringList lastPage;  // fields of the last page only
    };
    const QStringList saleColumns{"NO", "ITEMNAME", "QTY", "UNITNAME", "PRICE", "DISCOUNTAMOUNT", "AMOUNT"};
    const QStringList saleTotals{"$SUMOFITEMAMOUNT", "$DISCOUNTAMOUNT", "$TAXAMOUNT", "$NETDEBTAMOUNT"};
    const Case cases[] = {
        {"POSABB_A5.kfm", "MAIN_DETAIL", saleColumns, saleTotals},
        {"POSFULL_A4.kfm", "MAIN_DETAIL", saleColumns + QStringList{"ITEMCODE"},
         saleTotals + QStringList{"$BEFORETAXAMOUNT"}},
        {"TAXINV_A4.kfm", "MAIN_DETAIL", saleColumns + QStringList{"ITEMCODE"},
         saleTotals + QStringList{"$BEFORETAXAMOUNT"}},
        {"GLSLIP_A4.kfm", "GL_DETAIL", {"ACCOUNTCODE", "DEBIT", "CREDIT"}, {"$SUM_DEBIT", "$SUM_CREDIT"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CKXObForm form;
        ASSERT_TRUE(form.GetFileData(QDir(forms).filePath(QString::fromLatin1(c.file))))
            << form.LastError().toStdString();
        ASSERT_FALSE(form.layout()->tables.empty());
        const FormTable& table = form.layout()->tables.front();
        EXPECT_EQ(table.name, QString::fromLatin1(c.table));
        for (const QString& column : c.columns)
            EXPECT_TRUE(table.variables().contains(column)) << column.toStdString();

        // 30 rows: the table's first page holds fewer, so the document has two pages at least.
        const int n = form.GetItemPerPage();
        ASSERT_GT(n, 0);
        ASSERT_LT(n, 30);
        const int pages = (30 + n - 1) / n;
        form.AddDocProperty(pages, 1, 30);
        const QString pdfPath = dir.filePath(QString::fromLatin1(c.file) + ".pdf");
        {
            QPdfWriter pdf(pdfPath);
            ASSERT_TRUE(form.PrintJob(pdf, nullptr, &nameAsValue, &rowsOfNames, &found));
        }
        const QStringList texts = PdfPageTexts(pdfPath);
        ASSERT_EQ(texts.size(), pages);
        EXPECT_TRUE(texts.first().contains(QStringLiteral("DOCNO")));
        EXPECT_TRUE(texts.last().contains(QStringLiteral("%1%2").arg(c.columns.first()).arg(30)));
        // The totals' fields (the variable callback leaves "$" names blank before the last page).
        for (const QString& total : c.lastPage)
            EXPECT_TRUE(texts.last().contains(total)) << total.toStdString();
    }

    // A second install leaves the shop's edited layout alone.
    const QString ours = QDir(forms).filePath(QStringLiteral("POSABB_A5.kfm"));
    QFile edited(ours);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edited.write("{}");
    edited.close();
    EXPECT_TRUE(InstallShippedLayouts(forms));
    QFile again(ours);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("{}"));
}

}  // namespace
