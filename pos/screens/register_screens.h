#pragma once
// The till's screens that the main window opens by class name.

class CViewRegistry;

// Registers the sale screen and its small-display form.
void RegisterPosScreens(CViewRegistry& views);
