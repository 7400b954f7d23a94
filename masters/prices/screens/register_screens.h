#pragma once
// The price family's forms that the main window opens by class name.

class CViewRegistry;

// Registers the forms of item prices, promotions and barcodes, and the item information
// view.
void RegisterPricesScreens(CViewRegistry& views);
