#include "pos/screens/dlg_tender.h"

#include <cmath>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/core/message_keys.h"
#include "framework/forms/number_static.h"
#include "platform/core/message_service.h"
#include "platform/ui/fit_columns.h"
#include "platform/ui/input_list_wnd.h"
#include "platform/ui/merge_edit.h"
#include "pos/core/large_change.h"
#include "pos/screens/amount_fields.h"
#include "pos/screens/dlg_tender_card.h"
#include "pos/screens/dlg_tender_cash.h"
#include "pos/screens/dlg_tender_coupon.h"

namespace {

// The summary's lines: the amount due, cash, card and coupons.
constexpr int kSummaryLines = 5;

int PageOfKey(int key)
{
    switch (key) {
    case Qt::Key_1:
        return 0;
    case Qt::Key_2:
        return 1;
    case Qt::Key_3:
        return 2;
    default:
        return -1;
    }
}

}  // namespace

CDlgTender::CDlgTender(QWidget* parent)
    : CMyBaseDialog(10799, parent),
      m_CashPage(std::make_unique<CDlgTenderCash>()),
      m_CardPage(std::make_unique<CDlgTenderCard>()),
      m_CouponPage(std::make_unique<CDlgTenderCoupon>())
{
    m_Font = QFont(QStringLiteral("Tahoma"));
    m_Font.setPixelSize(30);
    m_Font.setBold(true);

    m_Summary = new QLabel(AppText("TENDER_RECEIVE"), this);
    m_AmountDisplay = new CNumberStatic(this);
    m_AmountDisplay->setMinimumHeight(48);
    m_Tabs = new QTabWidget(this);
    m_Tabs->addTab(m_CashPage.get(), AppText("TENDER_PAGE_CASH"));
    m_Tabs->addTab(m_CardPage.get(), AppText("TENDER_PAGE_CARD"));
    m_Tabs->addTab(m_CouponPage.get(), AppText("TENDER_PAGE_COUPON"));

    // OK saves the bill, as F11 does: the button says so.
    m_OkButton = new QPushButton(QStringLiteral("!TENDER_SAVE$Save bill (F11)"), this);
    m_OkButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("!CANCEL$Cancel"), this);
    connect(m_OkButton, &QPushButton::clicked, this, &CDlgTender::OnOK);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_OkButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_AmountDisplay);
    layout->addWidget(m_Summary);
    layout->addWidget(m_Tabs);
    layout->addLayout(buttons);
}

// The pages are children of the tab widget: destroying them first takes them off it.
CDlgTender::~CDlgTender() = default;

bool CDlgTender::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    m_CashPage->SetTender(this);
    m_CardPage->SetTender(this);
    m_CouponPage->SetTender(this);
    setWindowTitle(AppText("TENDER_TITLE"));
    m_Modified = 0;
    m_AmountDisplay->setFont(m_Font);
    // Room for every summary line from the start, then one size: the dialog keeps it
    // whatever the tenders bring.
    m_Summary->setMinimumHeight(m_Summary->fontMetrics().lineSpacing() * kSummaryLines);
    m_AmountDisplay->SetValue(m_AmountDue);
    // Every page opens now, card and coupon first, so each shows what it was given (and the
    // coupon page reports its total) before the cashier sees the cash page.
    m_Tabs->setCurrentIndex(1);
    m_Tabs->setCurrentIndex(2);
    m_Tabs->setCurrentIndex(0);
    RecalcBalance();
    FocusFirstCashField();
    // The one size shows the coupon table's columns whole, with the rows it opened with.
    AskRoomForColumns(*m_CouponPage->Grid->view(), *m_CouponPage->Grid->view()->horizontalHeader());
    setFixedSize(sizeHint());
    return true;
}

void CDlgTender::showEvent(QShowEvent* event)
{
    CMyBaseDialog::showEvent(event);
    FocusFirstCashField();
}

void CDlgTender::FocusFirstCashField() { m_CashPage->FirstField()->setFocus(); }

