// The goods return walked whole through the form on a sample bill: two lines taken back
// with a coupon refund, saved, posted once the stock job has taken the note up, and its
// coupon printed; without the stock job the note is saved and left unposted, and the next
// note on the bill is offered only what the first left.

#include <QPlainTextEdit>
#include <QTableView>

#include "../../pos/pdf_print_runner.h"
#include "backoffice/core/goods_return_print.h"
#include "backoffice/core/goods_return_credit.h"
#include "backoffice/core/goods_return_save.h"
#include "backoffice/core/goods_return_share.h"
#include "backoffice/screens/dlg_refund_payment.h"
#include "credit_note_fixture.h"
#include "framework/forms/dlg_select_form.h"
#include "platform/core/money_words.h"
#include "platform/printform/kx_ob_form.h"

namespace {

class CreditNoteRoadTest : public CreditNoteTest {
protected:
    double returnable(const QString& billNo)
    {
        return number("SELECT SUM(CNQty) FROM KXArInvoiceSub WHERE DocNo = ?", {billNo});
    }
};

TEST_P(CreditNoteRoadTest, TwoLinesBackWithACouponArePostedOnceTheStockJobMarksTheNote)
{
    const QString billNo = sampleBill();
    ASSERT_FALSE(billNo.isEmpty());
    const double before = returnable(billNo);
    auto form = openNoteForm();
    fillNote(*form, billNo);
    const QString docNo = form->DocNoField()->GetData();
    const double credit = form->Note().SumofDiffAmount;
    EXPECT_GT(credit, 0);
    const QString couponCode = form->Note().CouponCode;

    form->onCommand(kCmdRecSave);
    EXPECT_EQ(statusLine(), "MSG_SAVED_STATUS 34000 " + docNo) << messages.join(" | ").toStdString();
    EXPECT_GE(stockRuns, 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNote WHERE DocNo = ? AND GLStartPosting <> 0", {docNo}), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNoteSub WHERE DocNo = ? AND DiscQty > 0", {docNo}), 2);
    EXPECT_EQ(firstValue("SELECT ArName FROM KXCreditNote WHERE DocNo = ?", {docNo}), "ร้าน O'Neil สาขา 2");
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCoupon WHERE Code = ? AND CouponType = '0'", {couponCode}), 1);
    EXPECT_GT(number("SELECT COUNT(*) FROM KXTrans WHERE DocNo = ? AND Source = 7", {docNo}), 0)
        << messages.join(" | ").toStdString();
    EXPECT_DOUBLE_EQ(returnable(billNo), before - 2);
    // The voucher's description keeps no placeholder the note had nothing for.
    const QString description = firstValue("SELECT MyDescription FROM KXTrans WHERE DocNo = ? AND Source = 7", {docNo});
    EXPECT_FALSE(description.contains('&')) << description.toStdString();

    // The posted note offers its voucher's slip, which prints the voucher's lines.
    {
        PdfPrintRunner slip(printed.path());
        bool slipOffered = false;
        SetSelectFormRunner([&slipOffered](CDlgSelectForm& dialog) {
            slipOffered = dialog.Data.slipProposed;
            dialog.Data.document = false;
            dialog.Data.slip = true;
            return int(kPrintChoicePreview);
        });
        form->onCommand(kCmdPrint);
        SetSelectFormRunner({});
        EXPECT_TRUE(slipOffered);
        ASSERT_EQ(slip.files.size(), 1) << messages.join(" | ").toStdString();
        const QString account =
            firstValue("SELECT MIN(AccountCode) FROM KXTransSub WHERE DocNo = ? AND Source = 7", {docNo});
        ASSERT_FALSE(account.isEmpty());
        EXPECT_TRUE(PdfPrintRunner::Text(slip.files.at(0)).contains(PdfComparable(account)));
    }

