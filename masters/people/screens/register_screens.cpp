/*
 * Ties each class name of this family to a small factory, so that a form can be opened from its
 * name by code that does not know its type. The factories ignore the host they are given and make
 * a new form at each call.
 */
#include "masters/people/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "masters/people/screens/trans_frm_ar_code.h"
#include "masters/people/screens/trans_frm_coupon.h"
#include "masters/people/screens/trans_frm_credit_card.h"
#include "masters/people/screens/trans_frm_machine.h"
#include "masters/people/screens/trans_frm_member_reward.h"
#include "masters/people/screens/trans_frm_officer.h"
#include "masters/people/screens/trans_frm_shift.h"

void RegisterPeopleScreens(CViewRegistry& views)
{
    // The key is plain text that the compiler does not tie to the class: renaming a class leaves
    // the old key in force until it is changed here too.
    views.Register(QStringLiteral("CTransFrmCoupon"), [](const ViewHost&) { return new CTransFrmCoupon; });
    views.Register(QStringLiteral("CTransFrmCreditCard"), [](const ViewHost&) { return new CTransFrmCreditCard; });
    views.Register(QStringLiteral("CTransFrmMachine"), [](const ViewHost&) { return new CTransFrmMachine; });
    views.Register(QStringLiteral("CTransFrmShift"), [](const ViewHost&) { return new CTransFrmShift; });
    views.Register(QStringLiteral("CTransFrmOfficer"), [](const ViewHost&) { return new CTransFrmOfficer; });
    views.Register(QStringLiteral("CTransFrmArCode"), [](const ViewHost&) { return new CTransFrmArCode; });
    views.Register(QStringLiteral("CTransFrmMemberReward"), [](const ViewHost&) { return new CTransFrmMemberReward; });
}
