// The money a new user types on the sample company, on the screens the main window and the
// till open: the takings handed in on the cash-in form, the bill discount in the till's
// cash dialog and the opening change of a shift. Each text no amount reads as is refused
// with a message naming the field, and nothing is stored; each ordinary amount is taken.

#include <gtest/gtest.h>

#include "sample_till_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <functional>

#include "backoffice/screens/trans_frm_income.h"
#include "framework/core/command_ids.h"
#include "framework/forms/typed_field.h"
#include "platform/tool/password_hash.h"
#include "platform/ui/base_form_view.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/shift_state.h"
#include "pos/screens/dlg_open_shift.h"
#include "pos/screens/dlg_pos_cash.h"
#include "pos/screens/pos_frm1.h"
#include "support/type_into.h"

namespace {

// No amount field takes these: no number, another script's figures, a negative amount,
// more decimals than an amount keeps, a "," where no thousands group stands, more than
// an amount column holds.
const char* const kHostileMoney[] = {"nan", "inf",   "1e308", "0x10", "\u0E51\u0E52",
                                     "-50", "1.005", "1,5",   "1,,0", "100,000,000,000,000"};
// Every amount field takes these.
const char* const kOrdinaryMoney[] = {"12", "0.5", "1,000.50", " 12 "};

// What typing a text where money goes and confirming it did.
struct MoneyEntered {
    bool taken = false;
    QString caption;  // the field's, as its screen names it
};

// Where money is typed: what typing a text there and confirming does, and how many rows
// its confirmation stores.
struct MoneyPlace {
    QString name;
    std::function<MoneyEntered(const QString& text)> enter;
    QString storedRows;
};

class TypedMoneyRoadsTest : public SampleTillTest {
protected:
    void SetUp() override
    {
        setUpEnglishTill();
        if (HasFatalFailure() || IsSkipped())
            return;
        // Yes to working out the promotions before the payment, to a change of 1,000 or more
        // and to dropping a bill left open; No to closing the shift as the till closes.
        SetMessageRecorder([this](const QString& text) {
            for (const char* yes : {"MESS_PROCESS_PROMOTION", "MESS_ERROR_CONFIRM_CASH", "MSG_DROP_BILL"})
                if (text == AppText(yes))
                    return true;
            if (text == AppText("MESS_CLOSE_WORK"))
                return false;
            messages << text;
            return false;
        });
        ASSERT_EQ(app.MainDataSource.Execute(QStringLiteral("UPDATE KXSale SET PWord = ? WHERE Code = 'K02'"),
                                             {HashPassword(QStringLiteral("2222"))}),
                  1);
        // A hand-in refused before it is stored is dropped for the next one.
        SetChangesRecorder([](const QString&) { return ChangesAnswer::Discard; });
        frame.resize(1366, 768);
        frame.show();
        QApplication::setActiveWindow(&frame);
    }

    void TearDown() override
    {
        SetChangesRecorder({});
        SampleTillTest::TearDown();
    }

    int count(const QString& sql)
    {
        CZRowset rows(&app.MainDataSource);
        return rows.Open(sql) && !rows.IsEOF() ? rows.GetFieldValueInt(1) : -1;
    }

    // The cash-in form, opened by its menu command: a new hand-in of 500 cash with the text
    // typed in the field, saved by the Save command.
    MoneyPlace cashIn(const QString& name, CKMergeEdit* (CTransFrmIncome::*field)() const)
    {
        return {name,
                [this, field](const QString& text) {
                    frame.OnCommand(kCmdSalesIncomeCashIn);
                    QMdiSubWindow* child = frame.workspace()->activeSubWindow();
                    auto* form = child ? qobject_cast<CTransFrmIncome*>(child->widget()) : nullptr;
                    if (!form)
                        return MoneyEntered{};
                    frame.OnCommand(kCmdRecNew);
                    testsupport::TypeInto(form->CashField(), QStringLiteral("500"));
                    testsupport::TypeInto((form->*field)(), text);
                    const int before = count(QStringLiteral("SELECT COUNT(*) FROM TRMCashierInc"));
                    frame.OnCommand(kCmdRecSave);
                    return MoneyEntered{count(QStringLiteral("SELECT COUNT(*) FROM TRMCashierInc")) > before,
                                        FieldCaption((form->*field)())};
                },
                QStringLiteral("SELECT COUNT(*) FROM TRMCashierInc")};
    }

    // The till's cash dialog, opened by "04" on a bill of two items of 1,200: the discount
    // typed, then the cash, and Enter as the cashier ends the payment.
    MoneyPlace billDiscount()
    {
        return {QStringLiteral("bill discount"),
                [this](const QString& text) {
                    MoneyEntered entered;
                    CPOSFrm1* till = openTill();
                    if (!till)
                        return entered;
                    till->SetDialogRunner([&](QDialog& dialog) {
                        auto* cash = qobject_cast<CDlgPosCash*>(&dialog);
                        if (!cash)
                            return int(QDialog::Rejected);
                        cash->show();
                        QApplication::processEvents();
                        entered.caption = FieldCaption(cash->m_DiscountField);
                        testsupport::TypeInto(cash->m_DiscountField, text);
                        testsupport::TypeInto(cash->m_CashField, QStringLiteral("5000"),
                                              testsupport::AfterTyping::StayInField);
                        QTest::keyClick(cash->m_CashField->findChild<QLineEdit*>(), Qt::Key_Return);
                        entered.taken = cash->result() == QDialog::Accepted;
                        return cash->result();
                    });
                    if (till->Session().Sale().bill().isEmpty()) {
                        typeAtTill(*till, QStringLiteral("p12004"));
                        typeAtTill(*till, QStringLiteral("p12004"));
                    }
                    typeAtTill(*till, QStringLiteral("04"));
                    till->SetDialogRunner([](QDialog&) { return int(QDialog::Rejected); });
                    if (entered.taken)
                        typeAtTill(*till, QStringLiteral("00"));
                    return entered;
                },
                QStringLiteral("SELECT COUNT(*) FROM KXArInvoice")};
    }

