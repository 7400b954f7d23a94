// The shipped receipt template reaches the forms folder once; the shop's own stays.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "pos/core/receipt_template.h"

namespace {

QByteArray readTemplateFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ReceiptTemplateTest, TheShippedTemplateIsInstalledWithoutOverwritingTheShops)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray shipped = readTemplateFile(":/pos.fom");
    ASSERT_TRUE(shipped.contains("PAGE_WIDTH=40"));

    // A folder not made yet gets the shipped template, which the shop may then change.
    const QString forms = dir.filePath("forms");
    const QString installed = QDir(forms).filePath(kReceiptTemplateFile);
    ASSERT_TRUE(InstallReceiptTemplate(forms));
    EXPECT_EQ(readTemplateFile(installed), shipped);
    QFile edited(installed);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edited.write("H,0,OUR OWN\n");
    edited.close();

    // The next start leaves the shop's template alone.
    EXPECT_TRUE(InstallReceiptTemplate(forms));
    EXPECT_EQ(readTemplateFile(installed), "H,0,OUR OWN\n");

    // A folder that cannot be made is reported.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(InstallReceiptTemplate(dir.filePath("file/forms")));
}

}  // namespace