    // The coupon, on paper: asked first, then printed with its value in both languages.
    PdfPrintRunner pdf(printed.path());
    messages.clear();
    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_EQ(messages, QStringList{"MSG_CONFIRM_PRINT_COUPON"});
    ASSERT_EQ(pdf.jobs, QStringList{"print asking"});
    const QString text = PdfPrintRunner::Text(pdf.files.at(0));
    const double value = number("SELECT CouponVal FROM KXCoupon WHERE Code = ?", {couponCode});
    EXPECT_TRUE(text.contains(PdfComparable(couponCode))) << text.toStdString();
    EXPECT_TRUE(text.contains(PdfComparable(XMoneyWord(value)))) << text.toStdString();
    EXPECT_TRUE(text.contains(PdfComparable(XMoneyEngWord(value)))) << text.toStdString();
    EXPECT_TRUE(text.contains(PdfComparable(docNo + " / " + billNo))) << text.toStdString();
}

// A user working in English reads the items' English names on the lines of a new note
// and of a saved one; in Thai, the names the company gave them.
TEST_P(CreditNoteRoadTest, TheLinesNameTheItemsInTheUsersLanguage)
{
    const QString billNo = sampleBill();
    ASSERT_FALSE(billNo.isEmpty());
    const QString savedNote = firstValue("SELECT MIN(DocNo) FROM KXCreditNote WHERE IsPos = 1");
    ASSERT_FALSE(savedNote.isEmpty());
    for (const int language : {1, 0}) {
        SCOPED_TRACE(language);
        app->LanguageIndex = language;
        const QString nameColumn = language == 1 ? "Name2" : "Name1";
        auto form = openNoteForm();
        form->SourceKindField()->SetComboData(0, kComboByPosition);
        typeInto(form->SourceNoField(), billNo);
        ASSERT_GE(form->Grid()->GetRecordCount(), 2) << messages.join(" | ").toStdString();
        EXPECT_EQ(form->Grid()->GetData(kRetColItemName, 0),
                  firstValue("SELECT i." + nameColumn + " FROM KXArInvoiceSub s JOIN KXItem i ON i.Code = s.ItemCode"
                             " WHERE s.DocNo = ? AND s.ItemCode = ?", {billNo, form->Note().Lines.at(0).ItemCode}));

        ASSERT_EQ(form->OpenFormRecords("DocNo = ?", {savedNote}), 1);
        ASSERT_TRUE(form->LoadCurrentRecord());
        ASSERT_GE(form->Grid()->GetRecordCount(), 1);
        EXPECT_EQ(form->Grid()->GetData(kRetColItemName, 0),
                  firstValue("SELECT " + nameColumn + " FROM KXItem WHERE Code = ?", {form->Note().Lines.at(0).ItemCode}));
    }
}

TEST_P(CreditNoteRoadTest, WithoutTheStockJobTheNoteIsSavedAndLeftUnposted)
{
    stockJobOn = false;
    const QString billNo = sampleBill();
    ASSERT_FALSE(billNo.isEmpty());
    auto form = openNoteForm();
    fillNote(*form, billNo);
    const QString docNo = form->DocNoField()->GetData();
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(waiter.pauses(), kReturnMarkLooks - 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNote WHERE DocNo = ?", {docNo}), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXTrans WHERE DocNo = ? AND Source = 7", {docNo}), 0);
    // Saved, as the status bar says; the one box tells why it is not posted.
    EXPECT_EQ(statusLine(), "MSG_SAVED_STATUS 34000 " + docNo);
    EXPECT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_FALSE(messages.value(0).isEmpty());
}

