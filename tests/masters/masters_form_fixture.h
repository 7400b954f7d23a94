#pragma once
// The master forms on the sample company: logged on as the administrator with the user
// log on, the till in warehouse WH1, every text its own key (a message records as its key
// and what follows), and every message and question recorded. Questions take the answer
// the test sets. Each form belongs to a main window, whose status bar says what a save
// stored.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QStringList>
#include <memory>

#include "framework/core/app_context.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/merge_edit.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"

class MasterFormTest : public ::testing::TestWithParam<DbEngine> {
protected:
    void SetUp() override
    {
        MAKE_SAMPLE_COMPANY_OR_SKIP(scratch, app.MainDataSource);
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(
            app.texts,
            {"24500", "28000", "MSG_SAVE_FAILED", "MSG_SAVED_STATUS %1 %2", "MSG_PROMO_GROUP_CODE_TWICE",
             "MSG_BARCODE_ERROR", "MESS_MASTERFRBARCODE_01", "MESS_ERR_NO_BARCODELOCATION",
             "MSG_REPLACE_STORED_BARCODES", "BARCODE_DISCONTINUED", "BARCODE_IN_USE", "MESS_ERROR_NOT_FIND_ITEMCODE",
             "MSG_DISCOUNT_NEGATIVE %1", "MSG_DISCOUNT_PERCENT_OVER_100 %1", "MSG_DISCOUNT_ABOVE_AMOUNT %1 %2",
             "MSG_FIELD_IN_LINE %1 %2"}));
        app.UserCode = QStringLiteral("SA");
        app.companyConfig.LogBookUse = 1;
        app.posConfig.DefaultWH = QStringLiteral("WH1");
        app.MainDataSource.SetYearType(YearCommon);
        CKMergeEdit::SetCompanyYearType(YearCommon);
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            return answer;
        });
    }

    void TearDown() override
    {
        CExZList::SetChooser({});
        testsupport::StopRecordingAndResetUi();
    }

    // Builds and shows a form in a window of its own that belongs to the main window, as
    // the main window does.
    template <class Form, class... Args>
    std::unique_ptr<Form> openForm(Args&&... args)
    {
        auto form = std::make_unique<Form>(std::forward<Args>(args)...);
        form->setParent(&mainWindow, Qt::Window);
        form->resize(900, 600);
        form->show();
        QApplication::processEvents();
        return form;
    }

    // A browse list picks the row whose first column is code, as the user would.
    static void pickFromLists(const QString& code)
    {
        CExZList::SetChooser([code](const CExZList& list) {
            for (int row = 0; row < list.RowCount(); ++row)
                if (list.CellText(row, 0) == code)
                    return row;
            return -1;
        });
    }

    void execute(const QString& sql, const QVariantList& values = {})
    {
        // Without values a statement runs unprepared: PostgreSQL prepares no CREATE or DROP.
        const int changed =
            values.isEmpty() ? app.MainDataSource.Execute(sql) : app.MainDataSource.Execute(sql, values);
        ASSERT_GE(changed, 0) << sql.toStdString() << ": " << app.MainDataSource.lastError().toStdString();
    }

    // The rows of a query, each its columns' texts joined by "|".
    QStringList rows(const QString& sql, const QVariantList& values = {})
    {
        return testdb::queryRows(app.MainDataSource, sql, values);
    }

    // What the main window's status bar says now.
    QString statusLine() const { return mainWindow.statusBar()->currentMessage(); }

    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    QMainWindow mainWindow;
    QStringList messages;
    bool answer = true;
};

#define INSTANTIATE_MASTERS_ON_ENGINES(suite)                                        \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(testdb::engines()), \
                             [](const auto& info) { return testdb::engineName(info.param); })
