#pragma once
// How a goods return pays the customer back: in cash, or with a return coupon whose code
// and number are running numbers of the coupon table and which is valid for the till's
// number of days from the note's date. The till's rule decides whether the user may
// choose. F11 confirms, Esc closes.

#include "backoffice/core/goods_return_note.h"
#include "backoffice/core/return_dialog_values.h"
#include "backoffice/screens/dlg_return_base.h"

class CKRunningEdit;

class CDlgRefundPayment : public CDlgReturnBase {
    Q_OBJECT
public:
    explicit CDlgRefundPayment(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // The user chose cash or a coupon in the pay-type list.
    void OnPayTypeChanged();
    // The discount field was left: a discount above the limit is set back, else the refund
    // follows it.
    void OnDiscountChanged();
    void OnOK() override;

    CReturnRefund Values;

    CKMergeEdit* PayTypeField() const { return m_payType; }
    CKRunningEdit* CouponCodeField() const { return m_couponCode; }
    CKRunningEdit* CouponNoField() const { return m_couponNo; }
    CKMergeEdit* ExpiryField() const { return m_expiry; }
    CKMergeEdit* CouponTypeField() const { return m_couponType; }
    CKMergeEdit* PayAmountField() const { return m_payAmount; }
    CKMergeEdit* DiscountField() const { return m_discount; }

private:
    void enableCouponFields(bool coupon);
    // A coupon without a code or number is offered the next free ones.
    void offerCouponNumbers();

    CKMergeEdit* m_payType = nullptr;
    CKRunningEdit* m_couponCode = nullptr;
    CKRunningEdit* m_couponNo = nullptr;
    CKMergeEdit* m_expiry = nullptr;
    CKMergeEdit* m_couponType = nullptr;
    CKMergeEdit* m_payAmount = nullptr;
    CKMergeEdit* m_beforeDiscount = nullptr;
    CKMergeEdit* m_saleDiscount = nullptr;
    CKMergeEdit* m_discount = nullptr;
};