void CDlgTender::RecalcBalance()
{
    m_Balance = m_AmountDue - (m_Cash + m_CardAmount + m_Coupon);
    const auto line = [](const char* key, double amount) -> QString {
        return AppText(key).arg(AmountText(amount)) + QLatin1Char('\n');
    };
    QString summary = line("TENDER_SUM_DUE", m_AmountDue);
    if (m_Cash > 0.0)
        summary += line("TENDER_SUM_CASH", m_Cash);
    if (m_Charge + m_CardAmount > 0.0)
        summary += line("TENDER_SUM_CARD", m_Charge + m_CardAmount);
    if (m_Coupon > 0.0)
        summary += line("TENDER_SUM_COUPON", m_Coupon);
    // Paid beyond the amount due, the large figure is the change, which the summary names:
    // a figure below zero would read as money still owed.
    if (m_Balance < 0.0 && !AmountsEqual(m_Balance, 0.0, AmountDecimals()))
        summary += line("TENDER_SUM_CHANGE", -m_Balance);
    m_Summary->setText(summary);
    m_AmountDisplay->SetValue(std::fabs(m_Balance));
    m_CashPage->ShowCount();
}

void CDlgTender::SetCashAmount(double amount)
{
    m_Modified = 1;
    m_Cash = amount;
    RecalcBalance();
}

void CDlgTender::SetCardAmount(double amount, double charge)
{
    m_Modified = 1;
    m_CardAmount = amount;
    m_Charge = charge;
    RecalcBalance();
}

void CDlgTender::SetCouponAmount(double amount)
{
    m_Modified = 1;
    m_Coupon = amount;
    RecalcBalance();
}

void CDlgTender::ShowAmount(double amount) { m_AmountDisplay->SetValue(amount); }

void CDlgTender::SelectPage(int index)
{
    if (index >= 0 && index < m_Tabs->count())
        m_Tabs->setCurrentIndex(index);
}

int CDlgTender::CurrentPage() const { return m_Tabs->currentIndex(); }

QString CDlgTender::SummaryText() const { return m_Summary->text(); }

double CDlgTender::DisplayedAmount() const { return m_AmountDisplay->Value(); }

void CDlgTender::OnOK()
{
    const double balance = m_Balance;
    const double cardAndCoupon = m_CardAmount + m_Coupon;
    if (!ReadTypedField(m_CashPage->m_CashField) || !m_CashPage->ReadDiscount() || !m_CardPage->ValidateEntry() ||
        !m_CouponPage->ValidateCoupons())
        return;
    const int decimals = AmountDecimals();
    if (!AmountsEqual(m_CardAmount, 0.0, decimals) && m_CardAmount < 0.0) {
        ShowMessageByKey(QStringLiteral("MESS_CEDIT_NOT_NEGATIVE"));
        return;
    }
    if (!AmountsEqual(m_Coupon, 0.0, decimals) && m_Coupon < 0.0) {
        ShowMessageByKey(QStringLiteral("MESS_COUPON_NOT_NEGATIVE"));
        return;
    }
    if (cardAndCoupon > m_AmountDue) {
        ShowMessageByKey(QStringLiteral("MESS_CREDIT_AMOUNT"));
        return;
    }
    // The coupons are held against the card amount as it stands now, not as the dialog
    // opened with it, and a refusal keeps the dialog open.
    if (!m_CouponPage->CheckTotal(m_CardAmount))
        return;
    if (!m_CashPage->CashFits(cardAndCoupon, m_CashRoom))
        return;
    if (!ConfirmLargeChange(balance))
        return;
    m_CashPage->StoreValues();
    m_CardPage->StoreValues();
    m_CouponPage->StoreValues();
    accept();
}

void CDlgTender::OnEscape()
{
    if (m_Modified != 1) {
        done(0);
        return;
    }
    // The message service asks Yes or No only: No ends the dialog without keeping
    // anything, as the Cancel button does.
    if (AskByKey(QStringLiteral("MESS_SAVE_CHANGES")))
        OnOK();
    else
        done(0);
}

void CDlgTender::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        OnEscape();
        return;
    }
    if (event->key() == Qt::Key_F11) {
        OnOK();
        return;
    }
    if (event->modifiers().testFlag(Qt::ControlModifier) && PageOfKey(event->key()) >= 0) {
        SelectPage(PageOfKey(event->key()));
        return;
    }
    CMyBaseDialog::keyPressEvent(event);
}
