#pragma once
// The wizard's first page of conditions: the ranges of item code (picked from the item
// list), unit, dates, customer group, quantity, item group, type and category.

#include "framework/forms/my_base_dialog.h"
#include "masters/prices/core/promo_wizard.h"
#include "masters/prices/screens/wizard_range_rows.h"

// Control ids of the page's fields.
enum PromoWizardConditionControl {
    kWizardFromItem = 1242,
    kWizardToItem = 1236,
    kWizardFromUnit = 1005,
    kWizardToUnit = 1237,
    kWizardFromDate = 1006,
    kWizardToDate = 1238,
    kWizardFromArGroup = 1007,
    kWizardToArGroup = 1239,
    kWizardFromQty = 1008,
    kWizardToQty = 1240,
    kWizardFromGroup = 1009,
    kWizardToGroup = 1244,
    kWizardFromType = 1010,
    kWizardToType = 1245,
    kWizardFromCategory = 1247,
    kWizardToCategory = 1248,
};

class CDlgPromoWizardCondition : public CMyBaseDialog {
    Q_OBJECT
public:
    explicit CDlgPromoWizardCondition(QWidget* parent = nullptr);

    // The item list on an item-code field: the picked item's code fills it, selected.
    void OnFindItem(int id);
    // The page's part of the conditions.
    void TakeConditions(CPromoWizardConditions& conditions) const;

    CKMergeEdit* Field(int id) const { return m_fields.value(id); }

private:
    WizardFields m_fields;
};
