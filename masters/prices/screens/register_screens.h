#pragma once

class CViewRegistry;

// Registers the forms of item prices, promotions and barcodes.
void RegisterPricesScreens(CViewRegistry& views);
