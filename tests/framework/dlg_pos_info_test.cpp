/*
 * Checks a dialog that lists tab-separated rows and exports them as a text file. The tests fill
 * its public fields first and then call show(), which builds the columns and rows from them.
 * Exports go through a replaced file-name service into a temporary folder, and the written bytes
 * are read back and compared.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "form_test_app.h"
#include "framework/forms/dlg_pos_info.h"
#include "platform/core/ui_services.h"
#include "support/key_texts.h"

namespace {

class PosInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_files.isValid());
        // Each text is loaded as its own key, so the tests compare keys and do not depend on
        // wording.
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            m_test.app.texts, {"POSINFO_EMPTY_COLUMNS", "POSINFO_EXPORT_DONE", "POSINFO_EXPORT_FAILED %1"}));
    }

    // Exports to path (an empty one: the user cancels) and answers what was written.
    QByteArray exportTo(CDlgPosInfo& dialog, const QString& path)
    {
        // The function refers to path, so it is valid during this call only; each export installs
        // its own.
        UiServices().saveFileName = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
        dialog.OnExport();
        QFile file(path);
        // A file that cannot be opened gives an empty array, the same as an empty file, so callers
        // check the messages as well.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FormTestApp m_test;
    QTemporaryDir m_files;
};

TEST_F(PosInfoTest, ExportsTheHeaderAndRowsCutAtTabsWithCrLf)
{
    const struct {
        const char* name;
        QString titles;
        QString widths;
        QStringList rows;
        int columns;
        QByteArray written;
    } cases[] = {
        {"three columns",
         "Bill\tItem\tQty",
         "80\t200\t60",
         {"B001\tข้าว\t2", "B002\tSalt\t1"},
         3,
         "Bill\tItem\tQty\r\nB001\tข้าว\t2\r\nB002\tSalt\t1\r\n"},
        {"commas are no separators", "Bill,Item", "80,200", {"B001"}, 1, "Bill,Item\r\nB001\r\n"},
        {"no rows", "Bill\tItem", "80\t200", {}, 2, "Bill\tItem\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDlgPosInfo dialog;
        dialog.m_Caption = "Bills without cost";
        dialog.m_ColumnTitles = c.titles;
        dialog.m_ColumnWidths = c.widths;
        dialog.m_Rows = c.rows;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Bills without cost");
        EXPECT_EQ(dialog.m_List->columnCount(), c.columns);
        EXPECT_EQ(dialog.m_List->topLevelItemCount(), c.rows.size());
        EXPECT_EQ(static_cast<QLabel*>(dialog.Control(kPosInfoCount))->text(), QString::number(c.rows.size()));

        m_test.shown.clear();
        const QString path = m_files.filePath(QString::fromLatin1(c.name) + ".txt");
        // The file starts with the UTF-8 byte order mark, and each line ends in CR LF, the last
        // one too. With no rows the title line is still written.
        EXPECT_EQ(exportTo(dialog, path), QByteArray("\xEF\xBB\xBF") + c.written);
        EXPECT_EQ(m_test.shown, QStringList{"POSINFO_EXPORT_DONE"});
    }
}

TEST_F(PosInfoTest, ReportsAFailedWriteAndACancelWritesNothing)
{
    CDlgPosInfo dialog;
    dialog.m_ColumnTitles = "Bill";
    dialog.m_ColumnWidths = "80";
    dialog.m_Rows = {"B001"};
    dialog.show();

    // The missing folder makes the write fail; the message carries a detail after its key, so only
    // the start is compared.
    exportTo(dialog, m_files.filePath("no-such-folder/list.txt"));
    ASSERT_EQ(m_test.shown.size(), 1);
    EXPECT_TRUE(m_test.shown[0].startsWith("POSINFO_EXPORT_FAILED ")) << m_test.shown[0].toStdString();

    m_test.shown.clear();
    exportTo(dialog, QString());
    EXPECT_TRUE(m_test.shown.isEmpty());
    // Covers both attempts: the failed export did not create the folder either.
    EXPECT_TRUE(QDir(m_files.path()).isEmpty());
}

TEST_F(PosInfoTest, EmptyTitlesShowTheRowsWithoutColumns)
{
    CDlgPosInfo dialog;
    dialog.m_Rows = {"B001\tRice"};
    dialog.show();
    EXPECT_EQ(m_test.shown, QStringList{"POSINFO_EMPTY_COLUMNS"});
    EXPECT_EQ(dialog.m_List->topLevelItemCount(), 1);
    // With no titles to count, the two fields come from the row itself, "B001" and "Rice".
    EXPECT_EQ(dialog.m_FieldCount, 2);
}

}  // namespace
