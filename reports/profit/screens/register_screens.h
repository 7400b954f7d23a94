#pragma once
// The gross-profit, ranking and tax reports that the main window opens by class name.

class CViewRegistry;

void RegisterProfitReportScreens(CViewRegistry& views);
