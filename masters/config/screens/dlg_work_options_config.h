#pragma once
// The work options page: how the sale works for the whole company, 21 columns of the POS
// configuration row. Four choices switch other fields on or off: points collected as
// amounts only leave no value per point, no member mode no member discount, promotions
// do not merge item lines, and a cash refund has no coupon age.

#include "masters/config/core/system_config.h"
#include "masters/config/screens/config_page.h"

class CKMergeEdit;

class CDlgWorkOptionsConfig : public CConfigPage {
    Q_OBJECT
public:
    explicit CDlgWorkOptionsConfig(QWidget* parent = nullptr);

    void LoadSettings();
    // Checks the numbers, then hands the options to the save. False after the message
    // naming a refused field.
    bool SaveSettings(CWorkOptionsData& data);

    void OnPromotionTypeChanged();
    void OnMarkTypeChanged();
    void OnRefundTypeChanged();
    void OnMemberModeChanged();

    CKMergeEdit* CashierMode() const { return m_CashierMode; }
    CKMergeEdit* MemberMode() const { return m_MemberMode; }
    CKMergeEdit* BillDisc() const { return m_BillDisc; }
    CKMergeEdit* MemberDisc() const { return m_MemberDisc; }
    CKMergeEdit* ValuePerMark1() const { return m_ValuePerMark1; }
    CKMergeEdit* MarkType() const { return m_MarkType; }
    CKMergeEdit* PromotionType() const { return m_PromotionType; }
    CKMergeEdit* ValuePerMark2() const { return m_ValuePerMark2; }
    CKMergeEdit* CnPayType() const { return m_CnPayType; }
    CKMergeEdit* BillCount() const { return m_BillCount; }
    CKMergeEdit* ShowBarCode() const { return m_ShowBarCode; }
    CKMergeEdit* CnCouponDate() const { return m_CnCouponDate; }
    CKMergeEdit* GroupItemStatus() const { return m_GroupItemStatus; }
    CKMergeEdit* PromoBarCode() const { return m_PromoBarCode; }
    CKMergeEdit* AutoClear() const { return m_AutoClear; }
    CKMergeEdit* AfterDecimalMode() const { return m_AfterDecimalMode; }
    CKMergeEdit* CheckStock() const { return m_CheckStock; }
    CKMergeEdit* ChangePrice() const { return m_ChangePrice; }
    CKMergeEdit* CheckStockLevel() const { return m_CheckStockLevel; }
    CKMergeEdit* MarkCon() const { return m_MarkCon; }
    CKMergeEdit* PasswordCon() const { return m_PasswordCon; }

private:
    void SetUpFields();

    CKMergeEdit* m_CashierMode;
    CKMergeEdit* m_MemberMode;
    CKMergeEdit* m_BillDisc;
    CKMergeEdit* m_MemberDisc;
    CKMergeEdit* m_ValuePerMark1;
    CKMergeEdit* m_MarkType;
    CKMergeEdit* m_PromotionType;
    CKMergeEdit* m_ValuePerMark2;
    CKMergeEdit* m_CnPayType;
    CKMergeEdit* m_BillCount;
    CKMergeEdit* m_ShowBarCode;
    CKMergeEdit* m_CnCouponDate;
    CKMergeEdit* m_GroupItemStatus;
    CKMergeEdit* m_PromoBarCode;
    CKMergeEdit* m_AutoClear;
    CKMergeEdit* m_AfterDecimalMode;
    CKMergeEdit* m_CheckStock;
    CKMergeEdit* m_ChangePrice;
    CKMergeEdit* m_CheckStockLevel;
    CKMergeEdit* m_MarkCon;
    CKMergeEdit* m_PasswordCon;
};
