// The full tax invoice form offscreen: a sample bill typed, its customer chosen, saved,
// printed to a PDF and another invoice cancelled; the refusals the user sees; a cancel's
// rows; a cancel refused while a goods return of the bill stands; and a failure at any
// write of a save or a cancel.

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "backoffice/core/goods_return_cancel.h"
#include "backoffice/core/goods_return_credit.h"
#include "backoffice/core/tax_invoice.h"
#include "backoffice/screens/tax_invoice_form.h"
#include "framework/core/command_ids.h"
#include "framework/forms/color_label.h"
#include "framework/forms/dlg_select_form.h"
#include "framework/forms/form_print_host.h"
#include "platform/core/message_service.h"
#include "platform/printform/shipped_layouts.h"
#include "platform/ui/browse_list.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/running_edit.h"
#include "pos/pdf_print_runner.h"
#include "posting/core/document_detail.h"
#include "tax_invoice_fixture.h"

namespace {

class TaxInvoiceFormTest : public TaxInvoiceTest {
protected:
    void TearDown() override
    {
        form.reset();
        CExZList::SetChooser({});
        SetSelectFormRunner({});
        TaxInvoiceTest::TearDown();
    }

    CTransFrmTaxInvoice& open()
    {
        form = openForm<CTransFrmTaxInvoice>();
        return *form;
    }
    // The bill typed, a customer and a tax number given.
    void fill(const QString& docNo, const QString& taxNo = QStringLiteral("TIN-0001"))
    {
        typeInto(form->BillNoField(), docNo);
        form->CustomerNameField()->SetData(QStringLiteral("ร้านทองดี"));
        form->CustomerAddressField()->setPlainText(QStringLiteral("9 ถนนราชดำเนิน"));
        typeInto(form->TaxNoField(), taxNo);
    }
    // Shows the stored invoice of the bill as the framework loads a record.
    void load(const QString& docNo)
    {
        ASSERT_EQ(form->OpenFormRecords(QStringLiteral("DocNo = ?"), {docNo}), 1);
        ASSERT_TRUE(form->LoadCurrentRecord());
    }

    std::unique_ptr<CTransFrmTaxInvoice> form;
};

// The whole road on the sample company: a bill of another day typed and invoiced to a
// customer from the list, the invoice printed through the shipped layout, and the
// sample's other invoice cancelled with its bill.
TEST_P(TaxInvoiceFormTest, ASampleBillBecomesAFullTaxInvoicePrintsAndAnotherIsCancelled)
{
    app->UserOptionFlags[6] = 1;  // the user may print documents
    ASSERT_TRUE(InstallShippedLayouts(app->GetFormFolder()));
    const QStringList sampleBills = rows(
        "SELECT DocNo FROM KXArInvoice WHERE MachineNo = 'T1' AND PosStatus = 1 AND IsCancel = 0 AND DocDate = ? "
        "ORDER BY DocNo",
        {QDate(2026, 12, 13)});
    ASSERT_FALSE(sampleBills.isEmpty());
    const QString docNo = sampleBills.first();
    open();
    typeInto(form->BillNoField(), docNo);
    EXPECT_EQ(form->LoadedDocNo, docNo);
    EXPECT_EQ(form->BillDateField()->GetDate(), QDate(2026, 12, 13));
    EXPECT_EQ(form->TaxDateField()->GetDate(), QDate(2026, 12, 13));
    EXPECT_EQ(form->LineGrid()->GetRecordCount(),
              rows("SELECT COUNT(*) FROM KXArInvoiceSub WHERE DocNo = ?", {docNo}).value(0).toInt());
    EXPECT_EQ(form->NetAmountField()->GetDouble(),
              rows("SELECT NetDebtAmount FROM KXArInvoice WHERE DocNo = ?", {docNo}).value(0).toDouble());

    CExZList::SetChooser([](const CExZList& list) {
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.CellText(row, 0) == QLatin1String("C0001"))
                return row;
        return -1;
    });
    form->CustomerButton()->click();
    const QString name = rows("SELECT Name1 FROM KXAr WHERE Code = 'C0001'").value(0);
    EXPECT_EQ(form->CustomerCode, "C0001");
    EXPECT_EQ(form->CustomerNameField()->GetData(), name);
    EXPECT_FALSE(form->CustomerAddressField()->toPlainText().isEmpty());
    const QString taxNo = form->TaxNoField()->GetData();
    ASSERT_FALSE(taxNo.isEmpty());

