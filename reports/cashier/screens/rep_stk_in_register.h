#pragma once
// The stock-side cashier reports that the main window opens by class name: held bills,
// goods received, return coupons and the price comparison.

class CViewRegistry;

void RegisterStockReports(CViewRegistry& views);
