#pragma once
// Registers the application's own screens: the company connections dialog and the SQL
// query view.

class CViewRegistry;

void RegisterAppScreens(CViewRegistry& views);
