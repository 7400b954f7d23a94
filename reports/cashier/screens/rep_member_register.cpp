/*
 * Registers factories for the member views under their class names; the host is ignored, as these
 * views take none. The strings must match the names that callers ask for, letter by letter.
 */
#include "reports/cashier/screens/rep_member_register.h"

#include "framework/forms/view_registry.h"
#include "reports/cashier/screens/rep_member_point_view.h"
#include "reports/cashier/screens/rep_member_view.h"
#include "reports/cashier/screens/rep_point_movement_view.h"

void RegisterMemberReports(CViewRegistry& views)
{
    views.Register(QStringLiteral("CRepMemberPointView"), [](const ViewHost&) { return new CRepMemberPointView; });
    views.Register(QStringLiteral("CRepMemberView"), [](const ViewHost&) { return new CRepMemberView; });
    views.Register(QStringLiteral("CRepPointMovementView"), [](const ViewHost&) { return new CRepPointMovementView; });
}
