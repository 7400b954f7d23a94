/*
 * Copies what a goods return needs from the company configuration, the till configuration and the
 * current user into one plain struct. It is a snapshot: a later change in App() shows only when
 * the function is called again.
 */
#include "backoffice/core/goods_return_note.h"

#include "framework/core/app_context.h"

CGoodsReturnSettings CurrentGoodsReturnSettings()
{
    const CCompanyConfig& company = App().companyConfig;
    const CPosConfig& till = App().posConfig;
    // A field added to the struct without an assignment here keeps the struct's own default, as
    // DefaultTaxRate would stay 7.0.
    CGoodsReturnSettings settings;
    settings.DefaultTaxRate = company.DefaultTaxRate;
    settings.DiscountMethod = company.DiscountMethod;
    settings.QtyPoint = company.QtyPoint;
    settings.PricePoint = company.PricePoint;
    settings.AmountPoint = company.AmountPoint;
    settings.YearType = company.YearType;
    settings.ArNameSetting = company.DefaultArName;
    settings.ItemNameSetting = company.DefaultItemName;
    settings.CnPayType = till.CnPayType;
    settings.CnCouponDate = till.CnCouponDate;
    settings.MemberMode = till.MemberMode;
    settings.MARKCON = till.MARKCON;
    settings.MarkType = till.MarkType;
    settings.ValuePerMark1 = till.ValuePerMark1;
    settings.ValuePerMark2 = till.ValuePerMark2;
    settings.DefaultRetWH = till.DefaultRetWH;
    settings.DefaultRetSH = till.DefaultRetSH;
    settings.UserCode = App().UserCode;
    settings.LogBookUse = company.LogBookUse;
    return settings;
}
