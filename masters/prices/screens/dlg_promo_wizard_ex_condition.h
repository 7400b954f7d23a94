#pragma once
// The wizard's second page: the ranges of item format, brand, class, grade, colour and
// size; the adjustment and the price level it starts from; the ratio (or, with the custom
// adjustment, the price itself) and the discount word stored with each row.

#include "framework/forms/my_base_dialog.h"
#include "masters/prices/core/promo_wizard.h"
#include "masters/prices/screens/wizard_range_rows.h"

// Control ids of the page's fields.
enum PromoWizardExConditionControl {
    kWizardFromFormat = 1263,
    kWizardToFormat = 1264,
    kWizardFromBrand = 1251,
    kWizardToBrand = 1252,
    kWizardFromClass = 1253,
    kWizardToClass = 1254,
    kWizardFromGrade = 1255,
    kWizardToGrade = 1256,
    kWizardFromColor = 1257,
    kWizardToColor = 1258,
    kWizardFromSize = 1259,
    kWizardToSize = 1260,
    kWizardAdjust = 1261,
    kWizardPriceLevel = 1262,
    kWizardRatio = 1265,
    kWizardDiscount = 10298,
};

class CDlgPromoWizardExCondition : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgPromoWizardExCondition(QWidget* parent = nullptr);

    // The custom price takes the ratio field alone, "=" the price level alone, "+" and "-"
    // both.
    void OnAdjustChanged();
    // The page's part of the conditions.
    void TakeConditions(CPromoWizardConditions& conditions) const;

    CKMergeEdit* Field(int id) const { return m_fields.value(id); }

private:
    WizardFields m_fields;
};
