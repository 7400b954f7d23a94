#pragma once
// The master-data forms that the main window opens by class name.

class CViewRegistry;

// Registers the promotion groups and the item barcodes.
void RegisterMasterScreens(CViewRegistry& views);