    messages.clear();
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{"MESS_TAXINVOICE_OTHER_DAY"});
    // The saved line names the invoice made, not the bill it came from.
    EXPECT_TRUE(statusLine().endsWith(taxNo)) << statusLine().toStdString();
    EXPECT_FALSE(statusLine().contains(docNo)) << statusLine().toStdString();
    EXPECT_EQ(rows("SELECT PosStatus, TaxNo, ArCode, ArName FROM KXArInvoice WHERE DocNo = ?", {docNo}),
              QStringList{"2|" + taxNo + "|C0001|" + name});
    EXPECT_EQ(rows("SELECT TaxNo FROM KXOutputTax WHERE DocNo = ? AND SaveFrom = -1", {docNo}), QStringList{taxNo});
    EXPECT_EQ(rows("SELECT WorkType FROM KXUserLogBook WHERE MenuID = ? AND DocNo = ?", {kCmdFullTaxInvoice, docNo}),
              QStringList{"0"});

    QTemporaryDir printed;
    PdfPrintRunner pdf(printed.path());
    QStringList offered;
    SetSelectFormRunner([&offered](CDlgSelectForm& dialog) {
        offered = dialog.Data.forms;
        dialog.Data.document = true;
        dialog.Data.chosenForm = QStringLiteral("TAXINV_A4.kfm");
        return int(kPrintChoicePrint);
    });
    form->onCommand(kCmdPrint);
    EXPECT_EQ(offered.value(0), "TAXINV_A4.kfm");
    ASSERT_EQ(pdf.files.size(), 1) << messages.join(" | ").toStdString();
    const QString text = PdfPrintRunner::Text(pdf.files.at(0));
    EXPECT_TRUE(text.contains(PdfComparable(taxNo))) << text.toStdString();
    EXPECT_TRUE(text.contains(PdfComparable(name))) << text.toStdString();
    EXPECT_TRUE(text.contains(PdfComparable(docNo))) << text.toStdString();

    const QStringList other =
        rows("SELECT DocNo FROM KXArInvoice WHERE MachineNo = 'T1' AND PosStatus = 2 AND IsCancel = 0 AND DocNo <> ?",
             {docNo});
    ASSERT_EQ(other.size(), 1);
    load(other.first());
    EXPECT_FALSE(form->NewRecord);
    messages.clear();
    form->onCommand(kCmdRecDelete);
    EXPECT_EQ(messages, QStringList{"MESS_CONFIRM_CANCEL_TAXINVOICE"});
    EXPECT_EQ(rows("SELECT IsCancel FROM KXArInvoice WHERE DocNo = ?", {other.first()}), QStringList{"1"});
    EXPECT_EQ(rows("SELECT DISTINCT IsCancel FROM KXArInvoiceSub WHERE DocNo = ?", {other.first()}), QStringList{"1"});
    EXPECT_EQ(rows("SELECT IsCancel FROM KXOutputTax WHERE DocNo = ?", {other.first()}), QStringList{"1"});
}

// What the user is told, and that nothing is written then.
// The keyboard alone: a bill number typed and Enter load the bill as leaving the field
// does, and the keys move on.
TEST_P(TaxInvoiceFormTest, ATypedBillAndEnterLoadTheBill)
{
    const QStringList bills = rows("SELECT DocNo FROM KXArInvoice WHERE PosStatus = 1 AND IsCancel = 0 ORDER BY DocNo");
    ASSERT_FALSE(bills.isEmpty());
    open();
    auto* typed = form->BillNoField()->findChild<QLineEdit*>();
    typed->setFocus();
    QTest::keyClicks(typed, bills.first());
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(form->LoadedDocNo, bills.first());
    EXPECT_EQ(form->LineGrid()->GetRecordCount(),
              rows("SELECT COUNT(*) FROM KXArInvoiceSub WHERE DocNo = ?", {bills.first()}).value(0).toInt());
    EXPECT_NE(QApplication::focusWidget(), typed);
}

