#pragma once
// The tax-invoice reports and the goods-sales summaries with the VAT split, registered with
// the main window by class name.

class CViewRegistry;

void RegisterTaxReports(CViewRegistry& views);
