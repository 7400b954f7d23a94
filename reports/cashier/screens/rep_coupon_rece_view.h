#pragma once
// The view every coupon receipts report is: the shared grouped view driven by its row of the
// member table, sending a click on a bill or tax-invoice number to the main window as
// that form's command.

#include "framework/forms/view_registry.h"
#include "reports/cashier/core/coupon_receipt_reports.h"
#include "reports/screens/rep_grouped_view.h"

class CRepCouponReceView : public CRepGroupedView {
    Q_OBJECT
public:
    CRepCouponReceView(CouponReceiptKey key, DialogMaker makeDialog, const ViewHost& host, QWidget* parent = nullptr);

    CouponReceiptKey Key() const { return m_key; }
    void OnCallTrans(int column, int level, const QString& text) override;

private:
    CouponReceiptKey m_key;
    ViewHost m_host;
};
