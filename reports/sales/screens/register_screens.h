#pragma once
// The sales analysis reports that the main window opens by class name.

class CViewRegistry;

void RegisterSalesReportScreens(CViewRegistry& views);
