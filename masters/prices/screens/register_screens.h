#pragma once
// The forms of prices, promotions and barcodes that the main window opens by class name.

class CViewRegistry;

// Registers the promotion groups and the item barcodes.
void RegisterPriceScreens(CViewRegistry& views);
