#pragma once
// The member reports that the main window opens by class name: the members' bills with
// their points, the premium redemptions and the point movement.

class CViewRegistry;

void RegisterMemberReports(CViewRegistry& views);
