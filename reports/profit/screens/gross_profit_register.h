#pragma once
// The gross-profit and sales-ranking views the main window opens by class name.

class CViewRegistry;

void RegisterGrossProfitAndRankingReports(CViewRegistry& views);
