#pragma once
// The price-change and shift reports that the main window opens by class name.

class CViewRegistry;

void RegisterShiftReports(CViewRegistry& views);
