// Saved bills on the sale screen: a sale stored by "07" comes back through Find with its
// lines in order and their marks, its card and coupon payments, the way it was paid after
// the grand total's caption and its status; a bill that is only shown refuses the till's
// commands. And the road of a full tax invoice on a TaxInvType 1 till: refused without the
// customer's name, stored with it, then found again.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "framework/core/app_context.h"
#include "framework/core/command_ids.h"
#include "framework/forms/color_label.h"
#include "platform/core/xhelpers.h"
#include "platform/tool/registry.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"
#include "pos/screens/dlg_bill_customer.h"
#include "screen_fixture.h"

namespace {

int listColumn(const CExZList& list, const char* caption)
{
    for (int column = 0; !list.ColumnCaption(column).isEmpty(); ++column)
        if (list.ColumnCaption(column).compare(QLatin1String(caption), Qt::CaseInsensitive) == 0)
            return column;
    return -1;
}

// The chooser of the saved-bill list: the row of the bill number; the net amount that row
// shows goes to shownNet.
CExZList::Chooser chooseBill(const QString& docNo, QString* shownNet)
{
    return [docNo, shownNet](const CExZList& list) {
        const int number = listColumn(list, "DocNo");
        for (int row = 0; row < list.RowCount(); ++row)
            if (list.CellText(row, number) == docNo) {
                *shownNet = list.CellText(row, listColumn(list, "NetDebtAmount"));
                return row;
            }
        return -1;
    };
}

int storedBills(const QString& docNo)
{
    CZRowset rows(&App().MainDataSource);
    EXPECT_TRUE(rows.Open("SELECT COUNT(*) FROM KXArInvoice WHERE DocNo = ?", {docNo}));
    return rows.GetFieldValueInt(1);
}

class SavedBillTest : public ScreenTest {
protected:
    // Cash for the rest of the bill after the cards and coupons.
    void payAll(double cardBase, double charge, double coupons)
    {
        const double total = bill().totals().Grand;
        CPosPaymentState& payment = screen->Session().Payment();
        payment.m_CardAmount = cardBase + charge;
        payment.m_CardBaseAmount = cardBase;
        payment.m_ChargeAmount = charge;
        payment.m_IncludeCharge = 1;
        payment.m_CouponAmount = coupons;
        payment.m_CashAmount = total + charge - cardBase - coupons;
        payment.m_ItemsAmount = total;
        payment.m_AfterDiscount = total;
        payment.m_AmountDue = total + charge;
        payment.m_ReceivedAmount = payment.m_CashAmount + payment.m_CardAmount + coupons;
    }

    // Finds the bill through the record toolbar.
    void find(const QString& docNo)
    {
        screen->onCommand(kCmdRecNew);
        chooseRow = chooseBill(docNo, &shownNet);
        screen->onCommand(kCmdRecFind);
        chooseRow = {};
    }

    QString shownNet;  // the net amount of the bill found, as the list showed it

