#pragma once
// A till of the sample company that saves sales: machine T9 (POS-T9) with an open shift
// W0001 of cashier K01, the company's settings loaded, a fixed clock on the sample's last
// day of sales (13 December 2026, 10:15:30), texts that read as their keys, and a screen
// that records what saving asks of it. Bills are entered through the bill model.

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <map>

#include "app/sample/sample_company.h"
#include "framework/core/app_context.h"
#include "platform/core/message_service.h"
#include "platform/core/ui_services.h"
#include "pos/core/payment_state.h"
#include "pos/core/pos_sale.h"
#include "pos/core/sale_save_host.h"
#include "pos/core/sale_saver.h"
#include "pos/core/till_output.h"
#include "pos/core/till_services.h"
#include "support/company_fixture.h"
#include "support/key_texts.h"
#include "support/sample_company_fixture.h"
#include "support/temp_workstation.h"

// The sale screen as saving sees it: what it is asked is recorded in calls.
class SavingTill : public CTillOutput, public CTillServices, public CSaleSaveHost {
public:
    SavingTill() { sale.SetEntryMode(CPosSale::kEntryItemCode); }

    // CTillOutput
    void ShowStatus(const QString& text) override { status = text; }
    void WriteDisplay(const QByteArray& bytes) override
    {
        calls << QStringLiteral("WriteDisplay(%1)").arg(int(bytes.at(0)));
    }
    void ShowDisplayLabelValue(int line, const QString& label, const QString& value, int) override
    {
        calls << QStringLiteral("Display(%1,%2,%3)").arg(line).arg(label, value);
    }
    void ClearItemSounds() override {}
    void QueueItemWord(const QString&) override {}
    void QueueItemAmountAndWord(double, const QString&) override {}
    void QueueItemAmount(double) override {}
    void ShowItemPicture(const QString&) override {}

    // CTillServices
    bool CheckStockForSale(const QString&, const QString&, const QString&, const QString&, double) override
    {
        return true;
    }
    bool ApprovePriceChange(QString*) override { return false; }
    void BrowseItem(const QString&, const QString&, const QString&) override {}
    bool CheckMember() override { return member; }

    // CSaleSaveHost
    bool IsBillOpen() const override { return billOpen; }
    void ResetCommandLine() override { calls << QStringLiteral("ResetCommandLine"); }
    void ShowTotalDisplay(double amount) override { display = amount; }
    void ShowBillNo(const QString& number) override { billNo = number; }
    CSaleShift Shift() const override { return shift; }
    bool ProcessPromotions() override
    {
        calls << QStringLiteral("ProcessPromotions");
        if (promotionPass)
            promotionPass(sale);
        return promotionsDone;
    }
    QString NextBillNo() override { return {}; }
    void OpenCashDrawer() override { calls << QStringLiteral("OpenCashDrawer"); }
    void PrintReceipt() override { calls << QStringLiteral("PrintReceipt"); }
    void PrintDocument() override { calls << QStringLiteral("PrintDocument"); }
    void CheckTillLimit() override { calls << QStringLiteral("CheckTillLimit"); }
    void ShowChange(double received, double change) override
    {
        calls << QStringLiteral("ShowChange(%1,%2)").arg(received).arg(change);
    }
    void OnRecNew() override { calls << QStringLiteral("OnRecNew"); }

    // Adds a line of qty of the item at price (no discount word), as the cashier types it.
    int AddLine(const QString& item, int qty, double price, const QString& discountWord = {})
    {
        const int row = sale.bill().count();
        sale.EnterItem(QStringLiteral("%1*%2").arg(qty).arg(item.toLower()));
        EXPECT_EQ(sale.bill().count(), row + 1) << "not entered: " << item.toStdString() << " " << status.toStdString();
        if (sale.bill().count() != row + 1)
            return -1;
        CPosBillLine line = sale.bill().line(row);
        line.Price = CBillNumber(price, App().companyConfig.PricePoint);
        line.DISCOUNTM = discountWord;
        line.Mark.clear();
        sale.bill().SetLine(row, line);
        sale.LineAmount(row);
        return row;
    }

    // Cash taken through the cash dialog, which hands back the total after the discount.
    void PayCash(double cash, double discount = 0, const QString& discountWord = {})
    {
        const double total = sale.bill().totals().Grand;
        payment.m_CashAmount = cash;
        payment.m_DiscountAmount = discount;
        payment.m_BillDiscountWord = discountWord;
        payment.m_ItemsAmount = total;
        payment.m_AfterDiscount = total - discount;
        payment.m_AmountDue = total - discount;
        payment.m_ReceivedAmount = payment.m_CashAmount + payment.m_CardAmount + payment.m_CouponAmount;
    }

    CPosSale sale{*this, *this};
    CPosPaymentState payment;
    CSaleSaver saver{sale, payment, *this, *this, *this};
    CSaleShift shift{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("W0001")};
    QStringList calls;
    QString status;
    QString billNo;
    double display = 0;
    bool billOpen = true;
    bool member = false;
    bool promotionsDone = true;
    std::function<void(CPosSale&)> promotionPass;  // what the promotion pass does to the bill
};

// The keys whose texts saving shows or stores.
inline const QStringList kSaleTextKeys{"33000",
                                       "MESS_POS",
                                       "CASH_AMOUNT",
                                       "CREDIT_AMOUNT_CHARGE",
                                       "COUPON_AMOUNT",
                                       "MESS_REMAIN",
                                       "SMALL_CHANGE",
                                       "SAME_DETAIL_NOTPRICE",
                                       "MESS_COMMANDNOT_ACTIVE",
                                       "MESS_ERROR_NOTARCODE",
                                       "MESS_ERROR_NOT_QTY",
                                       "MESS_PROCESS_PROMOTION",
                                       "MESS_PRICE_RECRIEVE",
                                       "MESS_INPUT_ITEMPROMO",
                                       "MESS_TAXINVOICE_NOT_ARNAME",
                                       "MESS_ERROR_CONFIRM_CASH",
                                       "MESS_POSFRM1_01",
                                       "MESS_SALE_NOT_SAVED",
                                       "MSG_AMOUNT_TOO_LARGE %1",
                                       "MSG_BILL_NO_USED_UP",
                                       "MSG_LAST_BILL_OTHER_DAY"};