    // The till in front, opened by the sale command when it is not.
    CPOSFrm1* openTill()
    {
        QMdiSubWindow* child = frame.workspace()->activeSubWindow();
        if (auto* till = child ? qobject_cast<CPOSFrm1*>(child->widget()) : nullptr)
            return till;
        frame.workspace()->closeAllSubWindows();
        if (!runSaleCommand(frame))
            return nullptr;
        child = frame.workspace()->activeSubWindow();
        return child ? qobject_cast<CPOSFrm1*>(child->widget()) : nullptr;
    }

    // The open-shift dialog the sale command asks for when no shift is recorded on the
    // till: shift 01 of cashier K02, the opening change typed, OK pressed. Each text comes on
    // a day of its own with no shift open on the till, so it finds the till as the first did.
    MoneyPlace openingChange()
    {
        return {QStringLiteral("opening change"),
                [this](const QString& text) {
                    MoneyEntered entered;
                    frame.workspace()->closeAllSubWindows();
                    EXPECT_GE(app.MainDataSource.Execute(QStringLiteral(
                                  "UPDATE TRMCashierShift SET ShiftStatus = 1 WHERE MachineNo = 'T1'")),
                              0);
                    EXPECT_TRUE(RecordClosedShift());
                    const QDateTime day(QDate(2026, 12, 20).addDays(++m_shiftDays), QTime(9, 0));
                    UiServices().now = [day] { return day; };
                    PosSaleHooks hooks;
                    hooks.logOn = [] { return true; };
                    hooks.right = [](int) { return true; };
                    hooks.machineLogin = [] { return false; };
                    hooks.openView = [](const ViewClassInfo&) {};
                    hooks.openShift = [&] {
                        CDlgOpenShift dialog;
                        dialog.show();
                        QApplication::processEvents();
                        entered.caption = FieldCaption(dialog.beginAmountField());
                        dialog.shiftField()->SetComboData(QStringLiteral("01"));
                        auto* cashier = dialog.cashierField()->findChild<QComboBox*>();
                        cashier->setFocus();
                        QTest::keyClicks(cashier, QStringLiteral("K02"));
                        QTest::keyClick(cashier, Qt::Key_Tab);
                        dialog.passwordField()->setText(QStringLiteral("2222"));
                        testsupport::TypeInto(dialog.beginAmountField(), text);
                        dialog.OnOK();
                        entered.taken = dialog.result() == QDialog::Accepted;
                        return entered.taken;
                    };
                    OpenPosSale(hooks);
                    return entered;
                },
                QStringLiteral("SELECT COUNT(*) FROM TRMCashierShift")};
    }

    CMainFrame frame{views};
    int m_shiftDays = 0;
};

TEST_P(TypedMoneyRoadsTest, EveryHostileAmountIsRefusedNamingItsFieldAndStoresNothing)
{
    const MoneyPlace places[] = {cashIn(QStringLiteral("hand-in cash"), &CTransFrmIncome::CashField),
                                 cashIn(QStringLiteral("hand-in credit"), &CTransFrmIncome::CreditField),
                                 cashIn(QStringLiteral("hand-in coupon"), &CTransFrmIncome::CouponField),
                                 billDiscount(), openingChange()};
    for (const MoneyPlace& place : places) {
        for (const char* hostile : kHostileMoney) {
            // A bill discount is a word of steps split by ",": "1,5" is 1 and then 5 off.
            if (place.name == QLatin1String("bill discount") && QLatin1String(hostile) == QLatin1String("1,5"))
                continue;
            SCOPED_TRACE(testing::Message() << place.name.toStdString() << " \"" << hostile << "\"");
            const int before = count(place.storedRows);
            messages.clear();
            const MoneyEntered entered = place.enter(QString::fromUtf8(hostile));
            EXPECT_FALSE(entered.taken);
            EXPECT_EQ(count(place.storedRows), before);
            ASSERT_EQ(messages.size(), 1) << messages.join(u'|').toStdString();
            EXPECT_FALSE(entered.caption.isEmpty());
            EXPECT_TRUE(messages.first().contains(entered.caption))
                << messages.first().toStdString() << " / " << entered.caption.toStdString();
        }
        for (const char* ordinary : kOrdinaryMoney) {
            SCOPED_TRACE(testing::Message() << place.name.toStdString() << " \"" << ordinary << "\"");
            const int before = count(place.storedRows);
            messages.clear();
            EXPECT_TRUE(place.enter(QString::fromUtf8(ordinary)).taken) << messages.join(u'|').toStdString();
            EXPECT_EQ(count(place.storedRows), before + 1) << messages.join(u'|').toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TypedMoneyRoadsTest, ::testing::ValuesIn(testdb::engines()),
                         [](const auto& info) { return testdb::engineName(info.param); });

}  // namespace