    QString totalCaption() const { return screen->Control(kPosTotalCaption)->property("text").toString(); }
};

TEST_P(SavedBillTest, SaveThenFindShowsTheBillAsItWasStored)
{
    open();
    type("p01001");
    type("3*p01002");
    type("2*p02019");
    ASSERT_EQ(bill().count(), 3) << status().toStdString();
    // The middle line became a promotion line (as the promotion steps mark one).
    CPosBillLine promoted = bill().line(1);
    promoted.Mark = "P";
    promoted.P = "1";
    screen->Session().Sale().bill().SetLine(1, promoted);
    screen->Session().Sale().bill().PromotionsApplied = true;
    const QList<CPosBillLine> entered = bill().lines();
    CPosPaymentState& payment = screen->Session().Payment();
    payment.m_Cards = {CCardPayment("CR", "", 4, "4111222233334444", "A123", 20, 24, "BK1", "BR01", "15/12/2569"),
                       CCardPayment("DB", "", 2, "5500111122223333", "B456", 10, 12, "BK1", "BR01", "16/12/2569")};
    payment.m_Coupons = {CCouponPayment("1", "GC50", "00020", "00020", "002", 1, 0, 5, 0),
                         CCouponPayment("1", "GC100", "00030", "00031", "001", 2, 0, 6, 1),
                         CCouponPayment("1", "GC50", "00040", "00040", "003", 1, 0, 7, 2)};
    payment.m_CardType = "DB";
    payment.m_CardNo = "5500111122223333";
    payAll(30, 6, 18);
    const QString saved = screen->BillNoEdit()->GetData();
    type("07");
    ASSERT_EQ(storedBills(saved), 1) << messages.join(" | ").toStdString();
    ASSERT_NE(screen->BillNoEdit()->GetData(), saved);

    // A company whose quantities have four decimals reads every number with four.
    App().DecimalCount = 4;
    ZOleDb_SetDecimal(App().MainDataSource, 4);
    find(saved);

    EXPECT_EQ(screen->BillNoEdit()->GetData(), saved);
    EXPECT_FALSE(screen->Session().IsBillOpen());
    ASSERT_EQ(bill().count(), 3);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(bill().line(row).ItemCode, entered.at(row).ItemCode) << row;
        EXPECT_DOUBLE_EQ(bill().line(row).Quantity.Value(), entered.at(row).Quantity.Value()) << row;
        EXPECT_DOUBLE_EQ(bill().line(row).Total.Value(), entered.at(row).Total.Value()) << row;
        EXPECT_EQ(bill().line(row).Mark, row == 1 ? "P" : "") << row;
        EXPECT_EQ(bill().line(row).TaxKind, entered.at(row).TaxKind) << row;
        EXPECT_EQ(bill().line(row).Name, entered.at(row).Name) << row;
    }
    expectGridShowsBill();
    EXPECT_DOUBLE_EQ(bill().totals().Grand,
                     entered.at(0).Total.Value() + entered.at(1).Total.Value() + entered.at(2).Total.Value());

    const CPosPaymentState& shown = screen->Session().Payment();
    ASSERT_EQ(shown.m_Cards.size(), 2);
    EXPECT_EQ(shown.m_Cards.at(0).m_CardNo, "4111222233334444");
    EXPECT_DOUBLE_EQ(shown.m_Cards.at(0).m_AmountWithCharge, 24);
    EXPECT_DOUBLE_EQ(shown.m_Cards.at(0).m_ChargeAmount, 4);
    EXPECT_DOUBLE_EQ(shown.m_Cards.at(0).m_BaseAmount, 20);
    EXPECT_EQ(shown.m_Cards.at(1).m_CardType, "DB");
    EXPECT_DOUBLE_EQ(shown.m_Cards.at(1).m_BaseAmount, 10);
    EXPECT_EQ(shown.m_Cards.at(1).m_DueDate, "16/12/2569");
    ASSERT_EQ(shown.m_Coupons.size(), 3);
    const double values[] = {5, 6, 7};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(shown.m_Coupons.at(row).m_RowOrder, -1) << row;
        EXPECT_DOUBLE_EQ(shown.m_Coupons.at(row).m_Value, values[row]) << row;
    }
    EXPECT_EQ(shown.m_Coupons.at(1).m_ToCouponNo, "00031");
    EXPECT_EQ(shown.m_Coupons.at(1).m_Count, 2);

    EXPECT_EQ(totalCaption(), "SUMOFAMOUNT(PAY_CASH)");
    ASSERT_TRUE(screen->statusLabel());
    EXPECT_EQ(screen->statusLabel()->text(), "N");

    // The list showed the amounts with the company's amount decimals, and the data source
    // writes with the program's decimals again.
    EXPECT_EQ(shownNet, QString::number(bill().totals().Grand, 'f', App().companyConfig.AmountPoint));
    EXPECT_EQ(App().companyConfig.AmountPoint, 2);
    EXPECT_EQ(App().MainDataSource.decimals(), 4);
}

