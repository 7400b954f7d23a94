#pragma once
// The people family's forms that the main window opens by class name.

class CViewRegistry;

// Registers the forms of staff, customers and members, premium redemptions and the small grid tables.
void RegisterPeopleScreens(CViewRegistry& views);
