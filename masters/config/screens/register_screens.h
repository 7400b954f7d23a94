#pragma once
// The config family's forms that the main window opens by class name.

class CViewRegistry;

// Registers the forms of the system configuration form.
void RegisterConfigScreens(CViewRegistry& views);
