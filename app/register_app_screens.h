#pragma once
// Registers the application's own screens: the company connections dialog, the SQL
// query view, and the users', groups' and rights' forms.

class CViewRegistry;

void RegisterAppScreens(CViewRegistry& views);
