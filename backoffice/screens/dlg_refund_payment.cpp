/*
 * Settles how a goods return is paid back and hands the answer over in Values. The caller fills
 * Values before OnInitDialog, which shows them and picks cash or coupon from the till's rule and
 * the note. OnOK is the one method that writes them back, so leaving with Esc keeps them as given.
 * Coupon fields are filled and opened for a coupon, emptied and closed for cash, both at the start
 * and in OnPayTypeChanged.
 */
#include "backoffice/screens/dlg_refund_payment.h"

#include "backoffice/core/goods_return_coupon.h"
#include "framework/core/amount_helpers.h"
#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "platform/core/amount_text.h"
#include "platform/core/message_service.h"
#include "platform/ui/running_edit.h"

namespace {

constexpr int kRefundTemplate = 10863;
// Differences below this are no change of the discount.
constexpr double kSameDiscount = 0.0001;

}  // namespace

CDlgRefundPayment::CDlgRefundPayment(QWidget* parent) : CDlgReturnBase(kRefundTemplate, parent)
{
    m_payType = addField(10594, QStringLiteral("PAY_TYPE$"));
    m_couponCode = new CKRunningEdit(this);
    m_couponCode->setObjectName(QStringLiteral("10230"));
    rows()->addRow(QStringLiteral("COUPON_CODE$"), m_couponCode);
    m_couponNo = new CKRunningEdit(this);
    m_couponNo->setObjectName(QStringLiteral("10232"));
    rows()->addRow(QStringLiteral("COUPON_NO$"), m_couponNo);
    m_expiry = addField(10231, QStringLiteral("COUPON_EXP_DATE$"), false);
    m_couponType = addField(10233, QStringLiteral("COUPON_TYPE$"), false);
    m_beforeDiscount = addField(10593, QStringLiteral("CNPAY_BEFORE_CN$"), false);
    m_saleDiscount = addField(10595, QStringLiteral("CNPAY_INVBTDISCOUNT$"), false);
    m_discount = addField(10596, QStringLiteral("CNPAY_CNBTDISCOUNT$"), false);
    m_payAmount = addField(10592, QStringLiteral("PAY_AMOUNT$"), false);
    finishLayout();
    connect(m_payType, &CKMergeEdit::choiceChanged, this, &CDlgRefundPayment::OnPayTypeChanged);
    connect(m_discount, &CKMergeEdit::focusLost, this, &CDlgRefundPayment::OnDiscountChanged);
}

bool CDlgRefundPayment::OnInitDialog()
{
    CMyBaseDialog::OnInitDialog();
    setWindowTitle(AppText("REFUND_DETAIL_TITLE"));
    const CAppContext& app = App();
    const int payRule = app.posConfig.CnPayType;
    const int decimals = app.companyConfig.AmountPoint;
    m_expiry->InitialDate(kDateStyleCompany);
    // The order of this list is the stored value: position 0 is the coupon and 1 is cash, which
    // OnPayTypeChanged compares and OnOK saves as RefundType.
    m_payType->InitialCombo({QStringLiteral("0|") + AppText("PAY_COUPON"), QStringLiteral("1|") + AppText("PAY_CASH")},
                            QStringLiteral("TYPE$Type,X,150"));
    m_payType->setEnabled(payRule == kPayRuleChoose);
    for (CKMergeEdit* amount : {m_payAmount, m_beforeDiscount, m_saleDiscount, m_discount})
        amount->InitialNumber(decimals);
    m_couponType->InitialCombo(
        {QStringLiteral("0|") + AppText("COUPON_KIND_RETURN"), QStringLiteral("1|") + AppText("COUPON_KIND_GENERAL"),
         QStringLiteral("2|") + AppText("COUPON_KIND_OTHER")},
        QStringLiteral("DESCRIPTION$Description,X,150"));
    m_couponType->SetComboData(0, kComboByPosition);
    CZDataSource* db = &App().MainDataSource;
    m_couponCode->SetOption(db, QStringLiteral("KXCoupon"), QString(), {}, QStringLiteral("Code"));
    m_couponNo->SetOption(db, QStringLiteral("KXCoupon"), QString(), {}, QStringLiteral("StartNo"));
    // A saved note's own code is no duplicate; the save refuses another coupon's.
    m_couponCode->SetDuplicate(false);
    m_couponNo->SetDuplicate(false);

    // Worked out from the note's date at each opening; CouponExpireDate in Values is not read, so
    // a changed number of days also reaches a note that is opened again.
    m_expiry->SetDate(ReturnCouponExpiry(Values.NoteDate, app.posConfig.CnCouponDate));
    m_couponNo->SetData(Values.CouponNo);
    m_payAmount->SetData(Values.CouponAmount);
    m_couponCode->SetData(Values.CouponCode);
    // NetAmount has the discount already taken off, so adding it back gives the amount before: 900
    // net with a limit of 100 shows 1000.
    m_beforeDiscount->SetData(Values.NetAmount + Values.DiscountLimit);
    m_saleDiscount->SetData(Values.DiscountLimit);
    m_discount->SetData(Values.DiscountLimit);
    // A till that requires a coupon always offers one, even to a note refunded in cash.
    const bool cash = payRule == kPayRuleCash || (payRule == kPayRuleChoose && Values.RefundType == kRefundCash);
    m_payType->SetComboData(cash ? 1 : 0, kComboByPosition);
    // Has to follow the SetData calls for code and number, since it fills just the fields still
    // empty; a saved note keeps its own coupon that way.
    if (!cash)
        offerCouponNumbers();
    enableCouponFields(!cash);
    if (cash) {
        m_expiry->ClearData();
        m_couponNo->SetData(QString());
        m_couponCode->SetData(QString());
    }
    return true;
}

