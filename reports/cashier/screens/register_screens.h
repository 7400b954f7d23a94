#pragma once
// The cashier reports that the main window opens by class name.

class CViewRegistry;

void RegisterCashierReportScreens(CViewRegistry& views);
