// The program's open and save dialogs write a file's date as the program's date fields do,
// in the year type they are given, and not in the machine's format.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include "platform/ui/widget_services.h"

namespace {

// The date column's text of the file in the dialog's list, once the list has read the folder.
QString shownDate(QFileDialog& dialog, const QString& fileName)
{
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list)
        return QStringLiteral("no list");
    for (int round = 0; round < 60000; ++round) {  // only a dialog that never lists it goes on so long
        const QAbstractItemModel* model = list->model();
        for (int row = 0; row < model->rowCount(list->rootIndex()); ++row)
            if (model->index(row, 0, list->rootIndex()).data().toString() == fileName) {
                const QString date = model->index(row, 3, list->rootIndex()).data().toString();
                if (!date.isEmpty())
                    return date;
            }
        QThread::msleep(10);
        QApplication::processEvents();
    }
    return QStringLiteral("file not listed");
}

}  // namespace

TEST(FileDialogDates, TheOpenAndSaveDialogsWriteDatesAsTheProgramDoes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("sales.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1\n");
    file.flush();
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 7)), QFileDevice::FileModificationTime));
    file.close();

    const struct {
        const char* dialog;
        int yearType;
        QString expected;
    } cases[] = {
        {"open", dates::kYearBuddhist, QStringLiteral("13/12/2569 09:05:07")},
        {"save", dates::kYearBuddhist, QStringLiteral("13/12/2569 09:05:07")},
        {"save", dates::kYearCommon, QStringLiteral("13/12/2026 09:05:07")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " " + std::to_string(c.yearType));
        const UiServiceSet services = WidgetUiServices([&] { return c.yearType; });
        QString seen;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = shownDate(*dialog, QStringLiteral("sales.csv"));
            dialog->reject();
        });
        const auto& choose = std::string(c.dialog) == "open" ? services.openFileName : services.saveFileName;
        EXPECT_TRUE(choose(nullptr, QStringLiteral("ไฟล์"), folder.path(), QStringLiteral("CSV (*.csv)")).isEmpty());
        EXPECT_EQ(seen.toStdString(), c.expected.toStdString());
    }
}
