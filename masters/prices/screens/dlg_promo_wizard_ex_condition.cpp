/*
 * Collects the item ranges and the price adjustment of a promotion wizard page and hands them over
 * in the wizard's shared conditions. The constructor adds the rows, which fills m_fields, and then
 * sets up the lists and the discount word. A change of the adjustment goes to OnAdjustChanged,
 * which decides whether the price level and the ratio can be edited. TakeConditions copies the
 * page into its own part of the conditions, with the two choices as list positions and not as
 * their texts.
 */
#include "masters/prices/screens/dlg_promo_wizard_ex_condition.h"

#include <QGridLayout>

#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kExConditionTemplate = 32089;

// The position comes back as text. Text that is not a number converts to 0, which is also the
// position of the first choice.
int choicePosition(const CKMergeEdit* field) { return field->GetComboData(kComboByPosition).toInt(); }

}  // namespace

CDlgPromoWizardExCondition::CDlgPromoWizardExCondition(QWidget* parent) : CMyBaseDialog(kExConditionTemplate, parent)
{
    auto* grid = new QGridLayout(this);
    AddWizardRow(grid, this, "ITEM_FORMAT_CODE$????", kWizardFromFormat, kWizardToFormat, m_fields);
    AddWizardRow(grid, this, "FROM_ITEMBRAND$????", kWizardFromBrand, kWizardToBrand, m_fields);
    AddWizardRow(grid, this, "MYCLASS_CODE$????", kWizardFromClass, kWizardToClass, m_fields);
    AddWizardRow(grid, this, "ITEMGRADE$????", kWizardFromGrade, kWizardToGrade, m_fields);
    AddWizardRow(grid, this, "COLOR_ITEM$????", kWizardFromColor, kWizardToColor, m_fields);
    AddWizardRow(grid, this, "ITEM_SIZE$????", kWizardFromSize, kWizardToSize, m_fields);
    // These last four rows hold a single field, so 0 stands where the id of the to field would be.
    AddWizardRow(grid, this, "ADJUST$????", kWizardAdjust, 0, m_fields);
    AddWizardRow(grid, this, "PRICELIST$????", kWizardPriceLevel, 0, m_fields);
    AddWizardRow(grid, this, "PROMO_RATIO$????", kWizardRatio, 0, m_fields);
    AddWizardRow(grid, this, "DISCOUNT$????", kWizardDiscount, 0, m_fields);
    grid->setRowStretch(grid->rowCount(), 1);
    // The discount is the promotions' word (the ratio is a word or, for a custom price, a
    // price: the wizard's check reads it by the adjustment chosen).
    HoldsDiscountWord(m_fields[kWizardDiscount]);

    CZDataSource* source = &App().MainDataSource;
    for (int id : {kWizardFromFormat, kWizardToFormat})
        m_fields[id]->InitialComboTable(source, QStringLiteral("SELECT * FROM KXItemFormat"), QString());
    for (int id : {kWizardFromBrand, kWizardToBrand})
        m_fields[id]->InitialComboTable(source, QStringLiteral("SELECT * FROM KXItemBrand"), QString());
    const QString header = AppText("DESCRIPTION") + QStringLiteral(",X,100");
    // In the order of PromoWizardAdjust.
    m_fields[kWizardAdjust]->InitialCombo(
        {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("="), AppText("PROMO_ADJUST_CUSTOM")}, header);
    // Level 1 sits at position 0, so the position read later is one less than the number in the
    // key: choosing PRICE_3 gives a PriceLevel of 2.
    QStringList levels;
    for (int level = 1; level <= kWizardPriceLevels; ++level)
        levels << App().GetText(QStringLiteral("PRICE_%1").arg(level));
    m_fields[kWizardPriceLevel]->InitialCombo(levels, header);
    // Both lists start at their first entry, "+" and PRICE_1. This is done before the signal is
    // connected, so OnAdjustChanged does not run for it; nor is it needed, as "+" locks neither
    // field.
    m_fields[kWizardAdjust]->SetComboData(0, kComboByPosition);
    m_fields[kWizardPriceLevel]->SetComboData(0, kComboByPosition);
    connect(m_fields[kWizardAdjust], &CKMergeEdit::choiceChanged, this, &CDlgPromoWizardExCondition::OnAdjustChanged);
}

void CDlgPromoWizardExCondition::OnAdjustChanged()
{
    // The position is compared with the PromoWizardAdjust values directly, which holds only while
    // the list keeps that enum's order. Choosing "=" locks the ratio, the custom entry locks the
    // price level, and a return to "+" or "-" opens both again.
    const int adjust = choicePosition(m_fields[kWizardAdjust]);
    m_fields[kWizardPriceLevel]->setEnabled(adjust != kAdjustCustom);
    m_fields[kWizardRatio]->setEnabled(adjust != kAdjustEqual);
}

void CDlgPromoWizardExCondition::TakeConditions(CPromoWizardConditions& conditions) const
{
    const auto range = [this](int from, int to) {
        return CWizardRange{WizardValue(m_fields, from), WizardValue(m_fields, to)};
    };
    // Fills the Items entries for format, brand, class, grade, colour and size and leaves the
    // others alone.
    conditions.Items[kWizardFormat] = range(kWizardFromFormat, kWizardToFormat);
    conditions.Items[kWizardBrand] = range(kWizardFromBrand, kWizardToBrand);
    conditions.Items[kWizardClass] = range(kWizardFromClass, kWizardToClass);
    conditions.Items[kWizardGrade] = range(kWizardFromGrade, kWizardToGrade);
    conditions.Items[kWizardColor] = range(kWizardFromColor, kWizardToColor);
    conditions.Items[kWizardSize] = range(kWizardFromSize, kWizardToSize);
    conditions.Adjust = choicePosition(m_fields[kWizardAdjust]);
    conditions.PriceLevel = choicePosition(m_fields[kWizardPriceLevel]);
    // Taken as text, since its meaning depends on Adjust. A locked field is read like an open one
    // and its content is not cleared, so whoever uses the conditions has to go by Adjust to know
    // whether the ratio or the price level counts.
    conditions.Ratio = m_fields[kWizardRatio]->GetData();
    conditions.DiscountWord = m_fields[kWizardDiscount]->GetData();
}
