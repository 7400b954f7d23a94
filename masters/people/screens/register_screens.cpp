#include "masters/people/screens/register_screens.h"

#include "framework/forms/view_registry.h"
#include "masters/people/screens/trans_frm_ar_code.h"
#include "masters/people/screens/trans_frm_member_reward.h"

void RegisterPeopleScreens(CViewRegistry& views)
{
    views.Register(QStringLiteral("CTransFrmArCode"), [](const ViewHost&) { return new CTransFrmArCode; });
    views.Register(QStringLiteral("CTransFrmMemberReward"), [](const ViewHost&) { return new CTransFrmMemberReward; });
}
