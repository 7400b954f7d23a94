#pragma once
// Registers the goods returns report and the cash handed in reports with the view
// registry, each by its class name.

class CViewRegistry;

void RegisterIncomeReports(CViewRegistry& views);
