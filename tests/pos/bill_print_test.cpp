// A stored sale bill on a printed form: its lines in the layout's detail table, the
// variables the bill answers itself, the whole bill printed to a PDF through the shipped
// full-page layout, and the document the till prints when a sale is stored.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/dlg_select_form.h"
#include "framework/forms/form_print_host.h"
#include "pdf_print_runner.h"
#include "platform/core/money_words.h"
#include "platform/core/xhelpers.h"
#include "platform/printform/kx_ob_form.h"
#include "platform/printform/shipped_layouts.h"
#include "platform/tool/registry.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/bill_print_variables.h"
#include "pos/screens/dlg_pos_cash.h"
#include "screen_fixture.h"
#include "support/company_fixture.h"

namespace {

class BillPrintTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        if (IsSkipped())
            return;
        App().UserOptionFlags[6] = 1;  // the cashier may print documents
        ASSERT_TRUE(InstallShippedLayouts(App().GetFormFolder()));
    }
    void TearDown() override
    {
        SetSelectFormRunner({});
        ScreenTest::TearDown();
    }

    // A bill of the sample company written straight into its tables: a line of P01001,
    // a text line and a cancelled line.
    void insertBill(const QString& docNo, int posStatus)
    {
        QString why;
        ASSERT_TRUE(testdb::insertRows(App().MainDataSource, "KXArInvoice",
                                       {{{"DocNo", docNo},
                                         {"DocDate", QDate(2026, 12, 10)},
                                         {"PosStatus", posStatus},
                                         {"ArCode", "C0001"},
                                         {"ArName", "ร้านทองดี"},
                                         {"ArAddress", "9 ถนนราชดำเนิน"},
                                         {"SaleCode", "K01"},
                                         {"SumOfItemAmount", 1250.5}}},
                                       &why))
            << why.toStdString();
        const auto line = [&](int number, const char* item, const char* unit, const char* text, int cancelled) {
            return QVariantMap{{"DocNo", docNo},
                               {"DocDate", QDate(2026, 12, 10)},
                               {"LineNumber", number},
                               {"ItemCode", item},
                               {"UnitCode", unit},
                               {"MyDescription", text},
                               {"Qty", 2},
                               {"Price", 12.5},
                               {"Amount", 25},
                               {"IsCancel", cancelled}};
        };
        ASSERT_TRUE(testdb::insertRows(
            App().MainDataSource, "KXArInvoiceSub",
            {line(1, "P01001", "BTL", "", 0), line(2, ".", "", "ขอบคุณที่ใช้บริการ", 0), line(3, "P01002", "BTL", "", 1)},
            &why))
            << why.toStdString();
    }

    // Pays the open bill in cash through the cash dialog and stores it; its number.
    QString payAndStore()
    {
        answerDialog = [](QDialog& dialog) {
            if (auto* cash = dynamic_cast<CDlgPosCash*>(&dialog))
                cash->m_Entry.cash = cash->m_Entry.amountDue;
            return int(QDialog::Accepted);
        };
        const QString billNo = screen->BillNoEdit()->GetData();
        type("04");
        answerDialog = {};
        return billNo;
    }

    QTemporaryDir printed;
};