// The stock job is off throughout: what a note may take comes from the notes themselves.
TEST_P(CreditNoteRoadTest, ARefusedQuantityKeepsItsAmountAndTheNextNoteIsOfferedOnlyWhatIsLeft)
{
    stockJobOn = false;
    const QString billNo = sampleBill();
    ASSERT_FALSE(billNo.isEmpty());
    auto first = openNoteForm();
    fillNote(*first, billNo);
    // The first line was set to one piece; 0 is taken, a quantity beyond the sale is not,
    // nor one with more decimals than quantities keep (rounding it would take 0.01).
    CKInputListWnd* grid = first->Grid();
    messages.clear();
    ASSERT_TRUE(grid->EditCell(kRetColQty, 0, "0"));
    ASSERT_TRUE(grid->EditCell(kRetColQty, 0, "999"));
    grid->EditCell(kRetColQty, 0, "0.005");
    // The cell itself refuses the third decimal, naming its column and the text.
    ASSERT_EQ(messages.size(), 2) << messages.join(" | ").toStdString();
    EXPECT_EQ(messages[0], "MSG_RETURN_QTY_WRONG");
    EXPECT_TRUE(messages[1].startsWith(grid->ColumnCaption(kRetColQty) + ":")) << messages[1].toStdString();
    EXPECT_TRUE(messages[1].contains("0.005")) << messages[1].toStdString();
    EXPECT_DOUBLE_EQ(first->Note().Lines[0].Qty, 0);
    EXPECT_DOUBLE_EQ(first->Note().Lines[0].Amount, 0);
    const CGoodsReturnLine taken = first->Note().Lines[1];
    const int zeroLine = first->Note().Lines[0].RefLineNumber;
    first->onCommand(kCmdRecSave);
    const QString docNo = first->DocNoField()->GetData();
    ASSERT_EQ(statusLine(), "MSG_SAVED_STATUS 34000 " + docNo) << messages.join(" | ").toStdString();
    // The line set to 0 takes nothing back: it is not stored.
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNoteSub WHERE DocNo = ? AND RefLineNumber = ?", {docNo, zeroLine}),
              0);

    auto second = openNoteForm();
    second->SourceKindField()->SetComboData(0, kComboByPosition);
    // Enter takes the typed bill as Tab does.
    testsupport::TypeInto(second->SourceNoField(), billNo, testsupport::AfterTyping::StayInField);
    QTest::keyClick(second->SourceNoField()->findChild<QLineEdit*>(), Qt::Key_Return);
    ASSERT_FALSE(second->Note().Lines.empty());
    double offered = 0;
    for (const CGoodsReturnLine& line : second->Note().Lines)
        if (line.RefLineNumber == taken.RefLineNumber)
            offered = line.BillQty;
    EXPECT_DOUBLE_EQ(offered, taken.SoldQty - 1) << "the first note took one of " << taken.SoldQty;
}