// Expiry and type stay closed in both cases: the date is computed, and the type follows from the
// way of refund.
void CDlgRefundPayment::enableCouponFields(bool coupon)
{
    m_couponCode->setEnabled(coupon);
    m_couponNo->setEnabled(coupon);
    m_expiry->setEnabled(false);
    m_couponType->setEnabled(false);
}

// Code and number are tested separately, so a note that has one of them keeps it and is offered
// just the other.
void CDlgRefundPayment::offerCouponNumbers()
{
    CZDataSource& db = App().MainDataSource;
    const int yearType = App().companyConfig.YearType;
    if (m_couponCode->GetData().trimmed().isEmpty())
        m_couponCode->SetData(NextReturnCouponCode(db, Values.NoteDate, yearType));
    if (m_couponNo->GetData().trimmed().isEmpty())
        m_couponNo->SetData(NextReturnCouponNo(db, Values.NoteDate, yearType));
}

void CDlgRefundPayment::OnPayTypeChanged()
{
    const bool cash = m_payType->GetComboData(kComboByPosition) == QLatin1String("1");
    // Cash empties code and number, so after a change back to the coupon offerCouponNumbers finds
    // them empty and fetches new ones. Position -1 leaves the type list without a choice.
    if (cash) {
        m_expiry->ClearData();
        m_couponNo->SetData(QString());
        m_couponType->SetComboData(-1, kComboByPosition);
        m_couponCode->SetData(QString());
    } else {
        m_expiry->SetDate(ReturnCouponExpiry(Values.NoteDate, App().posConfig.CnCouponDate));
        m_couponType->SetComboData(0, kComboByPosition);
        offerCouponNumbers();
    }
    enableCouponFields(!cash);
}

void CDlgRefundPayment::OnDiscountChanged()
{
    const int decimals = App().companyConfig.AmountPoint;
    const std::optional<double> typed = ReadTypedField(m_discount);
    if (!typed)
        return;
    const double discount = *typed;
    // An entry of 120 against a limit of 100 is put back to 100, and the message names the limit
    // in the company's decimals.
    if (Values.DiscountLimit > 0 && discount > Values.DiscountLimit) {
        m_discount->SetData(Values.DiscountLimit);
        ShowMessage(AppText("WARING_CNENTERDISCOUNT_AMT").arg(FormatAmount(Values.DiscountLimit, decimals)));
        return;
    }
    if (qAbs(discount - Values.DiscountLimit) < kSameDiscount)
        return;
    // Computed from the figures in Values, not from the amount now shown, so several changes of
    // the discount in a row do not add up.
    m_payAmount->SetData(RefundPayAmount(App().MainDataSource, Values.PosDocNo, Values.NoteDocNo, Values.NetAmount, discount,
                                         Values.DiscountLimit, decimals));
}

// Reads the amount before touching Values, so a figure that cannot be read leaves them whole and
// the dialog open.
void CDlgRefundPayment::OnOK()
{
    const std::optional<double> payAmount = ReadTypedField(m_payAmount);
    if (!payAmount)
        return;
    const QString payType = m_payType->GetComboData(kComboByPosition);
    // toInt would turn an empty answer into 0, which means coupon here, so a missing choice is
    // caught first.
    Values.RefundType = payType.isEmpty() ? int(kRefundNotChosen) : payType.toInt();
    Values.CouponExpireDate = m_expiry->GetDate();
    Values.CouponNo = m_couponNo->GetData().trimmed();
    Values.CouponAmount = *payAmount;
    Values.CouponType = QStringLiteral("0");
    Values.CouponCode = m_couponCode->GetData().trimmed();
    // Cash drops the coupon data set just above. CouponAmount stays, since it carries the amount
    // paid back in either case.
    if (Values.RefundType == kRefundCash) {
        Values.CouponExpireDate = QDate();
        Values.CouponNo.clear();
        Values.CouponType.clear();
        Values.CouponCode.clear();
    }
    accept();
}