TEST_P(BillPrintTest, DetailTableTakesTheLinesThatPrint)
{
    insertBill("PB001", 1);
    const CCompanyConfig& company = App().companyConfig;
    EXPECT_EQ(BillPrintDetailCount("PB001"), 2);  // the cancelled line does not count

    CKXTableItem table("MAIN_DETAIL", {"QTY", "PRICE", "AMOUNT", "ITEMCODE", "ITEMNAME"});
    EXPECT_EQ(FillBillPrintTable("PB001", table, "MAIN_DETAIL"), 1);
    ASSERT_EQ(table.rowCount(), 2);
    struct Case {
        int row;
        const char* variable;
        QString value;
    };
    const Case cases[] = {
        {0, "QTY", QString::number(2.0, 'f', company.QtyPoint)},
        {0, "PRICE", QString::number(12.5, 'f', company.PricePoint)},
        {0, "AMOUNT", QString::number(25.0, 'f', company.AmountPoint)},
        {0, "ITEMCODE", "P01001"},
        {0, "ITEMNAME", "น้ำดื่มธาราใส 600 มล."},
        {0, "UNITNAME", "ขวด"},
        {0, "NO", "1"},
        {1, "ITEMCODE", ""},  // a text line prints its text as the item's name
        {1, "ITEMNAME", "ขอบคุณที่ใช้บริการ"},
        {1, "NO", "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table.value(c.row, c.variable), c.value) << c.row << " " << c.variable;

    CKXTableItem otherCase("main_detail", {"QTY"});
    FillBillPrintTable("PB001", otherCase, "main_detail");
    EXPECT_EQ(otherCase.rowCount(), 0);
}

TEST_P(BillPrintTest, BillVariablesFollowTheKindOfBill)
{
    insertBill("PB001", 1);  // a till bill: the customer from the customer table
    insertBill("PB003", 3);  // a full tax invoice: the name and address typed for it
    struct Case {
        const char* bill;
        const char* name;
        QString value;
    };
    const Case cases[] = {
        {"PB001", "customer_name", "นายประเสริฐ มั่นคง"},
        {"PB003", "CUSTOMER_NAME", "ร้านทองดี"},
        {"PB001", "CUSTOMER_ADDRESS", "11/2 หมู่ 2 ตำบลห้วยจรเข้\r\nอำเภอเมือง จังหวัดนครปฐม 73000"},
        {"PB003", "CUSTOMER_ADDRESS", "9 ถนนราชดำเนิน"},
        {"PB003", "CUSTOMER_TEL", "081-037-7919"},
        {"PB001", "SUMOFITEMAMOUNT_WORD", "หนึ่งพันสองร้อยห้าสิบบาทห้าสิบสตางค์"},
        {"PB001", "SUMOFITEMAMOUNT_ENWORD", "One Thousand Two Hundred Fifty Baht and Fifty Satang Only"},
        {"PB001", "KXSALENAME", "นายธนากร ใจดี"},
        {"PB001", " docno ", "PB001"},  // any other name: the bill's column
    };
    for (const Case& c : cases) {
        CZRowset bill(&App().MainDataSource);
        ASSERT_TRUE(bill.Open("SELECT * FROM KXArInvoice WHERE DocNo = ?", {QString::fromLatin1(c.bill)}));
        QString name = QString::fromUtf8(c.name);
        EXPECT_TRUE(GetBillFormVariable(bill, name));
        EXPECT_EQ(name, c.value) << c.bill << " " << c.name;
    }
}

// The whole road of a printed bill: 25 lines sold, the bill found again, Print, the full
// A4 form chosen in the Select Form dialog, and the PDF holds what the customer must read.
TEST_P(BillPrintTest, AStoredBillPrintsToPdfThroughTheFullPageForm)
{
    PdfPrintRunner pdf(printed.path());
    open();
    double total = 0;
    QStringList names;
    for (int n = 1; n <= 25; ++n) {
        type(QStringLiteral("P010%1").arg(n, 2, 10, QLatin1Char('0')));
        names << bill().line(n - 1).Name;
    }
    ASSERT_EQ(bill().count(), 25) << status().toStdString();
    total = bill().totals().Grand;
    const QString billNo = payAndStore();
    ASSERT_TRUE(pdf.files.isEmpty());  // this till prints no document when it stores a sale

    ASSERT_EQ(screen->OpenFormRecords("DocNo = ?", {billNo}), 1);
    ASSERT_TRUE(screen->LoadCurrentRecord());
    QStringList offered;
    SetSelectFormRunner([&offered](CDlgSelectForm& dialog) {
        offered = dialog.Data.forms;
        dialog.Data.document = true;
        dialog.Data.chosenForm = "POSFULL_A4.kfm";
        return int(kPrintChoicePrint);
    });
    screen->onCommand(kCmdPrint);
    EXPECT_EQ(offered, (QStringList{"POSABB_A5.kfm", "POSFULL_A4.kfm"}));
    ASSERT_EQ(pdf.jobs, QStringList{"print asking"}) << messages.join(" | ").toStdString();

    CKXObForm layout;
    ASSERT_TRUE(layout.GetFileData(QDir(App().GetFormFolder()).filePath("POSFULL_A4.kfm")));
    ASSERT_GT(layout.GetItemPerPage(), 0);
    const int pages = (25 + layout.GetItemPerPage() - 1) / layout.GetItemPerPage();
    EXPECT_EQ(PdfPrintRunner::PageCount(pdf.files.at(0)), pages);
    const QString text = PdfPrintRunner::Text(pdf.files.at(0));
    EXPECT_TRUE(text.contains(billNo)) << text.toStdString();
    for (const QString& name : {names.first(), names.last()})
        EXPECT_TRUE(text.contains(PdfComparable(name))) << name.toStdString();
    EXPECT_TRUE(text.contains(XMoneyFormat(total, "-", "", App().companyConfig.AmountPoint))) << total;
    // The form spells out what the customer owes: the bill's net amount, which a sale
    // stores as its NetDebtAmount.
    CZRowset stored(&App().MainDataSource);
    ASSERT_TRUE(stored.Open("SELECT NetDebtAmount FROM KXArInvoice WHERE DocNo = ?", {billNo}));
    const double net = stored.GetFieldValueDouble(1, App().companyConfig.AmountPoint);
    EXPECT_DOUBLE_EQ(net, total);
    EXPECT_TRUE(text.contains(XMoneyFormat(net, "-", "", App().companyConfig.AmountPoint))) << net;
    const QString words = XMoneyWord(net);
    EXPECT_TRUE(text.contains(PdfComparable(words))) << words.toStdString() << "\n" << text.toStdString();
}

// A till that prints its document with every sale: the stored bill goes straight to the
// printer, no dialog, once the sale is stored.
TEST_P(BillPrintTest, ATillOfDocumentsPrintsTheBillItStores)
{
    PdfPrintRunner pdf(printed.path());
    ASSERT_TRUE(XSetRegistryKey("SlipType", kRegSettingsKey, "2"));
    ASSERT_TRUE(App().posConfig.Load(App().MainDataSource));
    open();
    type("P01001");
    const QString billNo = payAndStore();
    ASSERT_NE(screen->BillNoEdit()->GetData(), billNo) << messages.join(" | ").toStdString();
    ASSERT_EQ(pdf.jobs, QStringList{"print direct"}) << messages.join(" | ").toStdString();
    ASSERT_TRUE(QFile::exists(pdf.files.at(0)));
    EXPECT_TRUE(PdfPrintRunner::Text(pdf.files.at(0)).contains(billNo));
}

INSTANTIATE_SCREEN_TEST(BillPrintTest);

}  // namespace
