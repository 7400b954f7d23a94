#pragma once
// The parameter dialog of the return coupons: coupon codes, coupon numbers, first and
// last days of use, and the list of the statuses to print ("used" chosen at first), the
// report options and the example picture.

#include "reports/screens/rep_range_dialog.h"

class CKMergeEdit;

// The example picture, in the report folder.
inline constexpr char kCnCouponPictureFile[] = "RepCNCoupon.jpg";

class CRepCNCouponDlg : public CRepRangeDialog {
    Q_OBJECT
public:
    explicit CRepCNCouponDlg(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    CReportStatement BuildSQLScript() override;

    CKMergeEdit* StatusEdit() const { return m_status; }

private:
    CKMergeEdit* m_status = nullptr;
};
