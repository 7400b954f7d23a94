#pragma once
// The goods-return form on the sample company's till (back_office_fixture.h), with its
// dialogs answered by a script and the stock job drivable on a second connection.

#include <QDialog>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <map>

#include "../back_office_fixture.h"
#include "backoffice/screens/dlg_refund_payment.h"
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
        ASSERT_TRUE(own.Connect(app->MainDataSource.spec()));
        const std::atomic<bool> stop{false};
        const CStockDrainResult result = DrainStockQueue(own, stop);
        EXPECT_EQ(result.failed, 0) << result.firstError.toStdString();
        ++stockRuns;
    }

    // A till bill of the sample with at least two lines that may still be returned; with
    // a bill discount when asked.
    QString sampleBill(bool discounted = false)
    {
        CZRowset rows(&app->MainDataSource);
        const bool opened = rows.Open(
            QStringLiteral("SELECT b.DocNo FROM KXArInvoice b JOIN KXArInvoiceSub s ON s.DocNo = b.DocNo JOIN KXItem i"
                           " ON i.Code = s.ItemCode WHERE b.PosStatus = 1 AND COALESCE(b.IsCreditnote, 0) = 0"
                           " AND COALESCE(b.IsCancel, 0) = 0 AND s.PosStatus = 1 AND s.CNQty > 0"
                           " AND COALESCE(i.ReturnStatus, 0) <> 1%1 GROUP BY b.DocNo HAVING COUNT(*) >= 2"
                           " ORDER BY b.DocNo LIMIT 1")
                .arg(discounted ? QStringLiteral(" AND b.DiscountAmount > 0") : QString()));
        return opened && !rows.IsEOF() ? rows.GetFieldValue(1) : QString();
    }

    // Names the bill, keeps two of its lines at one piece each (the rest at 0), names the
    // customer and refunds with a coupon.
    void fillNote(CTransFrmCreditNote& form, const QString& billNo)
    {
        form.DocDateField()->SetDate(QDate(2026, 12, 10));
        form.TaxDateField()->SetDate(QDate(2026, 12, 10));
        form.SourceKindField()->SetComboData(0, kComboByPosition);
        typeInto(form.SourceNoField(), billNo);
        CKInputListWnd* grid = form.Grid();
        ASSERT_GE(grid->GetRecordCount(), 2) << messages.join(" | ").toStdString();
        for (int row = 0; row < grid->GetRecordCount(); ++row)
            ASSERT_TRUE(grid->EditCell(kRetColQty, row, row < 2 ? "1" : "0"));
        form.CustomerNameField()->SetData("ร้าน O'Neil สาขา 2");
        form.AddressField()->setPlainText("9 ถนน 'ราชดำเนิน'");
        scripts["CDlgRefundPayment"] = [](QDialog& dialog) {
            static_cast<CDlgRefundPayment&>(dialog).OnOK();
            return dialog.result();
        };
        QTest::keyClick(&form, Qt::Key_F7);
        ASSERT_EQ(dialogs, QStringList{"CDlgRefundPayment"});
        ASSERT_EQ(form.Note().RefundType, kRefundCoupon);
        ASSERT_FALSE(form.Note().CouponCode.isEmpty());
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
