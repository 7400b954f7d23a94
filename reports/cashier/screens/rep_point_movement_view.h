#pragma once
// The point movement report on the screen (menu command 32947): landscape, per member the
// brought-forward balances (when a from date is given), every purchase and redemption
// with the running balances of the four accumulations, and a subtotal per member. The
// balances brought forward are read once per run, before the movements.

#include <memory>

#include "reports/screens/rep_grouped_view.h"

struct CPointBroughtForward;

class CRepPointMovementView : public CRepGroupedView {
    Q_OBJECT
public:
    explicit CRepPointMovementView(QWidget* parent = nullptr);

    // Takes, with the dialog's statement, its statement of the balances brought forward.
    int ShowParameterDialog() override;
    int OpenReportData() override;

private:
    CRepPointMovementView(std::shared_ptr<CPointBroughtForward> broughtForward, QWidget* parent);

    std::shared_ptr<CPointBroughtForward> m_broughtForward;
};
