#pragma once
// The setup family's forms that the main window opens by class name.

class CViewRegistry;

// Registers the forms of the set-up tools: code tables, sample data, transaction configuration and barcode labels.
void RegisterSetupScreens(CViewRegistry& views);