TEST_P(TaxInvoiceFormTest, RefusalsAreShownAndWriteNothing)
{
    open();
    // A cancelled bill is not found.
    messages.clear();
    typeInto(form->BillNoField(), QStringLiteral("TI03"));
    EXPECT_EQ(messages, QStringList{"MESS_DOCNO_NOTFOUND"});
    EXPECT_TRUE(form->BillNoField()->GetData().isEmpty());

    // A full tax invoice already, a posted full-tax bill, a tax number in use, the general customer.
    const struct {
        const char* bill;
        const char* taxNo;
        const char* name;
        const char* message;
    } cases[] = {
        {"TI04", "TIN-0001", "ร้านทองดี", "MESS_TAXINVOICE_ALREADY"},
        {"TI05", "TIN-0001", "ร้านทองดี", "MESS_TAXINVOICE_POSTED"},
        {"TI01", "TIX-0004", "ร้านทองดี", "MESS_TAXINVOICE_TAXNO_USED"},
        {"TI01", "TIN-0001", "ลูกค้าทั่วไป", "MESS_TAXINVOICE_NO_CUSTOMER"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const QStringList before = state(QString::fromLatin1(c.bill));
        fill(QString::fromLatin1(c.bill), QString::fromUtf8(c.taxNo));
        form->CustomerNameField()->SetData(QString::fromUtf8(c.name));
        messages.clear();
        EXPECT_FALSE(form->RecSave());
        EXPECT_EQ(messages, QStringList{QString::fromLatin1(c.message)});
        EXPECT_EQ(state(QString::fromLatin1(c.bill)), before);
    }

    // The bill's day is not today and the user answers No.
    execute("UPDATE KXArInvoice SET DocDate = ? WHERE DocNo = 'TI01'", {QDate(2026, 12, 9)});
    const QStringList before = state();
    fill(QStringLiteral("TI01"));
    answers["MESS_TAXINVOICE_OTHER_DAY"] = false;
    messages.clear();
    EXPECT_FALSE(form->RecSave());
    EXPECT_EQ(messages, QStringList{"MESS_TAXINVOICE_OTHER_DAY"});
    EXPECT_EQ(state(), before);

    // A saved invoice posted to the ledger is not cancelled.
    load(QStringLiteral("TI07"));
    const QStringList posted = state(QStringLiteral("TI07"));
    messages.clear();
    EXPECT_FALSE(form->RecDelete());
    EXPECT_EQ(messages, QStringList{"MESS_NOT_CANCEL_ISPOST"});
    EXPECT_EQ(state(QStringLiteral("TI07")), posted);
}

// A cancel takes the bill with it: its lines and output-tax row cancelled, the return
// coupon freed, the coupon and card receipts gone, one stock request per item.
TEST_P(TaxInvoiceFormTest, ACancelTakesTheWholeBillWithIt)
{
    open();
    fill(QStringLiteral("TI01"));
    ASSERT_TRUE(form->RecSave()) << messages.join(" | ").toStdString();
    const int requests = rows("SELECT COUNT(*) FROM ProcessStock").value(0).toInt();
    ASSERT_TRUE(form->RecDelete()) << messages.join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT IsCancel FROM KXArInvoice WHERE DocNo = 'TI01'"), QStringList{"1"});
    EXPECT_EQ(rows("SELECT DISTINCT IsCancel FROM KXArInvoiceSub WHERE DocNo = 'TI01'"), QStringList{"1"});
    EXPECT_EQ(rows("SELECT IsCancel FROM KXOutputTax WHERE DocNo = 'TI01'"), QStringList{"1"});
    EXPECT_EQ(rows("SELECT Code, CouponStatus FROM KXCoupon WHERE Code LIKE 'TI%' ORDER BY Code"),
              QStringList({"TIGC|1", "TIRC|0"}));
    EXPECT_TRUE(rows("SELECT CouponCode FROM KXCouponReceive WHERE DocNo = 'TI01'").isEmpty());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM KXCreditCard WHERE DocNo = 'TI01'"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT COUNT(*) FROM ProcessStock").value(0).toInt(), requests + 2);
    EXPECT_EQ(rows("SELECT ItemCode, ProcessType, ProcessCase FROM ProcessStock WHERE ItemCode IN ('P01001', "
                   "'P01002') AND DocDate = ? AND ProcessCase = 3 ORDER BY ItemCode",
                   {kBillDay}),
              QStringList({"P01001|11|3", "P01002|11|3"}));
    EXPECT_EQ(rows("SELECT WorkType FROM KXUserLogBook WHERE MenuID = ? AND DocNo = 'TI01' ORDER BY RowOrder",
                   {kCmdFullTaxInvoice}),
              QStringList({"0", "2"}));

    // Cancelled, it loads as cancelled and is neither saved nor cancelled again.
    load(QStringLiteral("TI01"));
    ASSERT_NE(form->statusLabel(), nullptr);
    EXPECT_EQ(form->statusLabel()->text(), "CC");
    // The badge sits in the record toolbar's row, over none of the form's fields.
    const QRect badge(form->statusLabel()->mapTo(form.get(), QPoint()), form->statusLabel()->size());
    EXPECT_FALSE(badge.intersects(form->formBody()->geometry()));
    messages.clear();
    EXPECT_FALSE(form->RecSave());
    EXPECT_FALSE(form->RecDelete());
    EXPECT_EQ(messages, QStringList({"NOT_SAVE_ISCANCEL", "NOT_DELETE_ISCANCEL"}));
}

