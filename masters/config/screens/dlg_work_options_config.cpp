/*
 * Builds the work options page, fills it from the stored options and hands the edited values back
 * to the form that saves them. The constructor creates the fields, fills their lists and only then
 * connects four choices to handlers that switch dependent fields. LoadSettings sets the fields and
 * runs the same handlers itself, so a loaded page obeys the same rules as an edited one.
 * SaveSettings checks everything first and fills the caller's data last; it writes nothing to the
 * database. List choices travel in both directions as zero-based positions.
 */
#include "masters/config/screens/dlg_work_options_config.h"

#include "framework/core/app_context.h"
#include "framework/forms/typed_field.h"
#include "platform/ui/merge_edit.h"

namespace {

constexpr int kWorkOptionsPageTemplate = 32085;
// The four constants from here on are positions in the lists that SetUpFields fills, not free
// codes: MARK_AS_VALUE, REFUND_CASH, CFG_USED and GROUP_NONE each stand second, at 1. Reordering
// one of those lists means changing its constant too.
constexpr int kMarkAsValue = 1;  // points collected as amounts only
constexpr int kRefundInCash = 1;
constexpr int kPromotionsUsed = 1;
constexpr int kNoMerging = 1;

}  // namespace

CDlgWorkOptionsConfig::CDlgWorkOptionsConfig(QWidget* parent) : CConfigPage(kWorkOptionsPageTemplate, parent)
{
    m_CashierMode = AddField(0, 0, "CASHIERMODE$CashierMode", "10203");
    m_MemberMode = AddField(0, 1, "MEMBERMODE$MemberMode", "10559");
    m_BillDisc = AddField(1, 0, "BILL_DISC$", "10153");
    m_MemberDisc = AddField(1, 1, "MEMBER_DISC$Member Discount", "10477");
    // This discount is a text with its own syntax, not a plain number, so SaveSettings checks it
    // with CheckTypedDiscountWords and not with CheckedNumber.
    HoldsDiscountWord(m_MemberDisc);
    m_ValuePerMark1 = AddField(2, 0, "VAL_MARK_1$ValuePerMark1", "10739");
    m_MarkType = AddField(2, 1, "MARK_TYPE$MarkType", "10553");
    m_PromotionType = AddField(3, 0, "PROMO_TYPE$PromotionType", "10622");
    m_ValuePerMark2 = AddField(3, 1, "VAL_MARK_2$ValuePerMark2", "10740");
    m_CnPayType = AddField(4, 0, "CFG_REFUND_TYPE$การจ่ายคืนเมื่อรับคืนสินค้า", "10594");
    m_BillCount = AddField(4, 1, "CFG_BILL_COUNT$จำนวนบิลที่เกิดโปรโมชั่น", "10151");
    m_ShowBarCode = AddField(5, 0, "CFG_SHOW_CODE$การแสดงรหัสของสินค้า", "10643");
    m_CnCouponDate = AddField(5, 1, "CFG_COUPON_AGE$อายุของคูปองที่จ่ายคืน (วัน)", "10595");
    m_GroupItemStatus = AddField(6, 0, "GROUP_ITEM$GroupItemStatus", "10473");
    m_PromoBarCode = AddField(6, 1, "BARCODE_PRICE$", "10612");
    m_AutoClear = AddField(7, 0, "AUTO_CLEAR$", "10474");
    m_AfterDecimalMode = AddField(7, 1, "AFT_DEC_MODE$AfterDecimalMode", "10141");
    m_CheckStock = AddField(8, 0, "NEGATIVE_STK$Sale More Stock", "10476");
    m_ChangePrice = AddField(8, 1, "CHANGE_PRICE$", "10475");
    m_CheckStockLevel = AddField(9, 0, "CHECKSTOCK_LEVEL$Check Stock Level", "10480");
    m_MarkCon = AddField(9, 1, "POINT_CALCULATE_TYPE$Point Calulate Type", "10479");
    m_PasswordCon = AddField(10, 1, "ENTER_PASSWORD_FOR_CANCEL$Enter password when cancel doc.", "10478");
    // Runs after the AddField calls because it dereferences the pointers they return, and before
    // the connects below, so filling a list cannot call a handler on a half-built page.
    SetUpFields();

    connect(m_PromotionType, &CKMergeEdit::choiceChanged, this, &CDlgWorkOptionsConfig::OnPromotionTypeChanged);
    connect(m_MarkType, &CKMergeEdit::choiceChanged, this, &CDlgWorkOptionsConfig::OnMarkTypeChanged);
    connect(m_CnPayType, &CKMergeEdit::choiceChanged, this, &CDlgWorkOptionsConfig::OnRefundTypeChanged);
    connect(m_MemberMode, &CKMergeEdit::choiceChanged, this, &CDlgWorkOptionsConfig::OnMemberModeChanged);
}

