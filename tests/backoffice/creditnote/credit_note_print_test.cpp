// Printing a goods return: the note's detail table and variables (a text line prints its
// description, a cancelled line is counted but not printed, the coupon's value in Thai and
// English words), and the coupon offered after a print but not after a preview.

#include <QDir>

#include "../../pos/pdf_print_runner.h"
#include "backoffice/core/goods_return_print.h"
#include "credit_note_fixture.h"
#include "framework/core/lookup_helpers.h"
#include "framework/forms/dlg_select_form.h"
#include "framework/forms/form_print_host.h"
#include "platform/core/money_words.h"
#include "platform/printform/kx_ob_form.h"
#include "support/company_fixture.h"

namespace {

// Stores a note of its own for each test, then checks its printing from two sides. Two tests call
// the functions that fill the detail table and the variables directly on the stored rows; the
// other two load the note into the form and print from there, with a PdfPrintRunner recording the
// jobs and the files they produce. insertNote has to run first in every test, since both the print
// functions and the form read the note from the database.
class CreditNotePrintTest : public CreditNoteTest {
protected:
    // The runner a test sets holds a reference to that test's local choice and is not tied to the
    // form, so it is cleared here before another test could call it.
    void TearDown() override
    {
        SetSelectFormRunner({});
        CreditNoteTest::TearDown();
    }

    // A note of three lines: an item, a text line and a cancelled line.
    void insertNote(const QString& docNo)
    {
        QString why;
        // A fatal assertion in this helper returns from the helper only; the calling test goes on.
        // The quote in the coupon code would break any statement that pasted it into its SQL text
        // unescaped.
        ASSERT_TRUE(testdb::insertRows(app->MainDataSource, "KXCreditNote",
                                       {{{"DocNo", docNo},
                                         {"DocDate", QDate(2026, 12, 10)},
                                         {"ArCode", firstValue("SELECT MIN(Code) FROM KXAr")},
                                         {"IsPos", 1},
                                         {"CouponCode", "CP'9"},
                                         {"PosDocNo", "B-1"}}},
                                       &why))
            << why.toStdString();
        const QString item = firstValue("SELECT MIN(Code) FROM KXItem");
        // Lines are numbered from 0. The item line is 2 x 12.5 = 25; the text line has "." for its
        // item code and carries its words in MyDescription; the cancelled line comes last.
        ASSERT_TRUE(testdb::insertRows(app->MainDataSource, "KXCreditNoteSub",
                                       {{{"DocNo", docNo},
                                         {"ItemCode", item},
                                         {"DiscQty", 2},
                                         {"Price", 12.5},
                                         {"Amount", 25},
                                         {"LineNumber", 0},
                                         {"IsPos", 1},
                                         {"IsCancel", 0}},
                                        {{"DocNo", docNo},
                                         {"ItemCode", "."},
                                         {"MyDescription", "ค่าส่ง 'ด่วน'"},
                                         {"Amount", 40},
                                         {"LineNumber", 1},
                                         {"IsPos", 1},
                                         {"IsCancel", 0}},
                                        {{"DocNo", docNo},
                                         {"ItemCode", item},
                                         {"DiscQty", 1},
                                         {"Amount", 9},
                                         {"LineNumber", 2},
                                         {"IsPos", 1},
                                         {"IsCancel", 1}}},
                                       &why))
            << why.toStdString();
        // Code matches the note's CouponCode. StartNo and the value 1234.5 are what the tests
        // later look for in the variables and on the printed coupon.
        ASSERT_TRUE(testdb::insertRows(app->MainDataSource, "KXCoupon",
                                       {{{"Code", "CP'9"},
                                         {"Name", "x"},
                                         {"CouponType", "0"},
                                         {"StartNo", "000123"},
                                         {"CouponVal", 1234.5},
                                         {"CouponStatus", 0}}},
                                       &why))
            << why.toStdString();
        // Looked up rather than written out, because the item is whichever has the lowest code in
        // the sample.
        itemName = GetItemName(item);
    }