// A loaded invoice saved again keeps its own tax date; a save refused inside the write
// (the bill cancelled by another user meanwhile) says why and writes nothing.
TEST_P(TaxInvoiceFormTest, ASaveAgainKeepsTheTaxDateAndARefusedSaveSaysWhy)
{
    open();
    fill(QStringLiteral("TI01"));
    const QDate issued = kBillDay.addDays(2);
    form->TaxDateField()->SetDate(issued);
    ASSERT_TRUE(form->RecSave()) << messages.join(" | ").toStdString();
    const QString taxDated = "SELECT COUNT(*) FROM KXOutputTax WHERE DocNo = 'TI01' AND SaveFrom = -1 AND TaxDate = ?";
    ASSERT_EQ(rows(taxDated, {issued}), QStringList{"1"});

    load(QStringLiteral("TI01"));
    EXPECT_EQ(form->TaxDateField()->GetDate(), issued);
    form->CustomerAddressField()->setPlainText(QStringLiteral("10 ถนนราชดำเนิน"));
    ASSERT_TRUE(form->RecSave()) << messages.join(" | ").toStdString();
    EXPECT_EQ(rows(taxDated, {issued}), QStringList{"1"});

    // Another user cancels the bill while this one answers the question before the write
    // (asked on a day after the bill's).
    now = QDateTime(kBillDay.addDays(1), QTime(10, 0));
    load(QStringLiteral("TI01"));
    form->CustomerAddressField()->setPlainText(QStringLiteral("11 ถนนราชดำเนิน"));
    bool cancelledMeanwhile = false;
    const auto recordAnd = [this](const std::function<void(const QString&)>& more) {
        SetMessageRecorder([this, more](const QString& text) {
            messages << text;
            if (more)
                more(text);
            return true;
        });
    };
    recordAnd([&](const QString& text) {
        if (text == "MESS_TAXINVOICE_OTHER_DAY")
            cancelledMeanwhile = db().Execute("UPDATE KXArInvoice SET IsCancel = 1 WHERE DocNo = 'TI01'") == 1;
    });
    messages.clear();
    EXPECT_FALSE(form->RecSave());
    recordAnd({});
    ASSERT_TRUE(cancelledMeanwhile) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages, QStringList({"MESS_TAXINVOICE_OTHER_DAY", "MSG_SAVE_FAILED\nMESS_TAXINVOICE_BILL_CHANGED"}));
    EXPECT_EQ(rows("SELECT ArAddress FROM KXArInvoice WHERE DocNo = 'TI01'"), QStringList{"10 ถนนราชดำเนิน"});
}