// The order of the texts in each list is part of the stored data: SaveSettings writes the chosen
// position and LoadSettings chooses by it. With the rounding list below, ROUND_NEAREST is saved as
// 3; a text inserted before it would change what rows already stored mean. New choices belong at
// the end.
void CDlgWorkOptionsConfig::SetUpFields()
{
    const QStringList used = KeyTexts({"CFG_NOT_USED", "CFG_USED"});
    // These six share one list, so for each of them 0 means not used and 1 means used.
    for (CKMergeEdit* flag : {m_MemberMode, m_BillDisc, m_AutoClear, m_PromoBarCode, m_PromotionType, m_PasswordCon})
        InitialFixedList(*flag, used);
    const QStringList allowed = KeyTexts({"CFG_NOT_ALLOWED", "CFG_ALLOWED"});
    InitialFixedList(*m_ChangePrice, allowed);
    InitialFixedList(*m_CheckStock, allowed);
    InitialFixedList(*m_AfterDecimalMode, KeyTexts({"ROUND_UP", "ROUND_DOWN", "ROUND_NONE", "ROUND_NEAREST"}));
    InitialFixedList(*m_CashierMode, KeyTexts({"CASHIER_SAME", "CASHIER_DIFFERENT"}));
    InitialFixedList(*m_CnPayType, KeyTexts({"REFUND_COUPON", "REFUND_CASH", "CFG_BOTH"}));
    InitialFixedList(*m_GroupItemStatus, KeyTexts({"GROUP_SAME_ITEM", "GROUP_NONE"}));
    InitialFixedList(*m_MarkType, KeyTexts({"MARK_AS_POINTS", "MARK_AS_VALUE", "CFG_BOTH"}));
    InitialFixedList(*m_ShowBarCode, KeyTexts({"SHOW_ITEM_BARCODE", "SHOW_ITEM_CODE"}));
    InitialFixedList(*m_MarkCon, KeyTexts({"MARKCON_PER_ITEM", "MARKCON_TOTAL"}));
    InitialFixedList(*m_CheckStockLevel, KeyTexts({"STOCK_LEVEL_WH", "STOCK_LEVEL_SHELF"}));
    // Taken from the company settings while the page is being built, so those must be loaded
    // before the page is created.
    const int amountDecimals = App().companyConfig.AmountPoint;
    m_BillCount->InitialNumber(0, false);
    m_ValuePerMark1->InitialNumber(amountDecimals);
    m_ValuePerMark2->InitialNumber(amountDecimals);
    m_CnCouponDate->InitialNumber(0, false);
}

void CDlgWorkOptionsConfig::LoadSettings()
{
    CWorkOptionsData data;
    // A failed read leaves the fields as they were and skips the handlers as well.
    if (!LoadWorkOptionsData(App().MainDataSource, data))
        return;
    m_CnCouponDate->SetData(QString::number(data.CnCouponDate));
    ChoosePosition(*m_MarkType, data.MarkType);
    m_ValuePerMark1->SetData(data.ValuePerMark1);
    m_ValuePerMark2->SetData(data.ValuePerMark2);
    // Comes after both values are set: when the stored type is amounts only, this clears what was
    // just loaded. Called earlier, it would leave old values standing in disabled fields.
    OnMarkTypeChanged();
    ChoosePosition(*m_AfterDecimalMode, data.AfterDecimalMode);
    ChoosePosition(*m_CashierMode, data.CashierMode);
    ChoosePosition(*m_MemberMode, data.MemberMode);
    m_MemberDisc->SetData(data.MemberDisc);
    // Needs both the mode and the discount in place, so that a discount stored under a
    // switched-off member mode is cleared.
    OnMemberModeChanged();
    ChoosePosition(*m_PromotionType, data.PromotionType);
    ChoosePosition(*m_GroupItemStatus, data.GroupItemStatus);
    // Runs after the stored merge choice is set, since promotions override that choice.
    OnPromotionTypeChanged();
    m_BillCount->SetData(QString::number(data.BillCount));
    ChoosePosition(*m_AutoClear, data.AutoClear);
    ChoosePosition(*m_BillDisc, data.BillDisc);
    ChoosePosition(*m_ChangePrice, data.ChangePrice);
    ChoosePosition(*m_CheckStock, data.CHECKSTOCK);
    ChoosePosition(*m_CnPayType, data.CnPayType);
    ChoosePosition(*m_ShowBarCode, data.ShowBarCode);
    ChoosePosition(*m_PromoBarCode, data.PromoBarCode);
    ChoosePosition(*m_PasswordCon, data.PASSWORDCON);
    ChoosePosition(*m_MarkCon, data.MARKCON);
    ChoosePosition(*m_CheckStockLevel, data.CHECKSTOCKLEVEL);
    // The coupon age was set at the top and the refund type just above; with both known, a cash
    // refund can clear the age.
    OnRefundTypeChanged();
}