    QString itemName;
};

TEST_P(CreditNotePrintTest, TheDetailTableCountsEveryLineAndPrintsThoseNotCancelled)
{
    insertNote("CN-P1");
    EXPECT_EQ(ReturnPrintDetailCount("CN-P1"), 3);
    CKXTableItem table("MAIN_DETAIL", {"NO", "ITEMCODE", "ITEMNAME", "DISCQTY", "AMOUNT"});
    // The result is 1 although two rows are filled, so it is not a row count.
    EXPECT_EQ(FillReturnPrintTable("CN-P1", table, "MAIN_DETAIL"), 1);
    ASSERT_EQ(table.rowCount(), 2);
    EXPECT_EQ(table.value(0, "NO"), "1");
    EXPECT_EQ(table.value(0, "ITEMNAME"), itemName);
    // The quantity follows the company's decimals: with QtyPoint at 2, the stored 2 prints as
    // "2.00".
    EXPECT_EQ(table.value(0, "DISCQTY"), QString::number(2.0, 'f', app->companyConfig.QtyPoint));
    // NO counts printed rows from 1, so the line stored as number 1 prints as 2.
    EXPECT_EQ(table.value(1, "NO"), "2");
    EXPECT_EQ(table.value(1, "ITEMCODE"), "");
    EXPECT_EQ(table.value(1, "ITEMNAME"), "ค่าส่ง 'ด่วน'");
    // Another table of the layout is not the note's to fill.
    CKXTableItem other("GL_DETAIL", {"ITEMCODE"});
    FillReturnPrintTable("CN-P1", other, "GL_DETAIL");
    EXPECT_EQ(other.rowCount(), 0);
}

TEST_P(CreditNotePrintTest, TheCouponSpellsItsValueInThaiAndEnglish)
{
    insertNote("CN-P2");
    CZRowset coupon(&app->MainDataSource);
    ASSERT_TRUE(coupon.Open("SELECT * FROM KXCoupon WHERE Code = ?", {"CP'9"}));
    const CReturnPrintRefs refs{ReturnPosRefNo("CN-P2", "B-1"), "B-1", QString()};
    // Each string goes in as a variable's name and comes back as its value. This one is in lower
    // case with a trailing space, so the match must ignore both.
    QString thai = "coupon_amountword_th ";
    QString english = "COUPON_AMOUNTWORD_EN";
    QString ref = "POS_REFNO";
    ASSERT_TRUE(GetReturnFormVariable(coupon, refs, thai));
    ASSERT_TRUE(GetReturnFormVariable(coupon, refs, english));
    ASSERT_TRUE(GetReturnFormVariable(coupon, refs, ref));
    EXPECT_EQ(thai, "หนึ่งพันสองร้อยสามสิบสี่บาทห้าสิบสตางค์");
    EXPECT_EQ(english, "One Thousand Two Hundred Thirty Four Baht and Fifty Satang Only");
    EXPECT_EQ(ref, "CN-P2 / B-1");
}

TEST_P(CreditNotePrintTest, APrintOffersTheCouponAndAPreviewDoesNot)
{
    insertNote("CN-P3");
    auto form = openNoteForm();
    ASSERT_EQ(form->OpenFormRecords("DocNo = ?", {"CN-P3"}), 1);
    ASSERT_TRUE(form->LoadCurrentRecord());
    PdfPrintRunner pdf(printed.path());
    int choice = kPrintChoicePreview;
    // Takes choice by reference, so changing the variable later turns the same runner from preview
    // to print.
    SetSelectFormRunner([&choice](CDlgSelectForm& dialog) {
        dialog.Data.document = true;
        dialog.Data.chosenForm = "CREDITNOTE_A4.kfm";
        return choice;
    });

    messages.clear();
    form->onCommand(kCmdPrint);
    EXPECT_EQ(pdf.jobs, QStringList{"preview"}) << messages.join(" | ").toStdString();
    EXPECT_FALSE(messages.contains("MSG_CONFIRM_PRINT_COUPON"));
    ASSERT_EQ(pdf.files.size(), 1);
    const QString note = PdfPrintRunner::Text(pdf.files.at(0));
    EXPECT_TRUE(note.contains(PdfComparable("ค่าส่ง 'ด่วน'"))) << note.toStdString();
    EXPECT_TRUE(note.contains("CN-P3"));

    choice = kPrintChoicePrint;
    form->onCommand(kCmdPrint);
    // The messages were not cleared since the preview, but the question was absent then, so it
    // comes from this print.
    EXPECT_TRUE(messages.contains("MSG_CONFIRM_PRINT_COUPON")) << messages.join(" | ").toStdString();
    // Jobs accumulate over both commands: the preview, the note, then the coupon. That makes file
    // 2 the coupon.
    ASSERT_EQ(pdf.jobs, (QStringList{"preview", "print asking", "print asking"}));
    const QString coupon = PdfPrintRunner::Text(pdf.files.at(2));
    EXPECT_TRUE(coupon.contains(PdfComparable("000123"))) << coupon.toStdString();
    EXPECT_TRUE(coupon.contains(PdfComparable(XMoneyWord(1234.5)))) << coupon.toStdString();
}

TEST_P(CreditNotePrintTest, NoCouponNoQuestionAndAMissingLayoutIsSaid)
{
    insertNote("CN-P4");
    auto form = openNoteForm();
    ASSERT_EQ(form->OpenFormRecords("DocNo = ?", {"CN-P4"}), 1);
    ASSERT_TRUE(form->LoadCurrentRecord());
    PdfPrintRunner pdf(printed.path());
    // Removed after SetUp has installed the layouts; the assertion proves the file was there to
    // remove.
    ASSERT_TRUE(QFile::remove(QDir(app->GetFormFolder()).filePath(QString::fromUtf8(kReturnCouponLayout))));
    messages.clear();
    form->PrintReturnCoupon();
    // The order matters: the question comes first, and the layout is found missing only after it.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0), "MSG_CONFIRM_PRINT_COUPON");
    EXPECT_TRUE(messages.at(1).startsWith("CANNOT_LOADFORM_SLIP"));
    EXPECT_TRUE(pdf.jobs.isEmpty());

    ASSERT_GE(app->MainDataSource.Execute("UPDATE KXCreditNote SET CouponCode = NULL WHERE DocNo = 'CN-P4'"), 1);
    // Loaded again so that the form takes up the cleared coupon code. The layout is still missing,
    // so silence here shows that a note without a coupon stops before both the question and the
    // layout.
    ASSERT_TRUE(form->LoadCurrentRecord());
    messages.clear();
    form->PrintReturnCoupon();
    EXPECT_TRUE(messages.isEmpty());
}

// TEST_P bodies run only once their suite is instantiated.
INSTANTIATE_SCREEN_TEST(CreditNotePrintTest);

}  // namespace
