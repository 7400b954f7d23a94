#pragma once
// The view every card receipts report is: the shared grouped view driven by its row of the
// member table, sending a click on a bill or tax-invoice number to the main window as
// that form's command.

#include "framework/forms/view_registry.h"
#include "reports/cashier/core/card_receipt_reports.h"
#include "reports/screens/rep_grouped_view.h"

class CRepCreditReceView : public CRepGroupedView {
    Q_OBJECT
public:
    CRepCreditReceView(CardReceiptKey key, DialogMaker makeDialog, const ViewHost& host, QWidget* parent = nullptr);

    CardReceiptKey Key() const { return m_key; }
    void OnCallTrans(int column, int level, const QString& text) override;

private:
    CardReceiptKey m_key;
    ViewHost m_host;
};