// A line removed with Ctrl+Delete and the lines left at 0 take nothing back: the note
// stores and prints only the line it takes, and the sale's balance falls by its credit.
TEST_P(CreditNoteRoadTest, ALineRemovedOrLeftAtZeroIsNeitherStoredNorPrinted)
{
    stockJobOn = false;
    const QString billNo = sampleBill();
    ASSERT_FALSE(billNo.isEmpty());
    const double balanceBefore = number("SELECT BILLBALANCE FROM KXArInvoice WHERE DocNo = ?", {billNo});
    auto form = openNoteForm();
    fillNote(*form, billNo);
    CKInputListWnd* grid = form->Grid();
    const int rows = grid->GetRecordCount();
    const CGoodsReturnLine kept = form->Note().Lines[0];
    const double creditBefore = form->Note().SumofDiffAmount;
    const double removedAmount = form->Note().Lines[1].Amount;
    ASSERT_GT(removedAmount, 0);

    grid->Select(kRetColItemCode, 1);
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(grid->GetRecordCount(), rows - 1);
    ASSERT_EQ(form->Note().Lines.size(), size_t(rows - 1));
    // The discount follows the goods: the kept lines are offered their share of it.
    const double discountBefore = form->Note().DiscountAmount;
    EXPECT_DOUBLE_EQ(form->Note().DiscountAmount, OfferedDiscount(form->Note(), CurrentGoodsReturnSettings().AmountPoint));
    EXPECT_LE(form->Note().DiscountAmount, discountBefore);
    EXPECT_NEAR(form->Note().SumofDiffAmount, ReturnedGoodsValue(form->Note(), CurrentGoodsReturnSettings()) -
                                                  form->Note().DiscountAmount,
                1e-9);
    EXPECT_LT(form->Note().SumofDiffAmount, creditBefore);
    EXPECT_EQ(grid->GetData(kRetColItemCode, 0), kept.ItemCode);

    // No bill discount comes off: the credit is the kept line's.
    form->DiscountField()->SetData(0.0);
    form->OnDiscountKillFocus();
    messages.clear();
    form->onCommand(kCmdRecSave);
    const QString docNo = form->DocNoField()->GetData();
    ASSERT_EQ(statusLine(), "MSG_SAVED_STATUS 34000 " + docNo) << messages.join(" | ").toStdString();
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNoteSub WHERE DocNo = ?", {docNo}), 1);
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNoteSub WHERE DocNo = ? AND RefLineNumber = ?",
                     {docNo, kept.RefLineNumber}),
              1);
    EXPECT_EQ(grid->GetRecordCount(), 1) << "the form shows the note as stored";
    const double credit = form->Note().SumofDiffAmount;
    EXPECT_DOUBLE_EQ(credit, kept.Amount);
    EXPECT_NEAR(number("SELECT BILLBALANCE FROM KXArInvoice WHERE DocNo = ?", {billNo}), balanceBefore - credit, 0.005);

    EXPECT_EQ(ReturnPrintDetailCount(docNo), 1);
    CKXTableItem table(kReturnDetailTable, {"NO", "ITEMCODE", "DISCQTY"});
    FillReturnPrintTable(docNo, table, kReturnDetailTable);
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_EQ(table.value(0, "ITEMCODE"), kept.ItemCode);
    EXPECT_EQ(table.value(0, "DISCQTY"), QString::number(1.0, 'f', app->companyConfig.QtyPoint));
}

// A note whose every line is taken out is refused: there is nothing to give back.
TEST_P(CreditNoteRoadTest, ANoteThatTakesNothingBackIsRefused)
{
    stockJobOn = false;
    const QString billNo = sampleBill();
    ASSERT_FALSE(billNo.isEmpty());
    auto form = openNoteForm();
    fillNote(*form, billNo);
    CKInputListWnd* grid = form->Grid();
    for (int row = 0; row < grid->GetRecordCount(); ++row)
        ASSERT_TRUE(grid->EditCell(kRetColQty, row, "0"));
    messages.clear();
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(messages, QStringList{"MSG_CN_NOTHING_TAKEN"});
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNote WHERE DocNo = ?", {form->DocNoField()->GetData()}), 0);
}

