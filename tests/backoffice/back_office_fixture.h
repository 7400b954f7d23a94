#pragma once
// The back-office forms on the sale screen's till (screen_fixture.h): the sample company,
// till T1 of department D1 with cashier K01's shift W0001 open, logged on as the
// administrator with the user log on. Forms are opened offscreen, each belonging to a main
// window whose status bar says what a save stored, and typed into.

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "framework/core/app_context.h"
#include "platform/ui/merge_edit.h"
#include "pos/screen_fixture.h"
#include "support/type_into.h"

class BackOfficeTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        app->UserCode = QStringLiteral("SA");
        app->companyConfig.LogBookUse = 1;
        // The status line after a save with its parts: the form's title and what it saved.
        ASSERT_EQ(
            app->LocalDatabase.Execute(QStringLiteral("UPDATE myresource SET thaires = ? WHERE keycode = ?"),
                                       {QStringLiteral("MSG_SAVED_STATUS %1 %2"), QStringLiteral("MSG_SAVED_STATUS")}),
            1);
        ASSERT_TRUE(app->texts.Load(app->LocalDatabase, 0));
    }

    // Builds and shows a form in a window of its own that belongs to the main window, as
    // the main window does.
    template <class Form>
    std::unique_ptr<Form> openForm()
    {
        auto form = std::make_unique<Form>();
        form->setParent(&mainWindow, Qt::Window);
        form->resize(900, 600);
        form->show();
        QApplication::processEvents();
        return form;
    }

    static void typeInto(CKMergeEdit* field, const QString& text) { testsupport::TypeInto(field, text); }

    double cashInTill(const QString& workNo = QStringLiteral("W0001"))
    {
        CZRowset row(&app->MainDataSource);
        if (!row.Open("SELECT COALESCE(CashInTill, 0) FROM TRMCashierShift WHERE DocNo = ?", {workNo}) || row.IsEOF())
            return -1;
        return row.GetFieldValueDouble(1, 2);
    }

    QString firstValue(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&app->MainDataSource);
        return rows.Open(sql, values) && !rows.IsEOF() ? rows.GetFieldValue(1) : QStringLiteral("?");
    }

    // What the main window's status bar says now.
    QString statusLine() const { return mainWindow.statusBar()->currentMessage(); }

    QMainWindow mainWindow;
};
