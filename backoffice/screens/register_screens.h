#pragma once
// The back-office forms that the main window opens by class name.

class CViewRegistry;

// Registers the cashier-shift records and the cash-in of the takings.
void RegisterBackofficeScreens(CViewRegistry& views);