// A note refused for the customer's name or address names the field and puts the cursor
// there, whatever field the user was in; nothing is stored.
TEST_P(CreditNoteRoadTest, AMissingNameOrAddressIsNamedWithTheCursorThere)
{
    stockJobOn = false;
    const QString billNo = sampleBill();
    ASSERT_FALSE(billNo.isEmpty());
    auto form = openNoteForm();
    fillNote(*form, billNo);
    const struct {
        const char* name;
        const char* address;
        const char* message;
        QWidget* field;
    } cases[] = {
        {"", "9 Market Road", "MSG_CN_NO_CUSTOMER", form->CustomerNameField()},
        {"Mr. Somchai", "", "MSG_CN_NO_ADDRESS", form->AddressField()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        form->CustomerNameField()->SetData(QString::fromUtf8(c.name));
        form->AddressField()->setPlainText(QString::fromUtf8(c.address));
        form->Grid()->setFocus();
        messages.clear();
        form->onCommand(kCmdRecSave);
        EXPECT_EQ(messages, QStringList{c.message});
        QWidget* focused = form->window()->focusWidget();
        EXPECT_TRUE(focused == c.field || c.field->isAncestorOf(focused));
        EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNote WHERE DocNo = ?", {form->DocNoField()->GetData()}), 0);
    }
}

// A bill of the walk-in customer brings no address, and its name may be the walk-in one: once
// such a bill is chosen the cursor waits in the first field the save would demand, so the
// clerk types it before the lines.
TEST_P(CreditNoteRoadTest, AWalkInBillLeavesTheCursorInTheFieldTheSaveDemands)
{
    const QString billNo = sampleBill();
    ASSERT_FALSE(billNo.isEmpty());
    ASSERT_GE(app->MainDataSource.Execute(
                  "UPDATE KXAr SET BillAddress = '' WHERE Code = (SELECT DefaultCustCode FROM TRmConfig)"),
              1);
    const struct {
        const char* billName;
        bool nameField;  // else the address field
    } cases[] = {
        {"", false},               // the walk-in customer's own name comes, no address
        {"ลูกค้าทั่วไป", true},  // the walk-in name, which the save refuses
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.billName);
        ASSERT_EQ(app->MainDataSource.Execute("UPDATE KXArInvoice SET ArCode = (SELECT DefaultCustCode FROM TRmConfig),"
                                              " ArName = ?, ArAddress = '' WHERE DocNo = ?",
                                              {QString::fromUtf8(c.billName), billNo}),
                  1);
        auto form = openNoteForm();
        form->SourceKindField()->SetComboData(0, kComboByPosition);
        typeInto(form->SourceNoField(), billNo);
        ASSERT_GE(form->Grid()->GetRecordCount(), 2) << messages.join(" | ").toStdString();
        QWidget* field = c.nameField ? static_cast<QWidget*>(form->CustomerNameField()) : form->AddressField();
        QWidget* focused = form->window()->focusWidget();
        EXPECT_TRUE(focused == field || field->isAncestorOf(focused))
            << (focused ? focused->metaObject()->className() : "none");
    }
}

// Everything a discounted bill sold comes back, but without its discount: the notes would
// credit more than the bill came to, so the save is refused naming what is left, and
// stores nothing. With the bill's discount given back the same note is saved and the
// bill's balance comes to nothing.
TEST_P(CreditNoteRoadTest, TheWholeBillBackWithoutItsDiscountIsRefusedAndWithItSaved)
{
    stockJobOn = false;
    const QString billNo = sampleBill(true);
    ASSERT_FALSE(billNo.isEmpty());
    auto form = openNoteForm();
    fillNote(*form, billNo);
    CKInputListWnd* grid = form->Grid();
    for (int row = 0; row < grid->GetRecordCount(); ++row)
        ASSERT_TRUE(grid->EditCell(kRetColQty, row, QString::number(form->Note().Lines[size_t(row)].BillQty)));
    const double openDiscount = form->Note().MaxDiscount;
    ASSERT_GT(openDiscount, 0);
    form->DiscountField()->SetData(0.0);
    form->OnDiscountKillFocus();
    messages.clear();
    form->onCommand(kCmdRecSave);
    ASSERT_EQ(messages.size(), 1) << messages.join(" | ").toStdString();
    EXPECT_TRUE(messages[0].startsWith("MSG_CN_CREDIT_OVER_SALE")) << messages[0].toStdString();
    const QString docNo = form->DocNoField()->GetData();
    EXPECT_EQ(number("SELECT COUNT(*) FROM KXCreditNote WHERE DocNo = ?", {docNo}), 0);

    form->DiscountField()->SetData(openDiscount);
    form->OnDiscountKillFocus();
    messages.clear();
    form->onCommand(kCmdRecSave);
    ASSERT_EQ(statusLine(), "MSG_SAVED_STATUS 34000 " + docNo) << messages.join(" | ").toStdString();
    EXPECT_NEAR(number("SELECT BILLBALANCE FROM KXArInvoice WHERE DocNo = ?", {billNo}), 0, 0.005);
}

INSTANTIATE_SCREEN_TEST(CreditNoteRoadTest);

}  // namespace
