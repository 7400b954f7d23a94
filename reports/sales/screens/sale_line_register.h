#pragma once
// The sale-line reports and the bills with their lines, opened by class name.

class CViewRegistry;

void RegisterSaleLineReports(CViewRegistry& views);
