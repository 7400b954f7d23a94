// The cashier-shift record form: an open shift's totals are worked out by the close's own
// rule, so what the form shows before the close is what the close then stores; the form
// never writes.

#include <map>
#include <string>

#include "back_office_fixture.h"
#include "backoffice/screens/trans_frm_close_work.h"
#include "pos/core/close_shift.h"

namespace {

using ShiftRecordFormTest = BackOfficeTest;

// Every field of the form as it shows, by caption key.
std::map<std::string, std::string> shownFields(const CTransFrmCloseWork& form)
{
    std::map<std::string, std::string> shown;
    for (const char* key : {"SALE_COUNT", "RECEIPT_CASH", "CHANGE_AMOUNT", "CASH_IN_POS_AMOUNT", "CREDIT_AMOUNT",
                            "CHQIN_AMOUNT", "DISCOUNT_AMOUNT", "NETAMOUNT_NET", "SUM_ITEM_AMOUNT", "TAX_AMOUNT",
                            "SUM_ITEM_EXCEPT_TAX_AMOUNT", "SUM_ITEM_ZERO_TAX_AMOUNT", "ITEM_QTY", "BEGIN_TAXINV",
                            "END_TAXINV", "DIS_COUNT", "CASHPAY_COUNT", "OTHERPAY_COUNT", "BEGIN_CHANGE"})
        shown[key] = form.Field(key)->GetData().toStdString();
    return shown;
}

TEST_P(ShiftRecordFormTest, AnOpenShiftShowsWhatItsCloseThenStores)
{
    ASSERT_GE(app->MainDataSource.Execute("UPDATE TRMCashierShift SET BeginAmount = 500 WHERE DocNo = 'W0001'"), 1);
    // Four bills of the shift: cash with change (300 received, stored as the till does: the
    // 280 kept), a full tax invoice till's bill with a discount, a card bill, a voided one;
    // and one of another shift.
    const struct {
        const char* docNo;
        int posStatus;
        int isCancel;
        double cash, change, card, discount, net, qty;
        const char* workNo;
    } bills[] = {
        {"B01", 1, 0, 280, 20, 0, 0, 280, 2, "W0001"}, {"B02", 3, 0, 100, 0, 0, 10, 100, 1, "W0001"},
        {"B03", 1, 0, 0, 0, 250, 0, 250, 3, "W0001"},  {"B04", 1, 1, 90, 0, 0, 0, 90, 1, "W0001"},
        {"B05", 1, 0, 999, 0, 0, 0, 999, 9, "W0002"},
    };
    for (const auto& b : bills) {
        const QVariantMap keys{{"DocNo", b.docNo},     {"DocDate", QDate(2026, 12, 10)},
                               {"CashierCode", "K01"}, {"ShiftCode", "01"},
                               {"MachineNo", "T1"},    {"PosStatus", b.posStatus}};
        QVariantMap header = keys;
        header.insert(QVariantMap{{"IsCancel", b.isCancel},
                                  {"WorkNo", b.workNo},
                                  {"SumCashAmount", b.cash},
                                  {"ChangeAmount", b.change},
                                  {"SumCreditAmount", b.card},
                                  {"SumChqAmount", 0},
                                  {"SumBankAmount", 0},
                                  {"CoupongAmount", 0},
                                  {"HomeAmount", b.net},
                                  {"TaxAmount", 0},
                                  {"SumOfItemAmount", b.net},
                                  {"DiscountAmount", b.discount}});
        QVariantMap line = keys;
        line.insert(QVariantMap{{"LineNumber", 0}, {"ItemCode", "P01001"}, {"Qty", b.qty}});
        QString why;
        ASSERT_TRUE(testdb::insertRows(app->MainDataSource, "KXArInvoice", {header}, &why)) << why.toStdString();
        ASSERT_TRUE(testdb::insertRows(app->MainDataSource, "KXArInvoiceSub", {line}, &why)) << why.toStdString();
    }

    auto form = openForm<CTransFrmCloseWork>();
    ASSERT_EQ(form->OpenFormRecords("DocNo = ?", {"W0001"}), 1);
    ASSERT_TRUE(form->LoadCurrentRecord());
    EXPECT_EQ(form->Field("SHIFT_STATUS")->GetData(), "SHIFT_OPEN");
    const auto beforeClose = shownFields(*form);
    EXPECT_EQ(beforeClose.at("SALE_COUNT"), "3");
    EXPECT_EQ(beforeClose.at("BEGIN_TAXINV"), "B01");
    EXPECT_EQ(beforeClose.at("END_TAXINV"), "B04");  // a voided bill keeps its number in the range
    EXPECT_EQ(beforeClose.at("CASH_IN_POS_AMOUNT"), "880.00");
    EXPECT_EQ(beforeClose.at("DIS_COUNT"), "1");
    EXPECT_EQ(beforeClose.at("CASHPAY_COUNT"), "2");
    EXPECT_EQ(beforeClose.at("OTHERPAY_COUNT"), "1");

    // The form offers no way to change the record.
    for (const int command : {kCmdRecNew, kCmdRecSave, kCmdRecDelete})
        EXPECT_FALSE(form->IsCommandEnabled(command)) << command;
    form->onCommand(kCmdRecSave);
    EXPECT_EQ(firstValue("SELECT ShiftStatus FROM TRMCashierShift WHERE DocNo = 'W0001'"), "0");

    const CClosingShift shift = LoadShift(app->MainDataSource, "K01", "W0001");
    ASSERT_TRUE(shift.Loaded);
    ASSERT_EQ(
        CloseShiftRow(app->MainDataSource, shift, "closed", app->companyConfig.AmountPoint, app->companyConfig.QtyPoint)
            .Result,
        ShiftCloseResult::Closed);
    ASSERT_TRUE(testdb::insertRows(app->MainDataSource, "KXArInvoice",
                                   {{{"DocNo", "B06"},
                                     {"DocDate", QDate(2026, 12, 10)},
                                     {"WorkNo", "W0001"},
                                     {"PosStatus", 1},
                                     {"SumCashAmount", 70},
                                     {"HomeAmount", 70}}}));
    // Shown again from the stored row: the same figures, and a bill stored after the close
    // does not change them.
    ASSERT_EQ(form->OpenFormRecords("DocNo = ?", {"W0001"}), 1);
    ASSERT_TRUE(form->LoadCurrentRecord());
    EXPECT_EQ(form->Field("SHIFT_STATUS")->GetData(), "SHIFT_CLOSED");
    EXPECT_EQ(shownFields(*form), beforeClose);
}

INSTANTIATE_SCREEN_TEST(ShiftRecordFormTest);

}  // namespace
