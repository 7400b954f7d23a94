/*
 * Ties class names to small factories in the view registry, so that a form can be made from its
 * name alone. No form is built while registering: each lambda makes a new one when it is called.
 */
#include "masters/prices/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "masters/prices/screens/pos_frm_pomotion.h"
#include "masters/prices/screens/pos_frm_promo_wizard.h"
#include "masters/prices/screens/pos_promotion3.h"
#include "masters/prices/screens/trans_frm_bar_code.h"
#include "masters/prices/screens/trans_frm_item_info.h"
#include "masters/prices/screens/trans_frm_price.h"
#include "masters/prices/screens/trans_frm_promo_group.h"

void RegisterPricesScreens(CViewRegistry& views)
{
    // The key is plain text, apart from the class behind it; renaming the class leaves the key as
    // it was.
    views.Register(QStringLiteral("CTransFrmPrice"), [](const ViewHost&) { return new CTransFrmPrice; });
    // This form is the one that needs the host passed on; the other factories ignore it.
    views.Register(QStringLiteral("CTransFrmPromoGroup"),
                   [](const ViewHost& host) { return new CTransFrmPromoGroup(host); });
    views.Register(QStringLiteral("CTransFrmBarCode"), [](const ViewHost&) { return new CTransFrmBarCode; });
    views.Register(QStringLiteral("CPOSPromotion3"), [](const ViewHost&) { return new CPOSPromotion3; });
    views.Register(QStringLiteral("CTransFrmItemInfo"), [](const ViewHost&) { return new CTransFrmItemInfo; });
    views.Register(QStringLiteral("CPosFrmPomotion"), [](const ViewHost&) { return new CPosFrmPomotion; });
    views.Register(QStringLiteral("CPosFrmPromoWizard"), [](const ViewHost&) { return new CPosFrmPromoWizard; });
}
