/*
 * Runs the coupon dialog as a page that passes its total up to the tender dialog and checks that
 * total against the bill.
 */
#include "pos/screens/dlg_tender_coupon.h"

#include <QKeyEvent>

#include "framework/core/message_keys.h"
#include "platform/ui/input_list_wnd.h"
#include "pos/screens/dlg_tender.h"

CDlgTenderCoupon::CDlgTenderCoupon(QWidget* parent) : CDlgCoupon(10802, false, parent) {}

void CDlgTenderCoupon::OnCouponsChanged()
{
    if (m_Tender)
        m_Tender->SetCouponAmount(CouponTotal);
}

// Coupons may use up the rest exactly: with 500 due and 300 on the card, 200 passes and 201 is
// refused. Cash takes no part in this check.
bool CDlgTenderCoupon::CheckTotal(double cardAmount)
{
    OtherAmount = cardAmount;
    RecalcTotal();
    if (CouponTotal + OtherAmount > AmountDue) {
        ShowMessageByKey(QStringLiteral("MESS_COUPON_AMOUNT"));
        return false;
    }
    return true;
}

void CDlgTenderCoupon::StoreValues()
{
    RecalcTotal();
    Grid->Select(0, 0);
}

void CDlgTenderCoupon::keyPressEvent(QKeyEvent* event)
{
    // Esc and F11 belong to the tender dialog: the page neither closes nor saves alone.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F11) {
        event->ignore();
        return;
    }
    CDlgCoupon::keyPressEvent(event);
}