inline constexpr char kTillMachine[] = "T9";
inline constexpr char kWorkNo[] = "W0001";

// Gives the application the sample company's settings and those of till machine with
// cashier K01; false when the company's settings cannot be read.
inline bool ConfigureSaleTill(CAppContext& app, const QString& machine)
{
    int decimals = 0;
    if (!app.companyConfig.Load(app.MainDataSource, decimals))
        return false;
    app.DecimalCount = decimals;
    app.ShiftCashier = QStringLiteral("K01");
    app.UserCode = QStringLiteral("K01");
    CPosConfig& pos = app.posConfig;
    pos.MachineNo = machine;
    pos.MachineCode = QStringLiteral("POS-") + machine;
    pos.Department = QStringLiteral("D01");
    pos.DefaultWH = QStringLiteral("WH1");
    pos.DefaultCustCode = QStringLiteral("CASH");
    pos.RunningFormat = 0;
    pos.TaxInvType = 0;
    pos.SlipType = 1;
    pos.MachineMode = 1;
    pos.DisplayMode = 1;
    pos.MemberMode = 1;
    pos.MARKCON = 1;
    pos.MarkType = 0;
    pos.ValuePerMark1 = 25;
    pos.ValuePerMark2 = 50;
    pos.CHECKSTOCK = 1;
    pos.GroupItemStatus = 1;
    pos.PromotionType = 0;
    pos.ShowBarCode = 1;
    return true;
}

// The open shift workNo of cashier K01 on till machine, with 500 of starting change.
inline bool OpenShiftRow(CZDataSource& db, const QString& machine, const QString& workNo, QString* why)
{
    return testdb::insertRows(db, QStringLiteral("TRMCashierShift"),
                              {{{"DocNo", workNo},
                                {"DocDate", QDate(2026, 12, 13)},
                                {"CashierCode", "K01"},
                                {"MachineNo", machine},
                                {"ShiftCode", "01"},
                                {"ShiftStatus", 0},
                                {"BeginAmount", 500.0}}},
                              why);
}

class SaleSavingTest : public ::testing::TestWithParam<DbEngine> {
protected:
    static inline const QDateTime kNow{QDate(2026, 12, 13), QTime(10, 15, 30)};

    // The company the till sells in: the sample, or the sample after its first stock
    // drain for tests that post what the till saved.
    explicit SaleSavingTest(const testdb::Content& company = testsupport::SampleCompanyContent()) : m_company(company)
    {
    }

    void SetUp() override
    {
        CONNECT_TO_CONTENT_OR_SKIP(scratch, db(), &m_company);
        QString why;
        // The sample's bills after this till's working day would have it warn of another day.
        ASSERT_GE(db().Execute("DELETE FROM KXArInvoice WHERE DocDate > ?", {kNow.date()}), 0);
        ASSERT_TRUE(ConfigureSaleTill(app, kTillMachine));
        ASSERT_TRUE(OpenShiftRow(db(), kTillMachine, kWorkNo, &why)) << why.toStdString();
        ASSERT_TRUE(testsupport::LoadKeysAsTexts(app.texts, kSaleTextKeys));
        UiServices().now = [] { return kNow; };
        till.sale.SetWorkDate(kNow.date());
        SetMessageRecorder([this](const QString& text) {
            messages << text;
            const auto answer = answers.find(text);
            return answer == answers.end() || answer->second;
        });
    }

    void TearDown() override
    {
        SetMessageRecorder({});
        ResetUiServices();
    }

    CZDataSource& db() { return app.MainDataSource; }

    // A bill of the default customer whose promotions have been applied.
    void StartBill(const QString& customer = QStringLiteral("CASH"))
    {
        till.sale.bill().BillMember = customer;
        till.sale.bill().PromotionsApplied = true;
    }

    // The first value of the first row; an invalid value when the query fails or finds none.
    QVariant value(const QString& sql, const QVariantList& values = {})
    {
        CZRowset rows(&db());
        return rows.Open(sql, values) && !rows.IsEOF() ? rows.value(0) : QVariant();
    }
    double number(const QString& sql, const QVariantList& values = {}) { return value(sql, values).toDouble(); }
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& values = {})
    {
        return value("SELECT COUNT(*) FROM " + table + " WHERE " + where, values).toInt();
    }
    // One row as column (lower case) to value; empty when there is none.
    std::map<QString, QVariant> row(const QString& sql, const QVariantList& values = {})
    {
        std::map<QString, QVariant> result;
        CZRowset rows(&db());
        if (rows.Open(sql, values) && !rows.IsEOF())
            for (int i = 1; i <= rows.GetColumnCount(); ++i)
                result[rows.GetFieldName(i).toLower()] = rows.value(i - 1);
        return result;
    }

    const testdb::Content& m_company;
    testsupport::TempWorkstation workstation;
    testdb::Scratch scratch{GetParam()};
    CAppContext app;
    SavingTill till;
    QStringList messages;
    std::map<QString, bool> answers;  // a question's answer by its text; Yes when not given
};

#define INSTANTIATE_SAVING_ON_ENGINES(suite)                                         \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(testdb::engines()), \
                             [](const auto& info) { return testdb::engineName(info.param); })
