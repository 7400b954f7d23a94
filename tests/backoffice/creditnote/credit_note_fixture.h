#pragma once
// The goods-return form on the sample company's till (back_office_fixture.h), with its
// dialogs answered by a script and the stock job drivable on a second connection.

#include <QDialog>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <map>

#include "../back_office_fixture.h"
#include "backoffice/screens/trans_frm_credit_note.h"
#include "backoffice/screens/trans_frm_credit_note_grid.h"
#include "platform/printform/shipped_layouts.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/running_edit.h"
#include "posting/gl/gl_start_waiter.h"
#include "posting/stockjob/stock_queue.h"

class CreditNoteTest : public BackOfficeTest {
protected:
    void SetUp() override
    {
        BackOfficeTest::SetUp();
        if (HasFatalFailure() || IsSkipped())
            return;
        app->posConfig.CnPayType = 0;
        app->posConfig.CnCouponDate = 30;
        app->UserOptionFlags[6] = 1;  // may print documents
        ASSERT_TRUE(InstallShippedLayouts(app->GetFormFolder()));
    }

    std::unique_ptr<CTransFrmCreditNote> openNoteForm()
    {
        auto form = openForm<CTransFrmCreditNote>();
        form->SetDialogRunner([this](QDialog& dialog) {
            const QString name = QString::fromLatin1(dialog.metaObject()->className());
            dialogs << name;
            const auto script = scripts.find(name);
            if (script == scripts.end())
                return int(QDialog::Rejected);
            dialog.show();
            return script->second(dialog);
        });
        form->SetGLStartWaiter(&waiter);
        return form;
    }

    // Works off the stock queue as the stock job does, on a connection of its own.
    void runStockJob()
    {
        CZDataSource own;
        ASSERT_TRUE(own.Connect(scratch.spec()));
        const std::atomic<bool> stop{false};
        const CStockDrainResult result = DrainStockQueue(own, stop);
        EXPECT_EQ(result.failed, 0) << result.firstError.toStdString();
        ++stockRuns;
    }

    double number(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&app->MainDataSource);
        return rows.Open(sql, values) && !rows.IsEOF() ? rows.GetFieldValueDouble(1, 5) : -1;
    }

    QStringList dialogs;                                      // class names of the dialogs run
    std::map<QString, std::function<int(QDialog&)>> scripts;  // by class name; Rejected without
    bool stockJobOn = true;
    int stockRuns = 0;
    CGLStartScriptedWaiter waiter{[this](int) {
        if (stockJobOn)
            runStockJob();
        return true;
    }};
    QTemporaryDir printed;
};
