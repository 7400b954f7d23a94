#pragma once
// The posting dialogs and accounting-document forms that the main window opens by class name.

class CViewRegistry;

// Registers the ledger posting dialogs and the accounting-document tools.
void RegisterPostingScreens(CViewRegistry& views);