// How the bill was paid and its status are read from its header as it stands now.
TEST_P(SavedBillTest, PaymentNoteAndStatusFollowTheStoredHeader)
{
    open();
    type("p01001");
    screen->Session().Sale().bill().PromotionsApplied = true;
    payAll(0, 0, 0);
    const QString saved = screen->BillNoEdit()->GetData();
    type("07");
    ASSERT_EQ(storedBills(saved), 1) << messages.join(" | ").toStdString();

    struct Case {
        QVariant cash;
        int confirmed;
        int cancelled;
        const char* caption;
        const char* badge;
    };
    const Case cases[] = {
        {12.5, 0, 0, "SUMOFAMOUNT(PAY_CASH)", "N"},
        {QVariant(QMetaType(QMetaType::Double)), 1, 0, "SUMOFAMOUNT(CREDITCARD)", "CF"},
        {0.0, 1, 1, "SUMOFAMOUNT(CREDITCARD)", "CC"},
        {-3.0, 0, 1, "SUMOFAMOUNT(PAY_CASH)", "CC"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(App().MainDataSource.Execute(
                      "UPDATE KXArInvoice SET SumCashAmount = ?, IsConfirm = ?, IsCancel = ? WHERE DocNo = ?",
                      {c.cash, c.confirmed, c.cancelled, saved}),
                  1);
        find(saved);
        EXPECT_EQ(screen->BillNoEdit()->GetData(), saved);
        EXPECT_EQ(totalCaption(), c.caption) << c.badge;
        EXPECT_EQ(screen->statusLabel()->text(), c.badge) << c.caption;
    }
}

// A bill that is only shown is not entered again: typed commands, "07", F11 and the
// payment buttons are refused; Prev and Next still step through the saved bills, and New
// starts a bill again.
TEST_P(SavedBillTest, ShownBillRefusesCommandsUntilANewBillStarts)
{
    open();
    type("p01001");
    screen->Session().Sale().bill().PromotionsApplied = true;
    payAll(0, 0, 0);
    const QString saved = screen->BillNoEdit()->GetData();
    type("07");
    ASSERT_EQ(storedBills(saved), 1);
    find(saved);
    ASSERT_EQ(bill().count(), 1);

    const auto refused = [&](const std::function<void()>& act, const char* what) {
        messages.clear();
        act();
        EXPECT_EQ(messages, QStringList{"MESS_COMMANDNOT_ACTIVE"}) << what;
        EXPECT_EQ(bill().count(), 1) << what;
        EXPECT_EQ(storedBills(saved), 1) << what;
    };
    refused([&] { type("07"); }, "07");
    refused([&] { type("p01002"); }, "item");
    refused([&] { type("030"); }, "030");
    refused([&] { key(Qt::Key_F11); }, "F11");
    refused([&] { key(Qt::Key_F9); }, "F9");
    refused([&] { screen->Session().PaymentButton(&CTillOperations::PayCash); }, "cash button");
    refused([&] { screen->Session().RunOperation(&CTillOperations::OpenBillCustomer); }, "bill customer button");
    EXPECT_TRUE(dialogs.filter("CDlgBillCustomer").isEmpty());
    EXPECT_EQ(screen->BillNoEdit()->GetData(), saved);

    // A quantity typed into the grid of a shown bill goes back to the stored one.
    const QString quantity = screen->Grid()->GetData(CPosBillLine::ColQuantity, 0);
    screen->Grid()->SetData("9", CPosBillLine::ColQuantity, 0);
    screen->OnGridNotify(kGridEditEnded, CPosBillLine::ColQuantity, 0);
    EXPECT_EQ(screen->Grid()->GetData(CPosBillLine::ColQuantity, 0), quantity);
    EXPECT_DOUBLE_EQ(bill().line(0).Quantity.Value(), 1.0);

    // Prev is not taken for a bill being entered: it moves on to an earlier saved bill.
    beeps = 0;
    screen->onCommand(kCmdRecPrev);
    EXPECT_NE(screen->BillNoEdit()->GetData(), saved);
    EXPECT_FALSE(screen->Session().IsBillOpen());

    screen->onCommand(kCmdRecNew);
    EXPECT_TRUE(screen->Session().IsBillOpen());
    EXPECT_TRUE(bill().isEmpty());
    EXPECT_EQ(totalCaption(), "SUMOFAMOUNT");
}

// The road of a full tax invoice: TaxInvType 1 refuses the walk-in customer's sale
// without a name; the name and address typed in the bill-customer dialog (Thai, with an
// apostrophe) are stored on the invoice; Find shows the saved bill.
TEST_P(SavedBillTest, FullTaxInvoiceSaleNamesTheCustomerAndIsFoundAgain)
{
    ASSERT_TRUE(XSetRegistryKey("TaxInvType", kRegSettingsKey, "1"));
    open();
    ASSERT_EQ(App().posConfig.TaxInvType, 1);
    type("2*p01002");
    ASSERT_EQ(bill().count(), 1);
    screen->Session().Sale().bill().PromotionsApplied = true;
    payAll(0, 0, 0);
    const QString number = screen->BillNoEdit()->GetData();

    type("07");
    EXPECT_TRUE(messages.contains("MESS_TAXINVOICE_NOT_ARNAME")) << messages.join(" | ").toStdString();
    EXPECT_EQ(storedBills(number), 0);
    ASSERT_EQ(bill().count(), 1);

    // Blanks typed as the name are no name.
    answerDialog = [](QDialog& dialog) {
        auto* customer = dynamic_cast<CDlgBillCustomer*>(&dialog);
        if (!customer)
            return int(QDialog::Rejected);
        QTest::keyClicks(customer->nameField(), "   ");
        customer->OnOkButton();
        return customer->result();
    };
    type("030");
    payAll(0, 0, 0);
    messages.clear();
    type("07");
    EXPECT_TRUE(messages.contains("MESS_TAXINVOICE_NOT_ARNAME")) << messages.join(" | ").toStdString();
    EXPECT_EQ(storedBills(number), 0);

    const QString name = QStringLiteral("ห้างหุ้นส่วน ดี'ดี การค้า");
    answerDialog = [&](QDialog& dialog) {
        auto* customer = dynamic_cast<CDlgBillCustomer*>(&dialog);
        if (!customer)
            return int(QDialog::Rejected);
        customer->nameField()->setText(name);
        customer->nameField()->setModified(true);  // as typed
        customer->addressField()->setPlainText(QStringLiteral("99 ถนนสุขุมวิท\nกรุงเทพฯ 10110"));
        QTest::keyClick(customer, Qt::Key_F11);
        return customer->result();
    };
    type("030");
    answerDialog = {};
    payAll(0, 0, 0);
    messages.clear();
    type("07");
    ASSERT_EQ(storedBills(number), 1) << messages.join(" | ").toStdString();
    CZRowset stored(&App().MainDataSource);
    ASSERT_TRUE(stored.Open("SELECT ArName, ArAddress, ArCode, PosStatus FROM KXArInvoice WHERE DocNo = ?", {number}));
    EXPECT_EQ(stored.GetFieldValue(1), name);
    EXPECT_EQ(stored.GetFieldValue(2), QStringLiteral("99 ถนนสุขุมวิท\r\nกรุงเทพฯ 10110"));
    EXPECT_EQ(stored.GetFieldValue(3), "CASH");
    EXPECT_EQ(stored.GetFieldValueInt(4), 3);
    EXPECT_TRUE(bill().BillCustomerName.isEmpty());  // the next bill starts without it

    find(number);
    EXPECT_EQ(screen->BillNoEdit()->GetData(), number);
    ASSERT_EQ(bill().count(), 1);
    EXPECT_EQ(bill().line(0).ItemCode.toUpper(), "P01002");
    EXPECT_FALSE(screen->Session().IsBillOpen());
}

INSTANTIATE_SCREEN_TEST(SavedBillTest);

}  // namespace