// A goods return of the invoice's bill stands: the cancelled bill would give the returned
// goods back a second time. The cancel is refused as the till bill's is, until the return
// is cancelled; the stock job has not run in between.
TEST_P(TaxInvoiceFormTest, ACancelIsRefusedWhileAGoodsReturnOfTheBillStands)
{
    open();
    fill(QStringLiteral("TI01"));
    ASSERT_TRUE(form->RecSave()) << messages.join(" | ").toStdString();
    CGoodsReturnSettings settings;
    settings.DefaultTaxRate = 7;
    settings.DefaultRetWH = QStringLiteral("WH1");
    settings.DefaultRetSH = QStringLiteral("S01");
    settings.CnPayType = 1;
    settings.UserCode = QStringLiteral("SA");
    CGoodsReturnNote note;
    note.DocNo = note.TaxNo = QStringLiteral("CN-TI01");
    note.DocDate = note.TaxDate = kBillDay.addDays(1);
    ASSERT_TRUE(LoadSourceBill(db(), kReturnSourceTaxInvoice, QStringLiteral("TIN-0001"), note, settings));
    ASSERT_GT(LoadSourceLines(db(), note, settings), 0);
    for (size_t line = 0; line < note.Lines.size(); ++line)
        ASSERT_TRUE(SetReturnQty(note, line, line == 0 ? 1 : 0, settings));
    CDocumentDetail detail(&db());
    QString error;
    ASSERT_TRUE(SaveGoodsReturn(db(), note, detail, settings, &error)) << error.toStdString();

    load(QStringLiteral("TI01"));
    messages.clear();
    const QStringList before = state();
    EXPECT_FALSE(form->RecDelete());
    EXPECT_EQ(messages, QStringList{"WARING_CANNOT_CANCEL_INVOICE"});
    EXPECT_EQ(state(), before);

    CZTransaction transaction(db());
    ASSERT_TRUE(transaction.StartTransaction());
    ASSERT_TRUE(CancelReturnRows(db(), note, detail, settings, &error)) << error.toStdString();
    ASSERT_TRUE(transaction.Commit());
    messages.clear();
    EXPECT_TRUE(form->RecDelete()) << messages.join(" | ").toStdString();
    EXPECT_EQ(rows("SELECT IsCancel FROM KXArInvoice WHERE DocNo = 'TI01'"), QStringList{"1"});
}

// Whichever write of a save or a cancel fails, the data stay as they were and the user is
// told; with the failure gone the same work goes through.
TEST_P(TaxInvoiceFormTest, AFailureAtAnyWriteLeavesEverythingAsItWas)
{
    open();
    fill(QStringLiteral("TI01"));
    const auto failEachWrite = [this](const std::function<bool()>& work, const QStringList& told) {
        const QStringList before = state();
        int n = 1;
        for (;; ++n) {
            SCOPED_TRACE(n);
            db().FailNthChange(n);
            messages.clear();
            const bool done = work();
            if (!db().ChangeFailureMet()) {
                EXPECT_TRUE(done) << messages.join(" | ").toStdString();
                break;
            }
            EXPECT_FALSE(done);
            // Each failure says which; why the database refused it, when it says, stands under that.
            QStringList headlines;
            for (const QString& message : messages)
                headlines << message.section(u'\n', 0, 0);
            EXPECT_EQ(headlines, told);
            EXPECT_EQ(state(), before);
        }
        db().FailNthChange(0);
        return n - 1;
    };
    // The bill, its lines, the output-tax row, its day's row and the user log.
    EXPECT_EQ(failEachWrite([this] { return form->RecSave(); }, {"MSG_SAVE_FAILED"}), 5);
    // The output-tax row, the bill, two stock requests, the lines, the coupons, their
    // receipts, the card rows and the user log.
    EXPECT_EQ(
        failEachWrite([this] { return form->RecDelete(); }, {"MESS_CONFIRM_CANCEL_TAXINVOICE", "MSG_DELETE_FAILED"}),
        9);
}

INSTANTIATE_TAX_INVOICE_TEST(TaxInvoiceFormTest);

}  // namespace