void CDlgWorkOptionsConfig::OnMarkTypeChanged()
{
    const int markType = ChosenPosition(*m_MarkType);
    // Without a valid choice the two value fields keep their present state, so an unset list does
    // not wipe what was typed.
    if (markType < 0 || markType > 2)
        return;
    // Positions 0 (points) and 2 (both) keep the values open; position 1 (amounts only) closes
    // them.
    EnableOrClear(*m_ValuePerMark1, markType != kMarkAsValue);
    EnableOrClear(*m_ValuePerMark2, markType != kMarkAsValue);
}

// Only position 0, not used, closes the discount. There is no range check here, so any other
// position leaves it open.
void CDlgWorkOptionsConfig::OnMemberModeChanged() { EnableOrClear(*m_MemberDisc, ChosenPosition(*m_MemberMode) != 0); }

void CDlgWorkOptionsConfig::OnPromotionTypeChanged()
{
    // Promotions count the lines of one item apart, so equal lines are never merged.
    const bool promotions = ChosenPosition(*m_PromotionType) == kPromotionsUsed;
    // The list is locked on a forced choice and not cleared. Turning promotions off unlocks it but
    // leaves it at no merging; the choice made before is not brought back.
    m_GroupItemStatus->setEnabled(!promotions);
    if (promotions)
        ChoosePosition(*m_GroupItemStatus, kNoMerging);
}

void CDlgWorkOptionsConfig::OnRefundTypeChanged()
{
    const int refund = ChosenPosition(*m_CnPayType);
    // An unset or unknown refund type leaves the coupon age alone.
    if (refund < 0 || refund > 2)
        return;
    // Coupon (0) and both (2) can issue a coupon, so they keep the age; cash (1) does not.
    EnableOrClear(*m_CnCouponDate, refund != kRefundInCash);
}

// All checks stand before the first assignment to data, so a refusal leaves the caller's options
// untouched. The first refused field ends the check, and the form then brings that field forward.
bool CDlgWorkOptionsConfig::SaveSettings(CWorkOptionsData& data)
{
    StartCheck();
    const std::optional<double> billCount = CheckedNumber(*m_BillCount, "CFG_BILL_COUNT", ConfigNumberRule::WholeCount);
    if (!billCount)
        return false;
    // The point values and the coupon age are checked even while their fields are disabled, so
    // CheckedNumber has to accept what EnableOrClear leaves in a cleared field, or such a page
    // could not be saved.
    const std::optional<double> mark1 = CheckedNumber(*m_ValuePerMark1, "VAL_MARK_1", ConfigNumberRule::NonNegative);
    if (!mark1)
        return false;
    const std::optional<double> mark2 = CheckedNumber(*m_ValuePerMark2, "VAL_MARK_2", ConfigNumberRule::NonNegative);
    if (!mark2)
        return false;
    const std::optional<double> couponAge =
        CheckedNumber(*m_CnCouponDate, "CFG_COUPON_AGE", ConfigNumberRule::WholeCount);
    if (!couponAge)
        return false;
    // The member discount comes off members' lines at the till: read as it will be read.
    if (!CheckTypedDiscountWords(this))
        return Refuse(m_MemberDisc, QString());
    data.AfterDecimalMode = ChosenPosition(*m_AfterDecimalMode);
    data.AutoClear = ChosenPosition(*m_AutoClear);
    // The cast would cut off a fraction; the WholeCount rule above is what has to keep fractions
    // out.
    data.BillCount = int(*billCount);
    data.BillDisc = ChosenPosition(*m_BillDisc);
    data.CashierMode = ChosenPosition(*m_CashierMode);
    data.ChangePrice = ChosenPosition(*m_ChangePrice);
    data.GroupItemStatus = ChosenPosition(*m_GroupItemStatus);
    data.MarkType = ChosenPosition(*m_MarkType);
    data.MemberMode = ChosenPosition(*m_MemberMode);
    data.CnPayType = ChosenPosition(*m_CnPayType);
    data.PromoBarCode = ChosenPosition(*m_PromoBarCode);
    data.PromotionType = ChosenPosition(*m_PromotionType);
    data.ShowBarCode = ChosenPosition(*m_ShowBarCode);
    data.ValuePerMark1 = *mark1;
    data.ValuePerMark2 = *mark2;
    data.CnCouponDate = int(*couponAge);
    data.CHECKSTOCK = ChosenPosition(*m_CheckStock);
    // Saved as the text the field holds, in the form LoadSettings puts back.
    data.MemberDisc = m_MemberDisc->GetData();
    data.PASSWORDCON = ChosenPosition(*m_PasswordCon);
    data.MARKCON = ChosenPosition(*m_MarkCon);
    data.CHECKSTOCKLEVEL = ChosenPosition(*m_CheckStockLevel);
    return true;
}
