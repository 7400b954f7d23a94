#pragma once
// The values of one reward line of a promotion set: the promotion price, its discount
// word and quantity, the free quantity and the exchange discount word. OK checks them
// (CheckPromotionReward); a refusal names the field and keeps the dialog open.

#include <QHash>

#include "framework/forms/my_base_dialog.h"
#include "masters/prices/core/promotion_sets.h"

class CKMergeEdit;

// Control ids of the dialog's fields.
enum PromotionRewardControl {
    kRewardPriceEdit = 10335,
    kRewardDiscountEdit = 10298,
    kRewardQtyEdit = 10338,
    kRewardFreeQtyEdit = 10336,
    kRewardExchangeEdit = 10449,
};

class CDlgPromotionReward : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgPromotionReward(const CPromotionReward& reward, QWidget* parent = nullptr);

    bool OnInitDialog() override;
    // Reads the fields, checks them and ends the dialog with OK when they pass.
    void OnOK();

    const CPromotionReward& Reward() const { return m_Reward; }
    CKMergeEdit* Field(int id) const { return m_Fields.value(id); }

private:
    void BuildControls();

    CPromotionReward m_Reward;
    QHash<int, CKMergeEdit*> m_Fields;
};
