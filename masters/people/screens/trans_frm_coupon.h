#pragma once
// Coupons (KXCoupon): code, name, type and value in the grid; book and number ranges and
// dates in the detail dialog (the line's button). The status that tills and documents set
// is shown nowhere and kept as stored.

#include "masters/people/screens/grid_master_form.h"

class CTransFrmCoupon : public CGridMasterForm {
    Q_OBJECT
public:
    explicit CTransFrmCoupon(QWidget* parent = nullptr);

    // The detail dialog of a line with a code.
    void OnDetail(int row);

protected:
    void SetUpColumns() override;
    void ShowLine(int row, const QStringList& line) override;
    QStringList GridLine(int row) const override;
};
