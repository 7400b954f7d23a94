#pragma once
// The coupon page of the tender dialog: the coupon dialog run as a page, reporting its
// total to the tender dialog whenever the rows change.

#include "posting/screens/dlg_coupon.h"

class CDlgTender;

class CDlgTenderCoupon : public CDlgCoupon {
    Q_OBJECT
public:
    explicit CDlgTenderCoupon(QWidget* parent = nullptr);

    void SetTender(CDlgTender* tender) { m_Tender = tender; }
    // The coupons may pay no more than the bill total leaves after the card amount; false,
    // after saying so, when they would.
    bool CheckTotal(double cardAmount);
    void StoreValues();
    void OnCouponsChanged() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    CDlgTender* m_Tender = nullptr;
};
